// SPDX-License-Identifier: GPL-3.0-or-later
// A designer gets the architect's plan twice: as a DXF drawing, whose
// hidden layer they leave off, and as a PDF page at 1:100. Both become
// layouts through the new-layout dialog with the scale taken from the plan,
// and a 600 mm square fitting placed on the DXF plan has its real size.

#include "journey/journey.h"
#include "journey/journey_files.h"

#include "fixtures/pdf_plans.h"
#include "fixtures/plan_fixtures.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/new_symbol.h"
#include "shell/rules/command_ids.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>

namespace halvo::journey {
namespace {

// Fills the new-layout dialog's name and number and picks a plan file; the
// plan's control shown then (its layers or its page) is awaited.
QPointer<QWidget> StartPlanLayout(Journey& j, const QString& name, const QString& number, const QString& file,
                                  const QString& shown)
{
    j.Choose(QStringLiteral("レイアウト"), QStringLiteral("新規作成"));
    QPointer<QWidget> dialog = j.Modal(QStringLiteral("the new-layout dialog"));
    j.Click(j.Find(QStringLiteral("レイアウト名")));
    j.Type(name);
    j.Click(j.Find(QStringLiteral("レイアウト名 <00-31>")));
    j.Key(Qt::Key_Home);
    j.Type(number);
    j.Click(j.Find(QStringLiteral("イメージファイル読み込み")));
    j.Click(j.Find(QStringLiteral("イメージファイルを選ぶ")));
    j.AnswerFileDialog(file);
    j.WaitFor([&] { return QApplication::activeModalWidget() == dialog.data(); },
              QStringLiteral("back in the dialog"));
    j.Find(shown, dialog);
    return dialog;
}

// The bounding box of the pixels that differ between two grabs.
QRect Changed(const QImage& before, const QImage& after)
{
    QRect box;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Journey, LayoutsFromADxfAndAPdfPlanWithTheirScale)
{
    if (test::DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    Journey j(QStringLiteral("plan-import"));
    const QString dxf = test::DxfPlan(QStringLiteral("room_mm.dxf"));
    const QString pdf = j.outsideDir() + QStringLiteral("/office.pdf");
    QRect square;
    int dxfScale = 0, pdfScale = 0;

    const int code = j.Run([&](Journey& j) {
        j.Gui([&] { test::WritePdfPlan(pdf); });

        // ---- The DXF drawing ------------------------------------------------
        QPointer<QWidget> dialog = StartPlanLayout(j, QStringLiteral("Room"), QStringLiteral("01"), dxf, QStringLiteral("画層"));
        // The layer switched off in the file starts unchecked; the units are mm.
        EXPECT_TRUE(j.Gui([&] {
            auto* list = dialog->findChild<QListWidget*>();
            const auto hidden = list->findItems(QStringLiteral("HIDDEN"), Qt::MatchExactly);
            return !hidden.isEmpty() && hidden.front()->checkState() == Qt::Unchecked;
        }));
        j.Shot(QStringLiteral("dxf-chosen"));
        j.DocShot(QStringLiteral("plan-dxf-dialog.png"), dialog);
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog; }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] {
            return j.view() && j.view()->document().layout &&
                   j.view()->document().layout->name == QStringLiteral("Room_01");
        },
                  QStringLiteral("the layout from the DXF"));
        dxfScale = j.Gui([&] { return int(j.view()->document().unitsPerMetre); });
        j.Shot(QStringLiteral("dxf-layout"));

        // A "□ 600" placed on the plan: 600 mm at 176 pixels a metre.
        j.ClickRibbon(ID_MODE_SYMBOL);
        j.WaitFor([&] { return j.view()->palette() && j.view()->palette()->isVisible(); },
                  QStringLiteral("the palette"));
        j.ChooseInList(QStringLiteral("タイプ"), QStringLiteral("□ 600"));
        j.ClickRibbon(ID_PLACE_SINGLE);
        auto grab = [&] { return j.Gui([&] { return j.Viewport()->grab().toImage(); }); };
        j.Move(j.Viewport(), j.ClientOf({270, 450}));
        j.Sync();
        const QImage before = grab();
        j.ClickLayout({270, 450});
        j.WaitFor([&] { return j.view()->document().symbols.size() == 1; }, QStringLiteral("the symbol"));
        j.Move(j.Viewport(), j.ClientOf({270, 450}));
        j.Sync();
        square = Changed(before, grab());
        j.Shot(QStringLiteral("symbol-placed"));
        // The palette closes and the plan shows whole for the picture.
        j.Click(j.Find(QStringLiteral("Close")));
        j.WaitFor([&] { return !j.view()->palette() || !j.view()->palette()->isVisible(); },
                  QStringLiteral("the palette closed"));
        j.DocShot(QStringLiteral("plan-dxf.png"));
        j.Key(Qt::Key_S, Qt::ControlModifier);
        j.WaitFor([&] { return !j.view()->document().IsModified(); }, QStringLiteral("the save"));

        // ---- The PDF page ---------------------------------------------------
        dialog = StartPlanLayout(j, QStringLiteral("Office"), QStringLiteral("02"), pdf, QStringLiteral("ページ"));
        j.Click(j.Find(QStringLiteral("図面の縮尺"), dialog));
        j.Retype(QStringLiteral("図面の縮尺 1:N"), QStringLiteral("100"), dialog);
        j.Key(Qt::Key_Tab);
        j.Shot(QStringLiteral("pdf-chosen"));
        j.DocShot(QStringLiteral("plan-pdf-dialog.png"), dialog);
        j.Click(j.Find(QStringLiteral("OK")));
        j.WaitFor([&] { return !dialog; }, QStringLiteral("the dialog to close"));
        j.WaitFor([&] {
            return j.view() && j.view()->document().layout &&
                   j.view()->document().layout->name == QStringLiteral("Office_02");
        },
                  QStringLiteral("the layout from the PDF"));
        pdfScale = j.Gui([&] { return int(j.view()->document().unitsPerMetre); });
        j.Shot(QStringLiteral("pdf-layout"));
        j.CloseEditor();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dxfScale, 176);
    EXPECT_EQ(pdfScale, 36); // A3 landscape at 1:100 fitted into 1920 x 1080
    // The square's drawn side: 0.6 m x 176 = 105.6 pixels (with its outline).
    EXPECT_NEAR(square.width(), 105.6, 4) << square.width();
    EXPECT_NEAR(square.height(), 105.6, 4) << square.height();

    const auto room = ReadLayoutFile(j.layoutFolder() + QStringLiteral("/Room_01.hed"));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->unitsPerMetre, 176);
    EXPECT_EQ(room->storedExtent, (LayoutRect{0, 0, 1781, 1077}));
    EXPECT_EQ(room->symbols.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(j.layoutFolder() + QStringLiteral("/Office_02.heg")));
}

} // namespace
} // namespace halvo::journey
