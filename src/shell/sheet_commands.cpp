#include "shell/sheet_commands.h"

#include "drawing/plan_sheet.h"
#include "model/document.h"
#include "model/file_io.h"
#include "shell/rules/command_ids.h"
#include "shell/message_service.h"
#include "shell/sheet_setup_dlg.h"
#include "tools/aids/illuminance_service.h"
#include "tools/undo/edit_session.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>

namespace halvo {

namespace {

QString SuggestedPdfPath(const CHalvoEditorDoc& doc)
{
    if (!doc.layout)
        return QStringLiteral("sheet.pdf");
    const QFileInfo file(doc.layout->filePath);
    const QString name = doc.layout->name.isEmpty() ? file.completeBaseName() : doc.layout->name;
    return file.dir().filePath(name + QStringLiteral(".pdf"));
}

void WritePdf(QWidget* parent, const CHalvoEditorDoc& doc, const SheetOptions& options)
{
    QString path = CMessageService::GetSaveFileName(parent, SuggestedPdfPath(doc), QStringLiteral("PDF ファイル (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    const QByteArray pdf = SheetPdf(doc, options, &error);
    if (pdf.isEmpty()) {
        CMessageService::Warning(parent, QStringLiteral("PDF を作れませんでした。\n%1").arg(error));
        return;
    }
    if (const FileResult r = WriteFileAtomically(path, pdf); !r)
        CMessageService::Warning(parent, QStringLiteral("PDF を書き出せませんでした。\n%1").arg(r.message));
}

void Print(QWidget* parent, const CHalvoEditorDoc& doc, const SheetOptions& options)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, options);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (CMessageService::RunModal(dialog) != QDialog::Accepted)
        return;
    // The dialog may have chosen other paper; the sheet keeps its own.
    PreparePrinter(printer, options);
    QString error;
    if (!PrintSheet(printer, doc, options, &error))
        CMessageService::Warning(parent, QStringLiteral("印刷できませんでした。\n%1").arg(error));
}

} // namespace

void RunSheetCommand(int id, QWidget* parent, CHalvoEditorDoc& doc, CEditSession* session)
{
    // The light the view shows, brought up to date: the sheet paints it as is.
    CIlluminanceService& light = CIlluminanceService::Of(doc);
    light.UpdateNow();
    const std::optional<SheetOptions> options =
        CSheetSetupDlg::Run(doc, parent, SheetLightFrom(light.plan().results(), light.plan().bands()));
    if (!options)
        return;
    const DesignData data = WithSheetOptions(doc.designData(), *options);
    if (session)
        session->SetDesignData(data, QStringLiteral("用紙設定"));
    if (id == ID_LAYOUT_PRINT)
        Print(parent, doc, *options);
    else
        WritePdf(parent, doc, *options);
}

} // namespace halvo
