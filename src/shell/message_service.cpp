#include "shell/message_service.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>

namespace halvo {

namespace {

CMessageService::MessageHook& messageHook()
{
    static CMessageService::MessageHook hook;
    return hook;
}

CMessageService::FileHook& fileHook()
{
    static CMessageService::FileHook hook;
    return hook;
}

CMessageService::DialogHook& dialogHook()
{
    static CMessageService::DialogHook hook;
    return hook;
}

} // namespace

QString CMessageService::Title()
{
    return QStringLiteral("Halvo Editor");
}

QString CMessageService::ButtonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Yes: return QStringLiteral("はい(&Y)");
    case QMessageBox::No: return QStringLiteral("いいえ(&N)");
    case QMessageBox::Cancel: return QStringLiteral("キャンセル");
    default: return {};
    }
}

QMessageBox::StandardButton CMessageService::Show(QWidget* parent, QMessageBox::Icon icon,
                                                  const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    if (messageHook())
        return messageHook()({icon, Title(), text, buttons});
    QMessageBox box(icon, Title(), text, buttons, parent);
    for (QAbstractButton* b : box.buttons()) {
        const QString label = ButtonText(box.standardButton(b));
        if (!label.isEmpty())
            b->setText(label);
    }
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

QString CMessageService::GetOpenFileName(QWidget* parent, const QString& directory,
                                         const QString& filter)
{
    if (fileHook())
        return fileHook()({FileDialogRequest::OpenFile, directory, filter});
    return QFileDialog::getOpenFileName(parent, QString(), directory, filter);
}

QString CMessageService::GetExistingDirectory(QWidget* parent)
{
    if (fileHook())
        return fileHook()({FileDialogRequest::Folder, QString(), QString()});
    return QFileDialog::getExistingDirectory(parent, QString(), QString(),
                                             QFileDialog::ShowDirsOnly);
}

int CMessageService::RunModal(QDialog& dialog)
{
    if (dialogHook())
        return dialogHook()(dialog);
    return dialog.exec();
}

void CMessageService::SetDialogHook(DialogHook hook)
{
    dialogHook() = std::move(hook);
}

void CMessageService::SetMessageHook(MessageHook hook)
{
    messageHook() = std::move(hook);
}

void CMessageService::SetFileHook(FileHook hook)
{
    fileHook() = std::move(hook);
}

} // namespace halvo
