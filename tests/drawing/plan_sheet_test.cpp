// SPDX-License-Identifier: GPL-3.0-or-later
// The plan sheet, read back as a user's tools read the PDF: pdftoppm for
// the picture, pdftotext for the text, pdfinfo for the pages.
#include "drawing/illuminance.h"
#include "drawing/pdf_text_map.h"
#include "drawing/plan_sheet.h"
#include "gui_app.h"
#include "model/design_data.h"
#include "model/document.h"
#include "model/fixture_photometry.h"
#include "model/layout_file.h"
#include "model/photometry.h"

#include "cli_process.h"
#include "photometry_files.h"

#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <set>

#include <gtest/gtest.h>

using namespace halvo;

namespace {

// pdftoppm at 254 dots per inch: ten pixels to the millimetre.
constexpr int kDpi = 254;
constexpr double kPxPerMm = kDpi / 25.4;

bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The tool's output; a tool that complains about the file (a broken
// cross-reference table, a bad stream) fails the test.
QByteArray RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    const QByteArray err = p.readAllStandardError();
    EXPECT_TRUE(err.isEmpty()) << program.toStdString() << ": " << err.toStdString();
    return p.readAllStandardOutput();
}

// A layout of width x height units at 40 units per metre, without background.
struct SheetFixture {
    CHalvoEditorDoc doc;
    CItem_Layout layout{QStringLiteral("Sheet_00.hed")};
    QTemporaryDir tmp;

    SheetFixture(int width = 1000, int height = 600)
    {
        test::EnsureGuiApp();
        layout.name = QStringLiteral("Sheet_00");
        layout.extent = {0, 0, width, height};
        doc.layout = &layout;
        doc.unitsPerMetre = 40;
    }

    CDrawObj* Area(const QString& name, LayoutRect r)
    {
        CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(r, DrawShape::rect));
        doc.RenameObject(obj, name);
        return obj;
    }
    void Symbol(int x, int y, int type) { doc.InsertSymbolAtHead({y, x, 0x00FF8000, type, 0}); }

    QString WritePdf(const SheetOptions& options)
    {
        QString error;
        const QByteArray pdf = SheetPdf(doc, options, &error);
        EXPECT_FALSE(pdf.isEmpty()) << error.toStdString();
        const QString path = tmp.filePath(QStringLiteral("sheet.pdf"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        return path;
    }

    QImage Page(const QString& pdf, int page = 1)
    {
        const QString prefix = tmp.filePath(QStringLiteral("page"));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
                                             QString::number(page), QStringLiteral("-l"), QString::number(page),
                                             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }
};

QString Text(const QString& pdf)
{
    return QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
}

int Pages(const QString& pdf)
{
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first and last column of row y in [x0, x1] whose pixel passes is.
template <class Pred>
std::pair<int, int> Span(const QImage& image, int y, int x0, int x1, Pred is)
{
    int first = -1, last = -1;
    for (int x = std::max(0, x0); x <= std::min(image.width() - 1, x1); ++x) {
        if (is(image.pixel(x, y))) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

bool Red(QRgb c) { return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110; }
bool Dark(QRgb c) { return qGray(c) < 100; }

// Whether some line of text holds the words (split at spaces) in this order
// followed by count.
QString Words(const QString& words)
{
    QStringList parts;
    for (const QString& w : words.split(u' ', Qt::SkipEmptyParts))
        parts << QRegularExpression::escape(w);
    return parts.join(QStringLiteral("\\s+"));
}

bool HasRow(const QString& text, const QString& words, qint64 count)
{
    // pdftotext -layout sets columns side by side: a row ends at the end of
    // its line or where a wide gap begins the next column.
    const QRegularExpression row(QStringLiteral("(^|\\s)") + Words(words) + QStringLiteral("\\s+") +
                                     QString::number(count) + QStringLiteral("(\\s{2,}|\\s*$)"),
                                 QRegularExpression::MultilineOption);
    return row.match(text).hasMatch();
}

class PlanSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HavePoppler())
            GTEST_SKIP() << "poppler-utils are not installed";
    }
};

} // namespace

