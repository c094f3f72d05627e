// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QFileDialog;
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
    enum Kind {
        OpenFile,
        Folder,
        SaveFile
    } kind = OpenFile;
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
    // The file to write (suggested: the proposed path), or empty on cancel.
    static QString GetSaveFileName(QWidget* parent, const QString& suggested, const QString& filter);
    // The chosen folder, or empty on cancel.
    static QString GetExistingDirectory(QWidget* parent);

    // Dresses a file or folder dialog as the editor shows it: Qt's own
    // dialog with the details view, sized for its columns on the parent's
    // screen, and the editor's files named by their type.
    static void PrepareFileDialog(QFileDialog& dialog);
    // The type name of a file as the editor's dialogs show it: the layout
    // and export files by their own names, others as the system names them.
    static QString FileTypeName(const QString& fileName);
    // Runs one of the editor's own dialogs modally; its result. It opens
    // centred over its parent's window, placed by the editor itself.
    static int RunModal(QDialog& dialog);
    // Centres a dialog that is about to open over the window of parent (the
    // screen without one), inside the screen's available area; one moved
    // already stays where it is.
    static void PlaceOver(QWidget& dialog, QWidget* parent);

    // Null hooks restore the real dialogs.
    static void SetMessageHook(MessageHook hook);
    static void SetFileHook(FileHook hook);
    static void SetDialogHook(DialogHook hook);
};

// The status bar's notice after a file was written: "保存しました: " and the
// path as the system writes paths.
QString SavedText(const QString& path);

} // namespace halvo
