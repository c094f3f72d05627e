#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace halvo {

// One message box as it would be shown.
struct MessageRecord {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// What a file or folder dialog was asked for.
struct FileDialogRequest {
    enum Kind { OpenFile, Folder } kind = OpenFile;
    QString directory;
    QString filter;
};

// Every message box and file dialog of the editor goes through here. Tests
// install hooks that answer instead of showing a window.
class CMessageService {
public:
    using MessageHook = std::function<QMessageBox::StandardButton(const MessageRecord&)>;
    using FileHook = std::function<QString(const FileDialogRequest&)>;
    // Answers a modal dialog instead of the user: returns its result.
    using DialogHook = std::function<int(QDialog&)>;

    // Title of every message box.
    static QString Title();
    // The text of a message box button, in the language of the editor's own
    // texts (the platform's buttons would otherwise show in English).
    static QString ButtonText(QMessageBox::StandardButton button);

    static QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton =
                                                QMessageBox::NoButton);
    static void Warning(QWidget* parent, const QString& text)
    {
        Show(parent, QMessageBox::Warning, text);
    }

    // The chosen file, or empty on cancel.
    static QString GetOpenFileName(QWidget* parent, const QString& directory,
                                   const QString& filter);
    // The chosen folder, or empty on cancel.
    static QString GetExistingDirectory(QWidget* parent);

    // Runs one of the editor's own dialogs modally; its result.
    static int RunModal(QDialog& dialog);

    // Null hooks restore the real dialogs.
    static void SetMessageHook(MessageHook hook);
    static void SetFileHook(FileHook hook);
    static void SetDialogHook(DialogHook hook);
};

} // namespace halvo