// A rectangle 10 m wide (400 units at 40 units per metre) measures
// 10 000 / N mm on paper at 1:N, and the scale bar its own length in metres.
TEST_F(PlanSheetTest, PlanAndScaleBarMeasureTrueOnPaper)
{
    struct Case {
        int scale;
        double lineMm; // 10 m at 1:scale
    };
    for (const Case c : {Case{50, 200.0}, Case{100, 100.0}, Case{200, 50.0}}) {
        SCOPED_TRACE(c.scale);
        SheetFixture f;
        // Selected in the editor; the sheet shows no selection.
        f.Area(QStringLiteral("Ref"), {300, 200, 700, 400})->selected = 1;
        SheetOptions options;
        options.scale = c.scale;
        // At 1:50 the layout is cut at the frame; the rectangle in its middle stays.
        const SheetPlan plan = PlanSheet(f.doc, options);
        const QImage page = f.Page(f.WritePdf(options));
        ASSERT_FALSE(page.isNull());
        ASSERT_NEAR(page.width(), 420 * kPxPerMm, 2);

        // The rectangle's red outline, on the row through its middle.
        const double rowMm = plan.planOrigin.y() + (300 - plan.extent.top()) * plan.mmPerUnit;
        const auto [left, right] = Span(page, int(std::lround(rowMm * kPxPerMm)), 0, page.width() - 1, Red);
        ASSERT_GE(left, 0);
        EXPECT_NEAR((right - left) / kPxPerMm, c.lineMm, 0.2);
        // Inside: cyan at alpha 0x29 over white (red 255 x (1 - 41/255) = 214), not the selected 0x70 (143).
        EXPECT_NEAR(qRed(page.pixel((left + right) / 2, int(std::lround(rowMm * kPxPerMm)))), 214, 3);

        // The bar: its metres at 1:scale, measured along its middle row.
        const double barMm = plan.scaleBarMetres * 1000.0 / c.scale;
        const QString text = Text(f.tmp.filePath(QStringLiteral("sheet.pdf")));
        EXPECT_TRUE(text.contains(QRegularExpression(QString::number(plan.scaleBarMetres) + QStringLiteral("\\s*m"))))
            << text.toStdString();
        const int barRow = int(std::lround(plan.scaleBar.center().y() * kPxPerMm));
        const auto [b0, b1] = Span(page, barRow, int((plan.scaleBar.left() - 3) * kPxPerMm),
                                   int((plan.scaleBar.right() + 3) * kPxPerMm), Dark);
        ASSERT_GE(b0, 0);
        EXPECT_NEAR((b1 - b0) / kPxPerMm, barMm, 0.2);
    }
}

TEST(SheetScale, BarLengthAndFittedScale)
{
    // The longest 1, 2 or 5 x 10^k metres that fits.
    EXPECT_EQ(ScaleBarMetres(100, 120), 10);
    EXPECT_EQ(ScaleBarMetres(100, 99), 5);
    EXPECT_EQ(ScaleBarMetres(500, 120), 50);
    EXPECT_EQ(ScaleBarMetres(20, 120), 2);
    EXPECT_DOUBLE_EQ(ScaleBarMetres(1, 2.5), 0.002);

    // Fitted: 1:N rounded up to a whole N, the extent then inside the frame.
    test::EnsureGuiApp();
    CHalvoEditorDoc doc;
    CItem_Layout layout(QStringLiteral("x.hed"));
    layout.extent = {0, 0, 40000, 20000}; // 1000 m x 500 m at 40 units per metre
    doc.layout = &layout;
    doc.unitsPerMetre = 40;
    SheetOptions options;
    options.scale = 0;
    const SheetPlan plan = PlanSheet(doc, options);
    EXPECT_TRUE(plan.planFits);
    EXPECT_EQ(plan.denominator, std::ceil(plan.denominator));
    const double exact = std::max(1000e3 / plan.plan.width(), 500e3 / plan.plan.height());
    EXPECT_GE(plan.denominator, exact);
    EXPECT_LT(plan.denominator, exact + 1);
}

