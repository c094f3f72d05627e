// The settings path of a start with the real main frame: the input is the
// stored layout of the panes, written into a settings file as the frame
// stores it. The file goes through the start's check (which sets a damaged
// one aside) and, when kept, the frame restores from it, is shown and laid
// out, and stores its state again.
#include "shell/halvo_editor_app.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals are gone by the time static
    // objects are.
    new QApplication(*argc, *argv);
    // Fonts and styles are loaded once, here, so that their caches are not
    // taken for leaks of the first input.
    halvo::CMainFrame warm(nullptr, nullptr);
    warm.show();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace halvo;
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    QFile::remove(file);
    {
        QSettings written(file, QSettings::IniFormat);
        written.setValue(CMainFrame::StateSettingsKey(),
                         QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    }
    const QString aside = CHalvoEditorApp::SetAsideBadSettings(file);
    if (!aside.isEmpty()) {
        QFile::remove(aside);
        return 0;
    }
    QSettings settings(file, QSettings::IniFormat);
    CMainFrame frame(nullptr, &settings);
    frame.RestoreFrameState(settings);
    frame.show();
    QCoreApplication::processEvents();
    frame.SaveFrameState(settings);
    // What the frame stores it must be able to restore at the next start.
    if (!CHalvoEditorApp::SetAsideBadSettings(file).isEmpty())
        std::abort();
    return 0;
}
