// SPDX-License-Identifier: GPL-3.0-or-later
// Plans as backgrounds: the DXF room drawn at its exact scale with its
// lines where they belong, and PDF pages whose scale from "1:100" matches a
// 10 m line measured in the rendered page.
#include "drawing/gui_app.h"
#include "drawing/plan_import.h"
#include "fixtures/pdf_plans.h"
#include "fixtures/plan_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using namespace halvo;
using namespace halvo::test;

namespace {

// The pixel of the room plan at which a point given in millimetres is drawn
// at 176 pixels per metre: the margin, then y downwards from the top wall.
QPoint RoomPixel(double xMm, double yMm)
{
    return QPoint(int(std::floor(kPlanMarginPixels + 0.5 + xMm * 0.176)),
                  int(std::floor(kPlanMarginPixels + 0.5 + (6000 - yMm) * 0.176)));
}

bool Dark(const QImage& image, QPoint p)
{
    return qGray(image.pixel(p)) < 170;
}
bool White(const QImage& image, QPoint p)
{
    return qGray(image.pixel(p)) > 250;
}

std::vector<bool> Layers(const DxfDrawing& d, std::initializer_list<std::pair<const char*, bool>> changes)
{
    std::vector<bool> shown = d.LayersOn();
    for (const auto& [name, on] : changes)
        for (size_t i = 0; i < d.layers.size(); ++i)
            if (d.layers[i].name == QString::fromLatin1(name))
                shown[i] = on;
    return shown;
}

} // namespace

TEST(PlanImport, FitsWholePixelsPerMetre)
{
    struct Case {
        double w, h;
        int ppm;
    };
    // 1899 x 1059 pixels are left inside the margins.
    for (const Case& c : {Case{10, 6, 176}, Case{10, 0, 189}, Case{0, 6, 176}, Case{1899, 1, 1},
                          Case{1900, 1, 0}, Case{1e9, 1, 0}, Case{1e-6, 1e-6, kPlanMaxPixelsPerMetre}}) {
        EXPECT_EQ(FitPixelsPerMetre(c.w, c.h), c.ppm) << c.w << " x " << c.h;
    }
    EXPECT_DOUBLE_EQ(PdfPixelsPerMetre(254, 100), 100.0);
}

TEST(PlanImport, DxfRoomIsDrawnAtItsExactScaleInEachUnit)
{
    EnsureGuiApp();
    if (DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    for (const char* file : {"room_mm.dxf", "room_m.dxf", "room_in.dxf"}) {
        SCOPED_TRACE(file);
        DxfDrawing d;
        ASSERT_TRUE(ReadDxfFile(DxfPlan(QString::fromLatin1(file)), d).ok());
        const PlanImage plan = RasterizeDxf(d, d.LayersOn(), d.units);
        ASSERT_TRUE(plan.ok()) << plan.message.toStdString();
        // 10 m x 6 m into 1920 x 1080 with the margins: 176 pixels per metre.
        EXPECT_EQ(plan.unitsPerMetre, 176);
        EXPECT_EQ(plan.image.size(), QSize(1760 + 21, 1056 + 21));
        const QImage& im = plan.image;
        // The walls: dark on their line, white 5 pixels to either side.
        for (QPoint on : {RoomPixel(0, 3000), RoomPixel(10000, 3000), RoomPixel(7000, 0), RoomPixel(7000, 6000)}) {
            EXPECT_TRUE(Dark(im, on)) << on.x() << "," << on.y();
            const bool vertical = on.x() < 20 || on.x() > 1700;
            for (int d5 : {-5, 5}) {
                const QPoint off = vertical ? on + QPoint(d5, 0) : on + QPoint(0, d5);
                if (im.rect().contains(off)) {
                    EXPECT_TRUE(White(im, off)) << off.x() << "," << off.y();
                }
            }
        }
        // The door arc at 45 degrees about the hinge (1000, 0), radius 900.
        EXPECT_TRUE(Dark(im, RoomPixel(1000 + 900 * M_SQRT1_2, 900 * M_SQRT1_2)));
        EXPECT_TRUE(White(im, RoomPixel(1000 + 700 * M_SQRT1_2, 700 * M_SQRT1_2)));
        // The desk turned and doubled: its edge x = 5000 from y = 3000 to 5000.
        EXPECT_TRUE(Dark(im, RoomPixel(5000, 4500)));
        EXPECT_TRUE(White(im, RoomPixel(4950, 4500)));
        // The line on HIDDEN, off in the file, crosses the middle at (5000, 3000)
        // and (2500, 4500).
        EXPECT_TRUE(White(im, RoomPixel(2500, 4500)));

        // HIDDEN switched on draws it; FURN switched off takes the desk
        // (whose entities lie on layer 0 in the block) with it.
        const PlanImage changed = RasterizeDxf(d, Layers(d, {{"HIDDEN", true}, {"FURN", false}}), d.units);
        ASSERT_TRUE(changed.ok());
        EXPECT_EQ(changed.unitsPerMetre, 176);
        EXPECT_TRUE(Dark(changed.image, RoomPixel(2500, 4500)));
        EXPECT_TRUE(White(changed.image, RoomPixel(5000, 4500)));
    }
}

TEST(PlanImport, DxfWithoutUnitsOrWithAbsurdExtentsIsRefused)
{
    EnsureGuiApp();
    if (DxfPlansFolder().isEmpty())
        GTEST_SKIP() << "ezdxf is not installed";
    DxfDrawing d;
    ASSERT_TRUE(ReadDxfFile(DxfPlan(QStringLiteral("room_none.dxf")), d).ok());
    const PlanImage unknown = RasterizeDxf(d, d.LayersOn(), d.units);
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.message.contains(QStringLiteral("単位がわかりません")));
    EXPECT_EQ(RasterizeDxf(d, d.LayersOn(), DxfUnits::Millimetre).unitsPerMetre, 176);
    // Feet: 10 000 ft x 6 000 ft is 3048 m wide, more than 1 pixel a metre fits.
    const PlanImage feet = RasterizeDxf(d, d.LayersOn(), DxfUnits::Foot);
    EXPECT_TRUE(feet.message.contains(QStringLiteral("図面が大きすぎます"))) << feet.message.toStdString();
    // Nothing on the chosen layers.
    const PlanImage none = RasterizeDxf(d, std::vector<bool>(d.layers.size(), false), DxfUnits::Millimetre);
    EXPECT_TRUE(none.message.contains(QStringLiteral("描画できる図形がありません")));

    // A drawing 10^9 m wide.
    DxfDrawing wide;
    ASSERT_TRUE(ReadDxf(EntitiesFile(Line(0, 0, 1e9, 0) + Line(0, 0, 0, 5)), wide).ok());
    const PlanImage tooWide = RasterizeDxf(wide, wide.LayersOn(), DxfUnits::Metre);
    EXPECT_FALSE(tooWide.ok());
    EXPECT_TRUE(tooWide.image.isNull());
}