// Title block fields, legend texts and every schedule row with its count
// come back out of the PDF as text, Japanese and digits alike.
TEST_F(PlanSheetTest, TextOfTitleBlockLegendAndScheduleIsExtractable)
{
    SheetFixture f;
    f.Area(QStringLiteral("事務室 A"), {40, 40, 440, 300});
    f.Area(QStringLiteral("会議室"), {480, 40, 960, 300});
    for (int i = 0; i < 12; ++i)
        f.Symbol(60 + i * 30, 100, 5);
    for (int i = 0; i < 3; ++i)
        f.Symbol(100 + i * 100, 200, 14);
    for (int i = 0; i < 7; ++i)
        f.Symbol(500 + i * 60, 150, 2);
    f.Symbol(800, 500, 0); // outside every area
    SheetOptions options;
    options.title = {QStringLiteral("株式会社 北光"), QStringLiteral("E-301"), QStringLiteral("2027-01-04"),
                     QStringLiteral("1"), QStringLiteral("三階 照明配置図"), QStringLiteral("山田"),
                     QStringLiteral("佐藤 123"), QStringLiteral("照明設計図"), QStringLiteral("B")};
    const QString text = Text(f.WritePdf(options));
    for (const QString& field : {options.title.owner, options.title.drawingNumber, options.title.dateOfIssue,
                                 options.title.title, options.title.approver, options.title.creator,
                                 options.title.documentType, QStringLiteral("1:100"), QStringLiteral("A3")})
        EXPECT_TRUE(text.contains(field)) << field.toStdString();
    // The labels: ideographs that a Japanese face shares with radicals.
    for (const char16_t* label : {u"文書種類", u"図面番号", u"発行日", u"用紙", u"承認者"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(label)));

    // The legend: code, palette text, count.
    EXPECT_TRUE(text.contains(QStringLiteral("凡例")));
    EXPECT_TRUE(HasRow(text, QStringLiteral("5    40W 1灯 (1.2M)"), 12)) << text.toStdString();
    EXPECT_TRUE(HasRow(text, QStringLiteral("14   Sensor"), 3));

    // Every schedule row.
    const SheetPlan plan = PlanSheet(f.doc, options);
    ASSERT_EQ(plan.pageCount, 1);
    ASSERT_EQ(plan.scheduleRows.size(), 12u); // 3 areas (one "エリア外") with 4 types, the totals with 4
    for (const SheetScheduleRow& row : plan.scheduleRows) {
        const QString words = row.type < 0 ? row.text : QStringLiteral("%1 %2").arg(row.type).arg(row.text);
        EXPECT_TRUE(HasRow(text, words, row.count)) << words.toStdString() << " " << row.count;
    }
    EXPECT_TRUE(HasRow(text, QStringLiteral("事務室 A"), 15));
    EXPECT_TRUE(HasRow(text, QStringLiteral("エリア外"), 1));
    EXPECT_TRUE(HasRow(text, QStringLiteral("合計"), 23));
}

// A schedule longer than the side column goes on in columns on further
// pages, every row on one of them, each page with its sheet number.
TEST_F(PlanSheetTest, LongScheduleContinuesOnFurtherPages)
{
    SheetFixture f(4000, 2000);
    constexpr int kAreas = 300;
    for (int i = 0; i < kAreas; ++i) {
        const int x = (i % 20) * 200, y = (i / 20) * 130;
        f.Area(QStringLiteral("部屋 %1").arg(i + 1, 3, 10, QChar(u'0')), {x, y, x + 190, y + 120});
        f.Symbol(x + 100, y + 60, i % 3);
    }
    SheetOptions options;
    options.paper = SheetPaper::A4;
    options.landscape = false;
    options.scale = 0;
    const SheetPlan plan = PlanSheet(f.doc, options);
    ASSERT_GE(plan.pageCount, 3);
    const QString pdf = f.WritePdf(options);
    EXPECT_EQ(Pages(pdf), plan.pageCount);
    const QString text = Text(pdf);
    for (int i = 0; i < kAreas; ++i)
        EXPECT_TRUE(HasRow(text, QStringLiteral("部屋 %1").arg(i + 1, 3, 10, QChar(u'0')), 1)) << i;
    EXPECT_TRUE(HasRow(text, QStringLiteral("合計"), kAreas));
    EXPECT_TRUE(text.contains(QStringLiteral("器具表 (続き)")));
    EXPECT_TRUE(text.contains(QStringLiteral("%1/%1").arg(plan.pageCount)));
    // Rows follow each other without a gap or a repeat.
    int next = 0;
    for (const SheetScheduleColumn& c : plan.scheduleColumns) {
        EXPECT_EQ(c.first, next);
        next += c.count;
    }
    EXPECT_EQ(next, int(plan.scheduleRows.size()));
}

