// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_ahead.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace halvo {

StartAhead::StartAhead(std::function<void()> work) : m_thread(std::move(work)) {}

StartAhead::~StartAhead()
{
    Finish();
}

void StartAhead::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

void LoadFontConfig()
{
    FcInit();
}

void LoadFontDatabase()
{
    QFontDatabase::families();
}

void ConnectSessionBus()
{
    QDBusConnection::sessionBus();
}

} // namespace halvo