namespace {

// The longest run of dark pixels in a row.
int DarkRun(const QImage& image, int row)
{
    int best = 0, run = 0;
    for (int x = 0; x < image.width(); ++x) {
        run = qGray(image.pixel(x, row)) < 128 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// A row of the page at y millimetres on paper, where the line lies.
int RowAt(const PlanImage& plan, double paperMm, double paperHeightMm)
{
    return int(std::floor(paperMm / paperHeightMm * plan.image.height()));
}

// A PDF whose trailer names a standard security handler: opening it needs
// a password, which no one here knows.
QByteArray EncryptedPdf()
{
    const QByteArray key(32, 'A');
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    auto obj = [&](const QByteArray& body) {
        offsets << int(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    obj("<< /Type /Catalog /Pages 2 0 R >>");
    obj("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    obj("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    obj("<< /Filter /Standard /V 1 /R 2 /O <" + key.toHex() + "> /U <" + key.toHex() + "> /P -4 >>");
    const int xref = int(pdf.size());
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (int o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<00112233445566778899AABBCCDDEEFF> "
           "<00112233445566778899AABBCCDDEEFF>] >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

TEST(PlanImport, PdfScaleFromThePaperScaleMatchesAMeasuredLine)
{
    EnsureGuiApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    WritePdfPlan(path);
    EXPECT_EQ(PlanKindOf(path), PlanKind::Pdf);

    const PdfInfo info = InspectPdf(path);
    ASSERT_TRUE(info.ok()) << info.message.toStdString();
    ASSERT_EQ(info.pageCount, 2);
    EXPECT_NEAR(info.pageSizes[0].width(), 420 / 25.4 * 72, 1);

    // A3 landscape fits 1920 x 1080 at 92.4 dpi; at 1:100 that is 36.4
    // pixels per metre, and 36 is rendered (91.44 dpi).
    const PlanImage plan = RenderPdfPage(path, 0, 100);
    ASSERT_TRUE(plan.ok()) << plan.message.toStdString();
    EXPECT_EQ(plan.unitsPerMetre, 36);
    EXPECT_LE(plan.image.width(), 1920);
    EXPECT_LE(plan.image.height(), 1080);
    const double measured = DarkRun(plan.image, RowAt(plan, 150, 297)) / 10.0; // pixels per metre
    EXPECT_NEAR(measured, plan.unitsPerMetre, 0.005 * plan.unitsPerMetre);

    // 1:50 doubles the pixels a metre takes on the same page: 72 (91.44 dpi).
    const PlanImage fifty = RenderPdfPage(path, 1, 50);
    ASSERT_TRUE(fifty.ok());
    EXPECT_EQ(fifty.unitsPerMetre, 72);
    EXPECT_NEAR(DarkRun(fifty.image, RowAt(fifty, 150, 297)) / 2.5, 72, 0.005 * 72);

    // Without a paper scale the page just fits, and gives no scale.
    const PlanImage free = RenderPdfPage(path, 0, 0);
    ASSERT_TRUE(free.ok());
    EXPECT_EQ(free.unitsPerMetre, 0);
    EXPECT_EQ(free.image.height(), 1080);

    const QImage thumb = PdfThumbnail(path, 1, QSize(160, 160));
    EXPECT_EQ(thumb.width(), 160);
    EXPECT_LT(thumb.height(), 160);
}

TEST(PlanImport, BadPdfFilesGetTheirMessages)
{
    EnsureGuiApp();
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString good = dir.filePath(QStringLiteral("good.pdf"));
    WritePdfPlan(good);
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray whole = g.readAll();
    struct Case {
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {write("garbage.pdf", "%PDF-1.4\n" + QByteArray(2000, '\x01')), "壊れています"},
        {write("empty.pdf", QByteArray()), "壊れています"},
        {write("locked.pdf", EncryptedPdf()), "パスワード"},
        {dir.filePath(QStringLiteral("missing.pdf")), "開けません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const PlanImage plan = RenderPdfPage(c.path, 0, 100);
        EXPECT_TRUE(plan.message.contains(QString::fromUtf8(c.says))) << plan.message.toStdString();
        EXPECT_TRUE(plan.image.isNull());
        EXPECT_FALSE(InspectPdf(c.path).ok());
    }
    // A page that is not there, and a page too large for its paper scale.
    EXPECT_TRUE(RenderPdfPage(good, 2, 100).message.contains(QStringLiteral("ページ 3 はありません")));
    EXPECT_TRUE(RenderPdfPage(good, 0, 100000).message.contains(QStringLiteral("ページが大きすぎます")));
    // Half a file: either refused or drawn, never a crash.
    const PlanImage half = RenderPdfPage(write("half.pdf", whole.left(whole.size() / 2)), 0, 100);
    EXPECT_TRUE(half.ok() || !half.message.isEmpty());
}

TEST(PlanImport, HugeTextsAreLeftOutOfThePicture)
{
    EnsureGuiApp();
    // A 10 m x 6 m room in mm with a text a million kilometres high in it.
    const QByteArray room = Line(0, 0, 10000, 0) + Line(10000, 0, 10000, 6000) + Line(0, 0, 0, 6000);
    DxfDrawing d;
    ASSERT_TRUE(ReadDxf(EntitiesFile(room + Pairs({{0, "TEXT"}, {8, "0"}, {1, "HUGE"}, {10, "5000"}, {20, "3000"}, {40, "1e12"}})),
                        d)
                    .ok());
    ASSERT_EQ(d.texts.size(), 1u);
    const PlanImage plan = RasterizeDxf(d, d.LayersOn(), DxfUnits::Millimetre);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.unitsPerMetre, 176);
    EXPECT_TRUE(White(plan.image, RoomPixel(5000, 3000)));
    EXPECT_TRUE(White(plan.image, RoomPixel(6000, 2000)));
}

TEST(PlanImport, HalvoNewFromAPdfPrintsTheScale)
{
    EnsureGuiApp();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
    WritePdfPlan(pdf);
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(HALVO_CLI), QStringList{QStringLiteral("new")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    const auto [made, out] = run({QStringLiteral("Office_01"), QStringLiteral("--from"), pdf,
                                  QStringLiteral("--paper-scale"), QStringLiteral("100")});
    EXPECT_EQ(made, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("縮尺 36 単位/m (図面から)"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("PDF 1 ページ")));
    const auto [missing, why] = run({QStringLiteral("Office_02"), QStringLiteral("--from"), pdf,
                                     QStringLiteral("--page"), QStringLiteral("3")});
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(why.contains(QStringLiteral("ページ 3 はありません")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Layout/Office_02.heg"))));
    // Without a paper scale the layout keeps the default and says so.
    const auto [free, told] = run({QStringLiteral("Office_03"), QStringLiteral("--from"), pdf});
    EXPECT_EQ(free, 0);
    EXPECT_TRUE(told.contains(QStringLiteral("スケールツール")));
}
