// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/memory_return.h"

#include "model/document.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace halvo {

namespace {

void GiveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::function<void()>& Action()
{
    static std::function<void()> action = GiveBack;
    return action;
}

QTimer& Timer()
{
    // Parented to the application, so that it goes with it.
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(CMemoryReturn::kIdleMs);
        QObject::connect(t, &QTimer::timeout, [] {
            if (Action())
                Action()();
        });
        return t;
    }();
    return *timer;
}

} // namespace

bool CMemoryReturn::IsLarge(const DocumentChange& change)
{
    switch (change.kind) {
    case DocumentChange::SymbolsInserted:
    case DocumentChange::SymbolsRemoved:
    case DocumentChange::SymbolsChanged:
        return change.count >= kLargeSymbolCount || change.symbols.size() >= std::size_t(kLargeSymbolCount);
    default:
        return false;
    }
}

void CMemoryReturn::Later()
{
    if (QCoreApplication::instance())
        Timer().start();
}

void CMemoryReturn::SetAction(std::function<void()> action)
{
    Action() = std::move(action);
}

} // namespace halvo
