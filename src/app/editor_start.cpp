// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor_start.h"

#include "app/start_ahead.h"

#include <QApplication>

namespace halvo {

int RunEditor(const CHalvoEditorApp::Options& options, const std::function<int(CHalvoEditorApp&)>& loop)
{
    const StartAhead fontDatabase(LoadFontDatabase);
    const StartAhead sessionBus(ConnectSessionBus);
    CHalvoEditorApp app(options);
    if (!app.InitInstance(QApplication::arguments()))
        return app.ExitInstance(0);
    return app.ExitInstance(loop(app));
}

} // namespace halvo