// No areas, no symbols, or neither: a sheet all the same.
TEST_F(PlanSheetTest, EmptyLayoutsGiveASheet)
{
    struct Case {
        bool areas, symbols;
        SheetExtent extent;
    };
    for (const Case c : {Case{false, false, SheetExtent::Layout}, Case{false, true, SheetExtent::Areas},
                         Case{true, false, SheetExtent::Areas}}) {
        SCOPED_TRACE(int(c.areas) * 2 + int(c.symbols));
        SheetFixture f;
        if (c.areas)
            f.Area(QStringLiteral("廊下"), {10, 10, 200, 100});
        if (c.symbols)
            f.Symbol(500, 300, 4);
        SheetOptions options;
        options.extent = c.extent;
        const QString pdf = f.WritePdf(options);
        EXPECT_EQ(Pages(pdf), 1);
        const QString text = Text(pdf);
        EXPECT_TRUE(HasRow(text, QStringLiteral("合計"), c.symbols ? 1 : 0));
        EXPECT_EQ(text.contains(QStringLiteral("シンボルはありません")), !c.symbols);
        if (c.areas) {
            EXPECT_TRUE(HasRow(text, QStringLiteral("廊下"), 0));
        }
        if (c.symbols && !c.areas) {
            EXPECT_TRUE(HasRow(text, QStringLiteral("エリア外"), 1));
        }
    }
}

TEST(SheetText, ControlCharactersLengthAndSurrogates)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QStringLiteral("  三階\n照明\t配置図\r\n"), QStringLiteral("三階 照明 配置図")},
        {QStringView(u"a\u0001\u0000b\u202Ec\u200Bd", 9).toString(), QStringLiteral("a b c d")},
        {QString::fromUtf16(u"x\xD800y"), QString::fromUtf16(u"x\uFFFDy")},
        {QString::fromUtf16(u"\U0001F4A1"), QString::fromUtf16(u"\U0001F4A1")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SheetText(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(SheetText(QString(100000, u'長')).size(), 200);
}

// A hostile title block: very long fields with control characters stay in
// their cells, and the sheet is still written and read.
TEST_F(PlanSheetTest, HostileTitleBlockText)
{
    SheetFixture f;
    f.Area(QStringLiteral("A\nB"), {10, 10, 200, 100});
    SheetOptions options;
    const QString hostile = QString::fromUtf16(u"危険\u0007\u202E\n") + QString(5000, u'W');
    options.title.title = hostile;
    options.title.owner = hostile;
    options.title.revision = QString(300, u'9');
    options.title.sheet = QString::fromUtf16(u"\xDC00\xDC00");
    const QString pdf = f.WritePdf(options);
    EXPECT_EQ(Pages(pdf), 1);
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("危険 WWW")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("A\\s*B"))));
    EXPECT_FALSE(text.contains(QChar(u'\u0007')));
    // Elided to the cell: the title's cell is 108 mm wide, far below 5 000 W.
    for (const QString& line : text.split(u'\n'))
        EXPECT_LT(line.count(u'W'), 100);
}

