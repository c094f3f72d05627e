// A designer sets up the plan sheet of a layout (paper, scale, what to show,
// the title block), watches the preview, saves it as a PDF, then opens the
// print dialog and thinks better of it.

#include "journey/journey.h"
#include "journey/journey_files.h"
#include "photometry_files.h"

#include "model/design_data.h"
#include "model/fixture_photometry.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/sheet_setup_dlg.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>

namespace halvo::journey {
namespace {

// An office floor at 40 units per metre: two rooms, downlights and tubes,
// a photometric file on the downlights.
void PrepareOffice(const QString& folder)
{
    const QString image = folder + QStringLiteral("/Floor_02.heg");
    QImage plan(1200, 800, QImage::Format_RGB32);
    plan.fill(Qt::white);
    {
        QPainter p(&plan);
        p.setPen(QPen(Qt::darkGray, 8));
        p.drawRect(40, 40, 1120, 720);
        p.drawLine(600, 40, 600, 760);
    }
    ASSERT_TRUE(plan.save(image, "PNG"));
    CHalvoEditorDoc doc;
    auto left = std::make_unique<CDrawRect>(LayoutRect{40, 40, 600, 760}, DrawShape::rect);
    left->name = QStringLiteral("執務室");
    left->colour = 0x0000C0FF;
    doc.objects.push_back(std::move(left));
    auto right = std::make_unique<CDrawRect>(LayoutRect{600, 40, 1160, 760}, DrawShape::rect);
    right->name = QStringLiteral("会議室");
    right->colour = 0x00FFC000;
    doc.objects.push_back(std::move(right));
    doc.nextAreaNumber = 3;
    doc.unitsPerMetre = 40;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 6; ++k)
            doc.InsertSymbolAtHead({120 + k * 110, 140 + i * 110, 0x00FF8000, 2, 0});
    for (int i = 0; i < 3; ++i)
        doc.InsertSymbolAtHead({200 + i * 200, 880, 0x000080FF, 9, 90});
    const QString layout = folder + QStringLiteral("/Floor_02.hed");
    WriteLayoutFile(layout, doc, QStringLiteral("Floor_02"), {0, 0, 1200, 800}, image);
    const QString ies = folder + QStringLiteral("/downlight.ies");
    {
        QFile f(ies);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::IesFile({}));
    }
    DesignData data;
    ASSERT_TRUE(AttachPhotometry(layout, 2, ies, data).ok());
    ASSERT_TRUE(SaveDesignData(layout, data).ok());
}

QString PdfText(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(Journey, SheetSetupPreviewPdfAndPrint)
{
    Journey j(QStringLiteral("sheet"));
    const QString pdf = j.outsideDir() + QStringLiteral("/Floor_02 plan.pdf");
    const int code = j.Run([&](Journey& j) {
        j.WaitFor([&] { return QFileInfo(j.layoutFolder()).isDir(); }, QStringLiteral("Layout"));
        PrepareOffice(j.layoutFolder());
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("開く"));
        j.AnswerFileDialog(QStringLiteral("Floor_02.hed"));
        j.WaitFor([&] { return j.view() != nullptr; }, QStringLiteral("the layout's view"));

        // "PDF出力" opens the sheet setup with its preview.
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("PDF出力"));
        QPointer<QWidget> dialog = j.Modal(QStringLiteral("the sheet setup"));
        auto* setup = qobject_cast<CSheetSetupDlg*>(dialog.data());
        ASSERT_NE(setup, nullptr);
        j.WaitFor([&] { return setup->previewPaints() > 0; }, QStringLiteral("the first preview"));
        j.ChooseInList(QStringLiteral("用紙"), QStringLiteral("A4"));
        j.ChooseInList(QStringLiteral("縮尺"), QStringLiteral("1:50"));
        j.ChooseInList(QStringLiteral("範囲"), QStringLiteral("エリアの範囲"));
        const int paints = j.Gui([&] { return setup->previewPaints(); });
        j.Retype(QStringLiteral("表題"), QStringLiteral("二階 照明配置図"), dialog);
        j.Retype(QStringLiteral("図面番号"), QStringLiteral("E-201"), dialog);
        j.Retype(QStringLiteral("作成者"), QStringLiteral("田中"), dialog);
        j.Click(j.Find(QStringLiteral("方位記号"), dialog));
        j.Click(j.Find(QStringLiteral("照度 (直接光のみ)"), dialog));
        // The preview follows every change: A4 portrait pages now.
        j.WaitFor([&] { return setup->previewPaints() > paints; }, QStringLiteral("the preview to follow"));
        EXPECT_TRUE(j.Gui([&] {
            const SheetOptions o = setup->options();
            return o.paper == SheetPaper::A4 && o.scale == 50 && o.extent == SheetExtent::Areas && o.northArrow &&
                   o.illuminance && o.light && setup->preview()->pageCount() == 1;
        }));
        // Every control is reached with the keyboard.
        j.Gui([&] { setup->preview()->setFocus(); });
        j.Key(Qt::Key_Tab);
        EXPECT_TRUE(j.Gui([&] { return setup->isAncestorOf(QApplication::focusWidget()); }));
        j.Shot(QStringLiteral("sheet-setup"));
        j.DocShot(QStringLiteral("sheet-setup.png"), dialog);
        j.Click(j.Find(QStringLiteral("OK"), dialog));
        j.AnswerFileDialog(pdf);
        j.WaitFor([&] { return QFileInfo::exists(pdf); }, QStringLiteral("the PDF"));
        j.WaitNoModal();

        // The settings went into the layout's design data, as one step to undo.
        EXPECT_TRUE(j.Gui([&] {
            const DesignData& d = j.view()->document().designData();
            return d.titleBlock().title == QStringLiteral("二階 照明配置図") && d.sheet().paper == QStringLiteral("A4") &&
                   d.sheet().scale == 50 && d.titleBlock().northArrow && SheetOptionsFromDesignData(d).illuminance;
        }));
        if (const QString text = PdfText(pdf); !text.isEmpty()) {
            for (const QString& s : {QStringLiteral("二階 照明配置図"), QStringLiteral("E-201"), QStringLiteral("田中"),
                                     QStringLiteral("1:50"), QStringLiteral("執務室"), QStringLiteral("会議室"),
                                     QStringLiteral("直接光のみ")})
                EXPECT_TRUE(text.contains(s)) << s.toStdString();
        }

        // "印刷": the setup again, with what was chosen, then the print dialog.
        j.Choose(QStringLiteral("レイアウト"), QStringLiteral("印刷"));
        dialog = j.Modal(QStringLiteral("the sheet setup for printing"));
        setup = qobject_cast<CSheetSetupDlg*>(dialog.data());
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(j.Gui([&] { return setup->options().title.drawingNumber; }), QStringLiteral("E-201"));
        j.Click(j.Find(QStringLiteral("OK"), dialog));
        QPointer<QWidget> print = j.Modal(QStringLiteral("the print dialog"));
        j.WaitFor([&] { return print && print != dialog; }, QStringLiteral("the print dialog"));
        j.Shot(QStringLiteral("print-dialog"));
        j.Key(Qt::Key_Escape);
        j.WaitNoModal();
    });
    EXPECT_EQ(code, 0);
}

} // namespace halvo::journey
