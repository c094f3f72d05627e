#include "shell/halvo_editor_app.h"
#include "shell/main_frame.h"
#include "app/editor_start.h"
#include "app/first_paint_exit.h"
#include "app/start_ahead.h"

#include <QApplication>

int main(int argc, char** argv)
{
    halvo::StartAhead fontConfig(halvo::LoadFontConfig);
    QApplication qapp(argc, argv);
    fontConfig.Finish();
    return halvo::RunEditor({}, [&qapp](halvo::CHalvoEditorApp& app) {
        std::unique_ptr<halvo::ExitAfterFirstPaint> exitAfterPaint;
        if (qEnvironmentVariableIntValue("HALVO_EXIT_AFTER_FIRST_PAINT") == 1) {
            exitAfterPaint = std::make_unique<halvo::ExitAfterFirstPaint>(app.mainFrame());
            qapp.installEventFilter(exitAfterPaint.get());
        }
        const int result = QApplication::exec();
        if (exitAfterPaint)
            qapp.removeEventFilter(exitAfterPaint.get());
        return result;
    });
}