// halvo sheet end to end: the options, and an output that replaces the old
// file only when the sheet is whole.
TEST_F(PlanSheetTest, CommandWritesThePdf)
{
    if (QStringLiteral(HALVO_CLI).isEmpty())
        GTEST_SKIP() << "the halvo tool is not built";
    SheetFixture f;
    f.Area(QStringLiteral("倉庫"), {100, 100, 500, 300});
    f.Symbol(200, 200, 9);
    const QString in = f.tmp.filePath(QStringLiteral("Sheet_00.hed"));
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteLayout(f.doc));
    }
    const QString out = f.tmp.filePath(QStringLiteral("out.pdf"));
    const test::CliRun ok = test::RunHalvo({QStringLiteral("sheet"), in, out, QStringLiteral("--paper"),
                                            QStringLiteral("a4"), QStringLiteral("--scale"), QStringLiteral("200"),
                                            QStringLiteral("--no-grid")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.err.isEmpty()) << ok.err.toStdString();
    const QString text = Text(out);
    EXPECT_TRUE(text.contains(QStringLiteral("1:200")));
    EXPECT_TRUE(text.contains(QStringLiteral("倉庫")));
    EXPECT_TRUE(HasRow(text, QStringLiteral("9 40W 2灯 (1.2M)"), 1));
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {out}));
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << info.toStdString(); // A4, landscape by default
    // The layout's design data gives the title block and the sheet; an option overrides it.
    DesignData design;
    SheetSettings settings;
    settings.paper = QStringLiteral("A4");
    settings.landscape = false;
    settings.scale = 200;
    design.setSheet(settings);
    TitleBlock title;
    title.title = QStringLiteral("倉庫 照明図");
    design.setTitleBlock(title);
    ASSERT_TRUE(SaveDesignData(in, design).ok());
    const test::CliRun fromData =
        test::RunHalvo({QStringLiteral("sheet"), in, out, QStringLiteral("--scale"), QStringLiteral("50")});
    EXPECT_EQ(fromData.exitCode, 0) << fromData.err.toStdString();
    const QString designed = Text(out);
    EXPECT_TRUE(designed.contains(QStringLiteral("倉庫 照明図")));
    EXPECT_TRUE(designed.contains(QStringLiteral("1:50")));
    EXPECT_TRUE(QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {out})).contains(QStringLiteral("595 x 842 pts")));
    // At 1:20 the layout (25 m x 15 m) is cut at the frame: said, and still written.
    const test::CliRun cut = test::RunHalvo({QStringLiteral("sheet"), in, out, QStringLiteral("--scale"), QStringLiteral("20")});
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("1:20"))) << cut.err.toStdString();

    // --illuminance without a photometric file: said, and nothing more drawn;
    // with one attached in the design data: the false-colour plan.
    const QStringList lit{QStringLiteral("sheet"), in, out, QStringLiteral("--illuminance"), QStringLiteral("--scale"),
                          QStringLiteral("fit")};
    const test::CliRun dark = test::RunHalvo(lit);
    EXPECT_EQ(dark.exitCode, 0);
    EXPECT_TRUE(dark.err.contains(QStringLiteral("配光ファイル"))) << dark.err.toStdString();
    EXPECT_FALSE(Text(out).contains(QStringLiteral("直接光のみ")));
    const QString ies = f.tmp.filePath(QStringLiteral("down.ies"));
    {
        QFile file(ies);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::IesFile({}));
    }
    ASSERT_TRUE(AttachPhotometry(in, 9, ies, design).ok());
    ASSERT_TRUE(SaveDesignData(in, design).ok());
    const test::CliRun bright = test::RunHalvo(lit);
    EXPECT_EQ(bright.exitCode, 0) << bright.err.toStdString();
    EXPECT_TRUE(bright.err.isEmpty()) << bright.err.toStdString();
    EXPECT_TRUE(Text(out).contains(QStringLiteral("直接光のみ")));

    // Wrong usage, and a layout that cannot be read: the old output stays.
    for (const QStringList& bad : {QStringList{QStringLiteral("--paper"), QStringLiteral("B5")},
                                   QStringList{QStringLiteral("--scale"), QStringLiteral("0")},
                                   QStringList{QStringLiteral("--scale")}})
        EXPECT_EQ(test::RunHalvo(QStringList{QStringLiteral("sheet"), in, out} + bad).exitCode, 2);
    const QString broken = f.tmp.filePath(QStringLiteral("broken.hed"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a layout");
    }
    QFile before(out);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    EXPECT_EQ(test::RunHalvo({QStringLiteral("sheet"), broken, out}).exitCode, 1);
    QFile after(out);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

// The false-colour plan on the sheet: a 10 m x 8 m room lit by one
// Lambertian downlight 1.85 m above the work plane shows, at each point,
// the band of E = I0 h^2 / (h^2 + d^2)^2 over the room's own fill, and
// nothing outside the room or without the option; its legend is text.
TEST_F(PlanSheetTest, FalseColourPlanShowsTheBandsOfTheLitRoom)
{
    constexpr double kI0 = 10000 / std::numbers::pi, kH = 2.7 - 0.85;
    SheetFixture f;
    f.Area(QStringLiteral("会議室"), {100, 100, 500, 420});
    f.Symbol(300, 260, 2); // (7.5 m, 6.5 m)
    test::IesParams fitting;
    fitting.intensity = test::Lambertian(kI0);
    fitting.lumensPerLamp = 10000;
    PhotometryLoad load = ParsePhotometry(test::IesFile(fitting));
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    IlluminanceSettings settings;
    settings.photometry[2] = std::make_shared<const PhotometricData>(std::move(*load.data));

    SheetOptions options;
    const QImage plain = f.Page(f.WritePdf(options));
    options.illuminance = true;
    EXPECT_TRUE(f.Page(f.WritePdf(options)) == plain) << "no light given: nothing more drawn";
    options.light = SheetLightOf(f.doc, settings);
    ASSERT_TRUE(options.light);
    const LuxBands& bands = options.light->bands;
    ASSERT_GE(bands.limits.size(), 6u); // 930 lx below the fitting: 25 ... 750 lx
    const SheetPlan plan = PlanSheet(f.doc, options);
    const QString pdf = f.WritePdf(options);
    const QImage lit = f.Page(pdf);
    ASSERT_EQ(lit.size(), plain.size());

    auto pixel = [&](const QImage& page, double ux, double uy) {
        const QPointF mm = plan.planOrigin + (QPointF(ux, uy) - QPointF(plan.extent.topLeft())) * plan.mmPerUnit;
        return page.pixel(int(std::lround(mm.x() * kPxPerMm)), int(std::lround(mm.y() * kPxPerMm)));
    };
    auto lux = [&](double dM) { return kI0 * kH * kH / std::pow(kH * kH + dM * dM, 2); };
    std::set<int> seen;
    for (double ux = 112; ux <= 488; ux += 2) {
        const double d = std::abs(ux - 300) / 40.0;
        // Away from the symbol, the walls and the band limits (where the isolux lines run).
        if (d < 0.5 || bands.BandOf(lux(d - 0.1)) != bands.BandOf(lux(d + 0.1)))
            continue;
        const QRgb base = pixel(plain, ux, 260), got = pixel(lit, ux, 260);
        ASSERT_NEAR(qRed(base), 214, 4) << "the room's own fill without the option";
        const int band = bands.BandOf(lux(d));
        seen.insert(band);
        const QColor c = QColor::fromRgba(bands.colours[std::size_t(band)]);
        const double a = c.alphaF();
        SCOPED_TRACE(testing::Message() << "d = " << d << " m, band " << band);
        EXPECT_NEAR(qRed(got), c.red() * a + qRed(base) * (1 - a), 8);
        EXPECT_NEAR(qGreen(got), c.green() * a + qGreen(base) * (1 - a), 8);
        EXPECT_NEAR(qBlue(got), c.blue() * a + qBlue(base) * (1 - a), 8);
    }
    EXPECT_EQ(seen.size(), bands.colours.size()) << "every band crosses the row";
    // Outside the room the sheet stays as it was.
    for (const QPointF p : {QPointF(550, 260), QPointF(300, 470), QPointF(60, 60)})
        EXPECT_EQ(pixel(lit, p.x(), p.y()), pixel(plain, p.x(), p.y())) << p.x() << "," << p.y();

    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("直接光のみ"))) << text.toStdString();
    for (const QString& label : LuxBandLabels(bands))
        EXPECT_TRUE(text.contains(QRegularExpression(Words(label)))) << label.toStdString();
    EXPECT_TRUE(plan.side.contains(plan.luxLegend));
}

