#include "shell/halvo_editor_app.h"
#include "shell/main_frame.h"
#include "app/editor_start.h"
#include "app/first_paint_exit.h"
#include "app/start_ahead.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char** argv)
{
    halvo::StartAhead fontConfig(halvo::LoadFontConfig);
    QApplication qapp(argc, argv);
    fontConfig.Finish();
    const halvo::StartAhead fontDatabase(halvo::LoadFontDatabase);
    const halvo::StartAhead sessionBus(halvo::ConnectSessionBus);
    QTranslator qtTexts;
    halvo::InstallQtTranslations(qtTexts);
    halvo::CHalvoEditorApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return app.ExitInstance(0);

    std::unique_ptr<halvo::ExitAfterFirstPaint> exitAfterPaint;
    if (qEnvironmentVariableIntValue("HALVO_EXIT_AFTER_FIRST_PAINT") == 1) {
        exitAfterPaint = std::make_unique<halvo::ExitAfterFirstPaint>(app.mainFrame());
        qapp.installEventFilter(exitAfterPaint.get());
    }
    const int result = QApplication::exec();
    if (exitAfterPaint)
        qapp.removeEventFilter(exitAfterPaint.get());
    return app.ExitInstance(result);
}
