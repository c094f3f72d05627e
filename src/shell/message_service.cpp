#include "shell/message_service.h"

#include "shell/rules/window_placement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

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

// Names the editor's own files in the dialogs' type column, whether or not
// the system knows their types.
class FileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        const QString own = CMessageService::FileTypeName(info.fileName());
        return own.isEmpty() || info.isDir() ? QFileIconProvider::type(info) : own;
    }
};

FileTypes& fileTypes()
{
    static FileTypes types;
    return types;
}

// Runs a file or folder dialog dressed as the editor shows it: the chosen
// path, or empty on cancel.
QString RunFileDialog(QFileDialog& dialog)
{
    CMessageService::PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

} // namespace

void CMessageService::PlaceOver(QWidget& dialog, QWidget* parent)
{
    // Placed by the window manager instead, a window without a frame of its
    // own is told nothing of where it went: it would centre its warnings on
    // the screen's corner and report that corner as its place.
    if (dialog.testAttribute(Qt::WA_Moved))
        return;
    QWidget* over = parent ? parent->window() : nullptr;
    dialog.ensurePolished();
    if (dialog.layout())
        dialog.layout()->activate();
    dialog.adjustSize();
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect around = over ? over->frameGeometry() : available;
    if (around.isEmpty())
        return;
    QPoint at = around.center() - QPoint(dialog.width() / 2, dialog.height() / 2);
    if (!available.isEmpty()) {
        at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - dialog.width())));
        at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - dialog.height())));
    }
    dialog.move(at);
}

QString CMessageService::FileTypeName(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".hed"), Qt::CaseInsensitive))
        return QStringLiteral("Halvo レイアウト ファイル");
    if (fileName.endsWith(QStringLiteral(".hve"), Qt::CaseInsensitive))
        return QStringLiteral("Halvo 出力ファイル");
    return QString();
}

void CMessageService::PrepareFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setIconProvider(&fileTypes());
    QWidget* parent = dialog.parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize size = FileDialogSize(screen ? screen->availableGeometry() : QRect());
    dialog.resize(size);
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Name, size, type, date: the name takes what the others leave.
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->resizeSection(1, 90);
        header->resizeSection(2, 190);
        header->resizeSection(3, 150);
    }
}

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
    PlaceOver(box, parent);
    return QMessageBox::StandardButton(box.exec());
}

QString CMessageService::GetOpenFileName(QWidget* parent, const QString& directory,
                                         const QString& filter)
{
    if (fileHook())
        return fileHook()({FileDialogRequest::OpenFile, directory, filter});
    QFileDialog dialog(parent, QString(), directory, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return RunFileDialog(dialog);
}

QString CMessageService::GetSaveFileName(QWidget* parent, const QString& suggested, const QString& filter)
{
    if (fileHook())
        return fileHook()({FileDialogRequest::SaveFile, suggested, filter});
    return QFileDialog::getSaveFileName(parent, QString(), suggested, filter);
}

QString CMessageService::GetExistingDirectory(QWidget* parent)
{
    if (fileHook())
        return fileHook()({FileDialogRequest::Folder, QString(), QString()});
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return RunFileDialog(dialog);
}

int CMessageService::RunModal(QDialog& dialog)
{
    if (dialogHook())
        return dialogHook()(dialog);
    PlaceOver(dialog, dialog.parentWidget());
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

QString SavedText(const QString& path)
{
    return QStringLiteral("保存しました: %1").arg(QDir::toNativeSeparators(path));
}

} // namespace halvo