// The sheet's settings and title block live in the design data, beside
// whatever else it holds.
TEST(SheetDesignData, RoundTripKeepsOtherKeys)
{
    QJsonObject json = DesignData().json();
    json.insert(QStringLiteral("later"), 7);
    QJsonObject sheet;
    sheet.insert(QStringLiteral("paper"), QStringLiteral("B9")); // not a paper: the default
    sheet.insert(QStringLiteral("margin_note"), QStringLiteral("kept"));
    json.insert(QStringLiteral("sheet"), sheet);
    const DesignData before = DesignData::fromJson(json);
    EXPECT_EQ(SheetOptionsFromDesignData(before).paper, SheetPaper::A3);
    EXPECT_FALSE(SheetOptionsFromDesignData(before).illuminance);

    SheetOptions o;
    o.paper = SheetPaper::A1;
    o.landscape = false;
    o.scale = 0;
    o.extent = SheetExtent::Areas;
    o.grid = true;
    o.legend = false;
    o.schedule = false;
    o.northArrow = true;
    o.northAngleDeg = -30;
    o.illuminance = true;
    o.title.title = QStringLiteral("配置図");
    o.title.revision = QStringLiteral("C");
    const DesignData after = WithSheetOptions(before, o);
    const SheetOptions back = SheetOptionsFromDesignData(after);
    EXPECT_EQ(back.paper, SheetPaper::A1);
    EXPECT_FALSE(back.landscape);
    EXPECT_EQ(back.scale, 0);
    EXPECT_EQ(back.extent, SheetExtent::Areas);
    EXPECT_TRUE(back.grid);
    EXPECT_FALSE(back.legend);
    EXPECT_FALSE(back.schedule);
    EXPECT_TRUE(back.scaleBar);
    EXPECT_TRUE(back.northArrow);
    EXPECT_EQ(back.northAngleDeg, -30);
    EXPECT_TRUE(back.illuminance);
    EXPECT_EQ(back.title.title, QStringLiteral("配置図"));
    EXPECT_EQ(back.title.revision, QStringLiteral("C"));
    EXPECT_EQ(after.json().value(QStringLiteral("later")).toInt(), 7);
    EXPECT_EQ(after.json().value(QStringLiteral("sheet")).toObject().value(QStringLiteral("margin_note")).toString(),
              QStringLiteral("kept"));
    EXPECT_EQ(after.titleBlock().title, QStringLiteral("配置図"));
    EXPECT_EQ(after.sheet().paper, QStringLiteral("A1"));
}

