#include "app/editor_start.h"

#include "app/start_ahead.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace halvo {

void InstallQtTranslations(QTranslator& qtTexts)
{
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
}

int RunEditor(const CHalvoEditorApp::Options& options, const std::function<int(CHalvoEditorApp&)>& loop)
{
    const StartAhead fontDatabase(LoadFontDatabase);
    const StartAhead sessionBus(ConnectSessionBus);
    QTranslator qtTexts;
    InstallQtTranslations(qtTexts);
    CHalvoEditorApp app(options);
    if (!app.InitInstance(QApplication::arguments()))
        return app.ExitInstance(0);
    return app.ExitInstance(loop(app));
}

} // namespace halvo