// A text map in the range forms: radicals become ideographs, the tab a
// space, and every object after the map moves in the cross-reference table.
TEST(PdfTextMaps, RangesAreMendedAndOffsetsMoved)
{
    const QByteArray cmap = "/CIDInit /ProcSet findresource begin\nbegincmap\n"
                            "2 beginbfrange\n<0001> <0003> <2F00>\n<0004> <0005> [<0009> <0041>]\nendbfrange\n"
                            "1 beginbfchar\n<0006> <2F42>\nendbfchar\nendcmap\n";
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    offsets.push_back(pdf.size());
    pdf += "1 0 obj\n<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream\nendobj\n";
    offsets.push_back(pdf.size());
    pdf += "2 0 obj\n(after)\nendobj\n";
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 3\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 3 >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    ASSERT_EQ(pdf[xref - 1], '\n'); // the table follows a line break, as Qt writes it

    const QByteArray out = MendPdfTextMaps(pdf);
    ASSERT_NE(out, pdf);
    for (const char* entry : {"<0001> <4E00>", "<0002> <4E28>", "<0003> <4E36>", "<0004> <0020>", "<0005> <0041>",
                              "<0006> <6587>"})
        EXPECT_TRUE(out.contains(entry)) << entry;
    EXPECT_FALSE(out.contains("2F"));
    // The stream's length, the second object's entry and startxref follow the new bytes.
    const qsizetype streamAt = out.indexOf("stream\n") + 7;
    const qsizetype streamEnd = out.indexOf("\nendstream");
    EXPECT_TRUE(out.contains("/Length " + QByteArray::number(streamEnd - streamAt) + " >>"));
    const qsizetype second = out.indexOf("2 0 obj");
    EXPECT_TRUE(out.contains(QByteArray::number(second).rightJustified(10, '0') + " 00000 n \n"));
    EXPECT_TRUE(out.contains("startxref\n" + QByteArray::number(out.indexOf("xref\n0 3")) + "\n"));
    // Nothing to mend: the same bytes.
    EXPECT_EQ(MendPdfTextMaps(out), out);
}
