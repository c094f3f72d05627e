// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/plan_sheet.h"

#include "drawing/area_geometry.h"
#include "drawing/object_draw.h"
#include "drawing/pdf_text_map.h"
#include "drawing/symbol_shape.h"
#include "drawing/view_paint.h"
#include "model/design_data.h"
#include "model/document.h"
#include "model/symbol_types.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

// Millimetres on the paper.
constexpr double kFrameLeft = 20;   // the binding margin
constexpr double kFrameMargin = 10; // the other three sides
constexpr double kTitleBlockWidth = 180;
constexpr double kTitleRows[] = {8, 12, 8};
constexpr double kPad = 4;          // inside the plan's frame
constexpr double kStripHeight = 16; // the scale bar and the north arrow
constexpr double kHeading = 8;      // a part's heading
constexpr double kLegendHeader = 4;
constexpr double kLegendRow = 7;
constexpr double kRow = 5; // a schedule row
constexpr double kColumnWidth = 62;
constexpr double kColumnGap = 6;
constexpr double kPartGap = 4;
constexpr double kLuxRow = 4.5;        // a band of the illuminance legend
constexpr double kLuxLegendWidth = 48; // in the plan's corner, without a side column
constexpr double kIsoluxWidth = 0.18;
// The bands are an image, cut to the area's outline by a vector clip and
// edged by the isolux lines, which are vector: their limits lie along those
// lines, so 0.2 mm pixels (127 dpi) on paper read as smooth bands, where
// vector bands would need polygons per band and area for no visible gain.
// At most 4 million pixels per area and 16 million per sheet (64 MB while
// the page is drawn): beyond, the pixels grow.
constexpr double kLightPixelMm = 0.2;
constexpr double kLightMaxPixels = 4e6;
constexpr double kLightMaxSheetPixels = 16e6;
constexpr int kMaxPages = 200;
constexpr int kMaxTextLength = 200;

QString Tr(const char* text) { return QCoreApplication::translate("PlanSheet", text); }

double TitleBlockHeight()
{
    double h = 0;
    for (double r : kTitleRows)
        h += r;
    return h;
}

QPageSize::PageSizeId PageSizeId(SheetPaper paper)
{
    switch (paper) {
    case SheetPaper::A4: return QPageSize::A4;
    case SheetPaper::A3: return QPageSize::A3;
    case SheetPaper::A2: return QPageSize::A2;
    case SheetPaper::A1: return QPageSize::A1;
    case SheetPaper::A0: return QPageSize::A0;
    }
    return QPageSize::A3;
}

bool IsBlankOrControl(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    // Line and paragraph separators, and the marks that reorder or hide text.
    return c == 0x2028 || c == 0x2029 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// The bounding box of the areas in layout units, null when there is none.
QRect AreasBox(const CHalvoEditorDoc& doc)
{
    QRect box;
    for (const auto& obj : doc.objects) {
        if (!IsAreaKind(obj->kind))
            continue;
        const QRect b = ObjectBounds(*obj, 100.0);
        if (!b.isNull())
            box = box.isNull() ? b : box.united(b);
    }
    return box;
}

std::vector<SheetLegendEntry> LegendEntries(const CHalvoEditorDoc& doc, const FixtureSchedule& schedule)
{
    std::vector<SheetLegendEntry> entries;
    for (const TypeCount& t : schedule.totals) {
        if (t.type < 0 || t.type >= kSymbolTypeCount)
            continue;
        SheetLegendEntry e;
        e.type = t.type;
        e.text = ShownTypeText(t);
        e.count = t.count;
        for (const CItem_Symbol& s : doc.symbols) {
            if (s.type == t.type) {
                e.colour = s.colour;
                break;
            }
        }
        entries.push_back(e);
    }
    return entries;
}

// ---- painting ---------------------------------------------------------------

class PagePainter {
public:
    PagePainter(QPainter& p, double dotsPerMm) : m_p(p), m_dpm(dotsPerMm) {}

    double D(double mm) const { return mm * m_dpm; }
    QPointF D(QPointF mm) const { return mm * m_dpm; }
    QRectF D(const QRectF& mm) const { return QRectF(mm.topLeft() * m_dpm, mm.size() * m_dpm); }

    // A font whose em is mm high on the paper.
    QFont Font(double mm, bool bold = false) const
    {
        QFont f;
        f.setFamilies(SheetFontFamilies());
        f.setPointSizeF(mm * 72.0 / 25.4);
        f.setBold(bold);
        f.setKerning(false);
        return f;
    }

    void Line(double widthMm) { m_p.setPen(QPen(Qt::black, D(widthMm), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)); }

    // Text in a box, elided at the right when it does not fit.
    void Text(const QRectF& mm, const QString& text, double fontMm, Qt::Alignment align, bool bold = false)
    {
        const QFont f = Font(fontMm, bold);
        m_p.setFont(f);
        m_p.setPen(Qt::black);
        const QRectF r = D(mm);
        const QFontMetricsF fm(f, m_p.device());
        const QString shown = fm.elidedText(text, Qt::ElideRight, r.width());
        m_p.drawText(r, int(align | Qt::TextSingleLine), shown);
    }

    QPainter& painter() { return m_p; }

private:
    QPainter& m_p;
    double m_dpm;
};

QString ScaleText(const SheetPlan& plan) { return QStringLiteral("1:%1").arg(std::llround(plan.denominator)); }

QString MetresText(double m) { return QString::number(m, 'g', 6) + QStringLiteral(" m"); }

void PaintTitleBlock(PagePainter& pp, const SheetOptions& options, const SheetPlan& plan, int page)
{
    const SheetTitle& t = options.title;
    QString sheet = SheetText(t.sheet);
    if (plan.pageCount > 1)
        sheet = (sheet.isEmpty() ? QString() : sheet + u' ') + QStringLiteral("%1/%2").arg(page + 1).arg(plan.pageCount);
    struct Cell {
        const char* label;
        QString value;
        double width; // share of the row
    };
    const std::vector<std::vector<Cell>> rows = {
        {{QT_TRANSLATE_NOOP("PlanSheet", "所有者"), SheetText(t.owner), 0.5}, {QT_TRANSLATE_NOOP("PlanSheet", "文書種類"), SheetText(t.documentType), 0.3}, {QT_TRANSLATE_NOOP("PlanSheet", "尺度"), ScaleText(plan), 0.2}},
        {{QT_TRANSLATE_NOOP("PlanSheet", "表題"), SheetText(t.title), 0.6}, {QT_TRANSLATE_NOOP("PlanSheet", "図面番号"), SheetText(t.drawingNumber), 0.4}},
        {{QT_TRANSLATE_NOOP("PlanSheet", "作成者"), SheetText(t.creator), 0.22},
         {QT_TRANSLATE_NOOP("PlanSheet", "承認者"), SheetText(t.approver), 0.22},
         {QT_TRANSLATE_NOOP("PlanSheet", "発行日"), SheetText(t.dateOfIssue), 0.2},
         {QT_TRANSLATE_NOOP("PlanSheet", "改訂"), SheetText(t.revision), 0.12},
         {QT_TRANSLATE_NOOP("PlanSheet", "シート"), sheet, 0.12},
         {QT_TRANSLATE_NOOP("PlanSheet", "用紙"), SheetPaperName(options.paper), 0.12}},
    };
    const QRectF& box = plan.titleBlock;
    QPainter& p = pp.painter();
    p.setBrush(Qt::NoBrush);
    double y = box.top();
    for (size_t r = 0; r < rows.size(); ++r) {
        const double h = kTitleRows[r];
        double x = box.left();
        for (const Cell& c : rows[r]) {
            const double w = c.width * box.width();
            const QRectF cell(x, y, w, h);
            pp.Line(0.25);
            p.drawRect(pp.D(cell));
            pp.Text(QRectF(x + 1, y + 0.6, w - 2, 2.4), Tr(c.label), 1.8, Qt::AlignLeft | Qt::AlignTop);
            const bool title = r == 1 && c.width > 0.5;
            pp.Text(QRectF(x + 1.5, y + 3, w - 3, h - 3.4), c.value, title ? 4.5 : 2.8, Qt::AlignLeft | Qt::AlignVCenter,
                    title);
            x += w;
        }
        y += h;
    }
    pp.Line(0.5);
    p.drawRect(pp.D(box));
}

// The false-colour pictures in layout units: each area's bands cut to its
// outline, then the isolux lines lineWidth units wide.
void PaintLightPictures(QPainter& p, const std::vector<SheetLightPicture>& pictures, double lineWidth)
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const SheetLightPicture& lp : pictures) {
        if (lp.picture.image.isNull())
            continue;
        p.save();
        p.setClipPath(lp.outline, Qt::IntersectClip);
        p.drawImage(lp.picture.box, lp.picture.image);
        p.restore();
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(40, 40, 40, 200), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const SheetLightPicture& lp : pictures) {
        if (!lp.picture.isolux.empty())
            p.drawLines(lp.picture.isolux.data(), int(lp.picture.isolux.size()));
    }
    p.restore();
}

void PaintPlan(QPainter& p, const CHalvoEditorDoc& doc, const SheetOptions& options, const SheetPlan& plan, double dpm)
{
    if (plan.extent.isEmpty())
        return;
    p.save();
    // A floor plan is lines on a plain ground: stored without loss it stays
    // sharp, and flat colours compress better that way than as JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.setClipRect(QRectF(plan.plan.topLeft() * dpm, plan.plan.size() * dpm), Qt::IntersectClip);
    p.translate(plan.planOrigin * dpm);
    p.scale(plan.mmPerUnit * dpm, plan.mmPerUnit * dpm);
    p.translate(-plan.extent.topLeft());
    ViewPaintOptions paint;
    paint.grid = options.grid;
    paint.background = options.background;
    paint.snapMarks = false;
    paint.plainAreas = true;
    if (!plan.lightPictures.empty()) {
        paint.underSymbols = [&](QPainter& painter, const QRect&) {
            PaintLightPictures(painter, plan.lightPictures, kIsoluxWidth / plan.mmPerUnit);
        };
    }
    PaintLayoutAtFullSize(p, doc, plan.extent, paint);
    p.restore();
}

void PaintScaleBar(PagePainter& pp, const SheetPlan& plan)
{
    if (plan.scaleBar.isEmpty())
        return;
    QPainter& p = pp.painter();
    const QRectF& bar = plan.scaleBar;
    const int n = std::max(1, plan.scaleBarDivisions);
    const double step = bar.width() / n;
    pp.Line(0.2);
    for (int i = 0; i < n; ++i) {
        p.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
        p.drawRect(pp.D(QRectF(bar.left() + i * step, bar.top(), step, bar.height())));
    }
    p.setBrush(Qt::NoBrush);
    const double labelTop = bar.top() - 3.6;
    pp.Text(QRectF(bar.left() - 10, labelTop, 20, 3), QStringLiteral("0"), 2.2, Qt::AlignHCenter | Qt::AlignBottom);
    if (n % 2 == 0 && n > 2)
        pp.Text(QRectF(bar.center().x() - 15, labelTop, 30, 3), QString::number(plan.scaleBarMetres / 2, 'g', 6), 2.2,
                Qt::AlignHCenter | Qt::AlignBottom);
    pp.Text(QRectF(bar.right() - 15, labelTop, 30, 3), MetresText(plan.scaleBarMetres), 2.2,
            Qt::AlignHCenter | Qt::AlignBottom);
    pp.Text(QRectF(bar.right() + 6, bar.top() - 2, 40, bar.height() + 4), ScaleText(plan), 3.2,
            Qt::AlignLeft | Qt::AlignVCenter, true);
}

void PaintNorthArrow(PagePainter& pp, const SheetOptions& options, const SheetPlan& plan)
{
    if (plan.northArrow.isEmpty())
        return;
    QPainter& p = pp.painter();
    const QRectF& box = plan.northArrow;
    const double r = std::min(box.width(), box.height()) / 2 - 1.2;
    p.save();
    p.translate(pp.D(box.center()));
    pp.Line(0.25);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), pp.D(r), pp.D(r));
    p.rotate(std::isfinite(options.northAngleDeg) ? options.northAngleDeg : 0.0);
    const QPolygonF left({pp.D(QPointF(0, -r)), pp.D(QPointF(-r * 0.45, r * 0.7)), pp.D(QPointF(0, r * 0.35))});
    const QPolygonF right({pp.D(QPointF(0, -r)), pp.D(QPointF(r * 0.45, r * 0.7)), pp.D(QPointF(0, r * 0.35))});
    p.setBrush(Qt::black);
    p.drawPolygon(left);
    p.setBrush(Qt::white);
    p.drawPolygon(right);
    p.setBrush(Qt::NoBrush);
    // The letter stays upright beyond the tip.
    const QPointF tip = p.transform().map(pp.D(QPointF(0, -r - 2.2)));
    p.restore();
    const QPointF at = tip / (pp.D(1.0));
    pp.Text(QRectF(at.x() - 3, at.y() - 1.8, 6, 3.6), QStringLiteral("N"), 2.8, Qt::AlignCenter, true);
}

void PaintLegendPicture(PagePainter& pp, const SheetLegendEntry& e, const QRectF& box)
{
    CItem_Symbol s;
    s.type = e.type;
    s.colour = e.colour;
    constexpr int kBase = 100; // units per metre for the picture
    const std::optional<SymbolShape> shape = ShapeOf(s, kBase, 100.0);
    if (!shape)
        return;
    const double w = std::max(1, shape->box.right - shape->box.left);
    const double h = std::max(1, shape->box.bottom - shape->box.top);
    const double mmPerUnit = std::min(box.width() / w, box.height() / h);
    QPainter& p = pp.painter();
    p.save();
    p.translate(pp.D(box.center()));
    p.scale(pp.D(mmPerUnit), pp.D(mmPerUnit));
    p.translate(-(shape->box.left + shape->box.right) / 2.0, -(shape->box.top + shape->box.bottom) / 2.0);
    const int pen = std::max(1, int(std::lround(0.2 / mmPerUnit)));
    SymbolPainter draw(p, pen);
    draw.Draw(*shape, e.colour, false);
    p.restore();
}

void PaintLegend(PagePainter& pp, const SheetPlan& plan)
{
    if (plan.legend.isEmpty())
        return;
    const QRectF& r = plan.legend;
    pp.Text(QRectF(r.left(), r.top(), r.width(), kHeading - 2), QCoreApplication::translate("PlanSheet", "凡例"), 3.5, Qt::AlignLeft | Qt::AlignVCenter, true);
    double y = r.top() + kHeading;
    const double x = r.left();
    const double countW = 14;
    pp.Text(QRectF(x, y, 18, kLegendHeader), QCoreApplication::translate("PlanSheet", "記号"), 1.8, Qt::AlignHCenter | Qt::AlignVCenter);
    pp.Text(QRectF(x + 18, y, 8, kLegendHeader), QCoreApplication::translate("PlanSheet", "番号"), 1.8, Qt::AlignHCenter | Qt::AlignVCenter);
    pp.Text(QRectF(x + 27, y, r.width() - 27 - countW, kLegendHeader), QCoreApplication::translate("PlanSheet", "種類"), 1.8, Qt::AlignLeft | Qt::AlignVCenter);
    pp.Text(QRectF(r.right() - countW, y, countW, kLegendHeader), QCoreApplication::translate("PlanSheet", "数量"), 1.8, Qt::AlignRight | Qt::AlignVCenter);
    y += kLegendHeader;
    pp.Line(0.18);
    pp.painter().drawLine(pp.D(QPointF(x, y)), pp.D(QPointF(r.right(), y)));
    if (plan.legendEntries.empty()) {
        pp.Text(QRectF(x + 2, y, r.width() - 2, kLegendRow), QCoreApplication::translate("PlanSheet", "シンボルはありません"), 2.4,
                Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    for (const SheetLegendEntry& e : plan.legendEntries) {
        PaintLegendPicture(pp, e, QRectF(x + 1, y + 1, 16, kLegendRow - 2));
        pp.Text(QRectF(x + 18, y, 8, kLegendRow), QString::number(e.type), 2.4, Qt::AlignHCenter | Qt::AlignVCenter);
        pp.Text(QRectF(x + 27, y, r.width() - 27 - countW, kLegendRow), e.text, 2.4, Qt::AlignLeft | Qt::AlignVCenter);
        pp.Text(QRectF(r.right() - countW, y, countW, kLegendRow), QString::number(e.count), 2.4,
                Qt::AlignRight | Qt::AlignVCenter);
        y += kLegendRow;
    }
}

// The bands' legend: "照度 (直接光のみ)", then a swatch in the band's own
// colour and its range per band, the brightest first.
void PaintLuxLegendOnSheet(PagePainter& pp, const SheetPlan& plan)
{
    if (plan.luxLegend.isEmpty())
        return;
    const QRectF& r = plan.luxLegend;
    QPainter& p = pp.painter();
    if (plan.side.isEmpty() || !plan.side.contains(r)) {
        // In the plan's corner: on a white ground with a frame.
        pp.Line(0.18);
        p.setBrush(Qt::white);
        p.drawRect(pp.D(r));
        p.setBrush(Qt::NoBrush);
    }
    const double inset = plan.side.contains(r) ? 0 : 2;
    const QRectF in = r.adjusted(inset, 0, -inset, 0);
    pp.Text(QRectF(in.left(), in.top(), in.width(), kHeading - 2), LuxLegendTitle(), 3.5,
            Qt::AlignLeft | Qt::AlignVCenter, true);
    const QStringList labels = LuxBandLabels(plan.lightBands);
    const std::size_t n = plan.lightBands.colours.size();
    double y = in.top() + kHeading;
    for (qsizetype row = 0; row < labels.size(); ++row) {
        const QRectF swatch(in.left() + 1, y + 0.6, 8, kLuxRow - 1.2);
        p.setPen(Qt::NoPen);
        p.fillRect(pp.D(swatch), Qt::white);
        p.fillRect(pp.D(swatch), QColor::fromRgba(plan.lightBands.colours[n - 1 - std::size_t(row)]));
        pp.Line(0.12);
        p.drawRect(pp.D(swatch));
        pp.Text(QRectF(in.left() + 12, y, in.width() - 12, kLuxRow), labels[row], 2.4, Qt::AlignLeft | Qt::AlignVCenter);
        y += kLuxRow;
    }
}

void PaintScheduleColumn(PagePainter& pp, const SheetPlan& plan, const SheetScheduleColumn& c, bool last)
{
    const QRectF& r = c.rect;
    const QString heading = c.first == 0 ? QCoreApplication::translate("PlanSheet", "器具表") : QCoreApplication::translate("PlanSheet", "器具表 (続き)");
    pp.Text(QRectF(r.left(), r.top(), r.width(), kHeading - 2), heading, 3.5, Qt::AlignLeft | Qt::AlignVCenter, true);
    double y = r.top() + kHeading;
    const double countW = 16;
    QPainter& p = pp.painter();
    for (int i = c.first; i < c.first + c.count; ++i) {
        const SheetScheduleRow& row = plan.scheduleRows[size_t(i)];
        const bool group = row.kind == SheetScheduleRow::Area || row.kind == SheetScheduleRow::Totals;
        const QString count = QString::number(row.count);
        if (group) {
            if (i != c.first) {
                pp.Line(0.18);
                p.drawLine(pp.D(QPointF(r.left(), y)), pp.D(QPointF(r.right(), y)));
            }
            pp.Text(QRectF(r.left(), y, r.width() - countW, kRow), SheetText(row.text), 2.5, Qt::AlignLeft | Qt::AlignVCenter,
                    true);
            pp.Text(QRectF(r.right() - countW, y, countW, kRow), count, 2.5, Qt::AlignRight | Qt::AlignVCenter, true);
        } else {
            pp.Text(QRectF(r.left() + 2, y, 6, kRow), QString::number(row.type), 2.3, Qt::AlignRight | Qt::AlignVCenter);
            pp.Text(QRectF(r.left() + 10, y, r.width() - 10 - countW, kRow), row.text, 2.3, Qt::AlignLeft | Qt::AlignVCenter);
            pp.Text(QRectF(r.right() - countW, y, countW, kRow), count, 2.3, Qt::AlignRight | Qt::AlignVCenter);
        }
        y += kRow;
    }
    const int shown = c.first + c.count;
    if (last && shown < int(plan.scheduleRows.size())) {
        pp.Text(QRectF(r.left(), y, r.width(), kRow),
                QCoreApplication::translate("PlanSheet", "ほか %1 行は省略しました").arg(int(plan.scheduleRows.size()) - shown), 2.3,
                Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace

std::optional<SheetPaper> SheetPaperFromName(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    for (SheetPaper p : {SheetPaper::A4, SheetPaper::A3, SheetPaper::A2, SheetPaper::A1, SheetPaper::A0})
        if (n == SheetPaperName(p))
            return p;
    return std::nullopt;
}

QString SheetPaperName(SheetPaper paper)
{
    switch (paper) {
    case SheetPaper::A4: return QStringLiteral("A4");
    case SheetPaper::A3: return QStringLiteral("A3");
    case SheetPaper::A2: return QStringLiteral("A2");
    case SheetPaper::A1: return QStringLiteral("A1");
    case SheetPaper::A0: return QStringLiteral("A0");
    }
    return QStringLiteral("A3");
}

QSizeF SheetPaperSizeMm(SheetPaper paper, bool landscape)
{
    const QSizeF portrait = QPageSize(PageSizeId(paper)).size(QPageSize::Millimeter);
    return landscape ? portrait.transposed() : portrait;
}

namespace {

// What the sheet shows, beside the typed settings of "sheet".
struct ShowKey {
    const char* key;
    bool SheetOptions::*flag;
};
constexpr ShowKey kShowKeys[] = {{"background", &SheetOptions::background},
                                 {"title_block", &SheetOptions::titleBlock},
                                 {"scale_bar", &SheetOptions::scaleBar},
                                 {"legend", &SheetOptions::legend},
                                 {"schedule", &SheetOptions::schedule}};
// Off unless asked for: the false-colour plan.
constexpr char kIlluminanceKey[] = "illuminance";

} // namespace

SheetOptions SheetOptionsFromDesignData(const DesignData& data)
{
    SheetOptions o;
    const SheetSettings s = data.sheet();
    o.paper = SheetPaperFromName(s.paper).value_or(SheetPaper::A3);
    o.landscape = s.landscape;
    o.scale = s.scale >= 0 && s.scale <= 100000 ? s.scale : 100;
    o.extent = s.extent == u"areas" ? SheetExtent::Areas : SheetExtent::Layout;
    o.grid = s.grid;
    const QJsonObject sheet = data.json().value(QStringLiteral("sheet")).toObject();
    for (const ShowKey& k : kShowKeys)
        o.*k.flag = sheet.value(QLatin1String(k.key)).toBool(true);
    o.illuminance = sheet.value(QLatin1String(kIlluminanceKey)).toBool(false);
    const TitleBlock t = data.titleBlock();
    o.title = {t.owner, t.drawingNumber, t.dateOfIssue, t.sheet, t.title, t.approver, t.creator, t.documentType, t.revision};
    o.northArrow = t.northArrow;
    o.northAngleDeg = std::isfinite(t.northAngleDeg) ? t.northAngleDeg : 0.0;
    return o;
}

DesignData WithSheetOptions(const DesignData& data, const SheetOptions& o)
{
    DesignData out = data;
    SheetSettings s = out.sheet();
    s.paper = SheetPaperName(o.paper);
    s.landscape = o.landscape;
    s.scale = o.scale;
    s.extent = o.extent == SheetExtent::Areas ? QStringLiteral("areas") : QStringLiteral("layout");
    s.grid = o.grid;
    out.setSheet(s);
    TitleBlock t = out.titleBlock();
    const SheetTitle& f = o.title;
    t.owner = f.owner;
    t.drawingNumber = f.drawingNumber;
    t.dateOfIssue = f.dateOfIssue;
    t.sheet = f.sheet;
    t.title = f.title;
    t.approver = f.approver;
    t.creator = f.creator;
    t.documentType = f.documentType;
    t.revision = f.revision;
    t.northArrow = o.northArrow;
    t.northAngleDeg = o.northAngleDeg;
    out.setTitleBlock(t);
    QJsonObject json = out.json();
    QJsonObject sheet = json.value(QStringLiteral("sheet")).toObject();
    for (const ShowKey& k : kShowKeys)
        sheet.insert(QLatin1String(k.key), o.*k.flag);
    sheet.insert(QLatin1String(kIlluminanceKey), o.illuminance);
    json.insert(QStringLiteral("sheet"), sheet);
    return DesignData::fromJson(json);
}

QString SheetText(const QString& text)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), kMaxTextLength));
    bool space = false;
    for (qsizetype i = 0; i < text.size() && out.size() < kMaxTextLength; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        if (IsBlankOrControl(c) || c == u' ') {
            space = !out.isEmpty();
            continue;
        }
        if (space)
            out += u' ';
        space = false;
        if (QChar::requiresSurrogates(c)) {
            if (out.size() + 2 > kMaxTextLength)
                break;
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
    }
    return out;
}

std::vector<SheetScheduleRow> SheetScheduleRows(const FixtureSchedule& schedule)
{
    std::vector<SheetScheduleRow> rows;
    for (const ScheduleArea& a : schedule.areas) {
        rows.push_back({SheetScheduleRow::Area, ShownAreaName(a), -1, a.total});
        for (const TypeCount& t : a.types)
            rows.push_back({SheetScheduleRow::Type, ShownTypeText(t), t.type, t.count});
    }
    rows.push_back({SheetScheduleRow::Totals, QCoreApplication::translate("PlanSheet", "合計"), -1, schedule.symbolCount});
    for (const TypeCount& t : schedule.totals)
        rows.push_back({SheetScheduleRow::Total, ShownTypeText(t), t.type, t.count});
    return rows;
}

double ScaleBarMetres(double denominator, double maxMm)
{
    double best = 0;
    for (int k = -3; k <= 6; ++k) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double metres = m * std::pow(10.0, k);
            if (metres * 1000.0 / denominator <= maxMm)
                best = metres;
        }
    }
    return best;
}

QStringList SheetFontFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic"),
            QStringLiteral("Source Han Sans JP")};
}

std::shared_ptr<const SheetLight> SheetLightFrom(std::vector<AreaIlluminance> areas, const LuxBands& bands)
{
    if (areas.empty() || bands.colours.empty())
        return nullptr;
    auto light = std::make_shared<SheetLight>();
    light->areas = std::move(areas);
    light->bands = bands;
    return light;
}

std::shared_ptr<const SheetLight> SheetLightOf(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings)
{
    if (std::none_of(settings.photometry.begin(), settings.photometry.end(), [](const auto& p) { return bool(p); }))
        return nullptr;
    std::vector<AreaIlluminance> areas = ComputeAreaIlluminance(doc, settings, true);
    const LuxBands bands = LuxBandsFor(MaxLuxOf(areas));
    return SheetLightFrom(std::move(areas), bands);
}

namespace {

// The pictures of the areas the plan shows, at the sheet's scale.
std::vector<SheetLightPicture> LightPictures(const CHalvoEditorDoc& doc, const SheetLight& light, const SheetPlan& plan)
{
    struct Shown {
        const AreaIlluminance* area;
        const CDrawObj* obj;
        CAreaShape shape;
    };
    std::vector<Shown> shown;
    for (const AreaIlluminance& a : light.areas) {
        if (a.objectIndex < 0 || std::size_t(a.objectIndex) >= doc.objects.size() || a.raster.nx <= 0)
            continue;
        const CDrawObj& obj = *doc.objects[std::size_t(a.objectIndex)];
        std::optional<CAreaShape> shape = CAreaShape::Of(obj);
        const LuxRaster& r = a.raster;
        if (shape && QRectF(r.left, r.top, r.nx * r.cell, r.ny * r.cell).intersects(QRectF(plan.extent)))
            shown.push_back({&a, &obj, std::move(*shape)});
    }
    const double maxPixels = std::min(kLightMaxPixels, kLightMaxSheetPixels / double(std::max<std::size_t>(1, shown.size())));
    std::vector<SheetLightPicture> out;
    for (const Shown& s : shown) {
        const int sub = int(std::clamp(std::ceil(s.area->raster.cell * plan.mmPerUnit / kLightPixelMm), 1.0, 64.0));
        out.push_back({MakeAreaPicture(*s.area, s.shape, light.bands, sub, maxPixels), AreaFillPath(*s.obj, 100.0)});
    }
    return out;
}

} // namespace

SheetPlan PlanSheet(const CHalvoEditorDoc& doc, const SheetOptions& options)
{
    SheetPlan plan;
    plan.paper = SheetPaperSizeMm(options.paper, options.landscape);
    plan.frame = QRectF(kFrameLeft, kFrameMargin, plan.paper.width() - kFrameLeft - kFrameMargin,
                        plan.paper.height() - 2 * kFrameMargin);
    const QRectF& frame = plan.frame;

    double contentBottom = frame.bottom();
    if (options.titleBlock) {
        const double w = std::min(kTitleBlockWidth, frame.width());
        const double h = TitleBlockHeight();
        plan.titleBlock = QRectF(frame.right() - w, frame.bottom() - h, w, h);
        contentBottom = plan.titleBlock.top();
    }

    const FixtureSchedule schedule = BuildFixtureSchedule(doc);
    if (options.legend)
        plan.legendEntries = LegendEntries(doc, schedule);
    if (options.schedule)
        plan.scheduleRows = SheetScheduleRows(schedule);

    double planRight = frame.right();
    if (options.legend || options.schedule) {
        const double w = std::clamp(frame.width() * 0.3, 70.0, 110.0);
        plan.side = QRectF(frame.right() - w, frame.top(), w, contentBottom - frame.top()).adjusted(kPad, kPad, -kPad, -kPad);
        planRight = frame.right() - w;
    }
    const QRectF column(frame.left(), frame.top(), planRight - frame.left(), contentBottom - frame.top());
    QRectF planBox = column.adjusted(kPad, kPad, -kPad, -kPad);
    if (options.scaleBar || options.northArrow) {
        const QRectF strip(column.left(), column.bottom() - kStripHeight, column.width(), kStripHeight);
        planBox.setBottom(strip.top());
        if (options.northArrow)
            plan.northArrow = QRectF(strip.right() - kPad - 14, strip.top() + 1, 14, 14);
    }
    plan.plan = planBox;

    // The part of the layout shown and the scale.
    const QSize size = LayoutFullSize(doc);
    plan.extent = QRect(0, 0, size.width(), size.height());
    const int upm = std::max(1, doc.unitsPerMetre);
    if (options.extent == SheetExtent::Areas) {
        const QRect areas = AreasBox(doc);
        if (!areas.isNull()) {
            const int margin = std::max(1, upm / 2);
            plan.extent = areas.adjusted(-margin, -margin, margin, margin);
        }
    }
    const QRect& e = plan.extent;
    if (options.scale > 0) {
        plan.denominator = options.scale;
    } else if (!e.isEmpty() && planBox.width() > 0 && planBox.height() > 0) {
        const double n = std::max(double(e.width()) * 1000.0 / (upm * planBox.width()),
                                  double(e.height()) * 1000.0 / (upm * planBox.height()));
        // Rounded up to a whole 1:N, so that the label is exact and it still fits.
        plan.denominator = std::max(1.0, std::ceil(n - 1e-9));
    }
    plan.mmPerUnit = 1000.0 / (plan.denominator * upm);
    const QSizeF shown(e.width() * plan.mmPerUnit, e.height() * plan.mmPerUnit);
    plan.planFits = shown.width() <= planBox.width() + 1e-6 && shown.height() <= planBox.height() + 1e-6;
    plan.planOrigin = planBox.center() - QPointF(shown.width() / 2, shown.height() / 2);

    if (options.scaleBar) {
        const double maxMm = std::clamp(column.width() * 0.4, 20.0, 120.0);
        plan.scaleBarMetres = ScaleBarMetres(plan.denominator, maxMm);
        if (plan.scaleBarMetres > 0) {
            const double lead = plan.scaleBarMetres / std::pow(10.0, std::floor(std::log10(plan.scaleBarMetres) + 1e-9));
            plan.scaleBarDivisions = lead < 1.5 ? 5 : (lead < 3 ? 4 : 5);
            const double len = plan.scaleBarMetres * 1000.0 / plan.denominator;
            plan.scaleBar = QRectF(column.left() + kPad + 4, column.bottom() - kStripHeight + 7, len, 2.5);
        }
    }

    // The side column: the legend, then the schedule's first rows.
    double sideTop = plan.side.top();
    if (options.legend) {
        const double rows = double(std::max<size_t>(1, plan.legendEntries.size()));
        const double h = std::min(kHeading + kLegendHeader + rows * kLegendRow, plan.side.height());
        plan.legend = QRectF(plan.side.left(), sideTop, plan.side.width(), h);
        sideTop += h + kPartGap;
    }
    if (options.illuminance && options.light)
        plan.lightPictures = LightPictures(doc, *options.light, plan);
    if (!plan.lightPictures.empty()) {
        plan.lightBands = options.light->bands;
        const double h = kHeading + double(plan.lightBands.colours.size()) * kLuxRow + 1;
        if (!plan.side.isEmpty() && plan.side.bottom() - sideTop >= h) {
            plan.luxLegend = QRectF(plan.side.left(), sideTop, plan.side.width(), h);
            sideTop += h + kPartGap;
        } else {
            // No room beside the plan: in its top-left corner.
            plan.luxLegend = QRectF(plan.plan.left() + 2, plan.plan.top() + 2,
                                    std::min(kLuxLegendWidth, plan.plan.width() - 4), h);
        }
    }
    const int total = int(plan.scheduleRows.size());
    int next = 0;
    auto place = [&](int page, const QRectF& rect) {
        const int capacity = std::max(0, int(std::floor((rect.height() - kHeading) / kRow + 1e-9)));
        // The last row of a column that cannot hold all that remains is kept for
        // the note of rows left out, on the last page allowed.
        int count = std::min(capacity, total - next);
        if (page == kMaxPages - 1 && next + count < total)
            count = std::max(0, count - 1);
        // An area's heading does not end a column: it goes on with its rows.
        const auto kind = [&](int i) { return plan.scheduleRows[size_t(i)].kind; };
        if (count > 1 && next + count < total &&
            (kind(next + count - 1) == SheetScheduleRow::Area || kind(next + count - 1) == SheetScheduleRow::Totals))
            --count;
        if (count <= 0 && next < total && page == 0)
            return; // no room on the first page: the rows start on the next
        plan.scheduleColumns.push_back({page, rect, next, std::max(0, count)});
        next += std::max(0, count);
    };
    if (options.schedule && plan.side.bottom() - sideTop >= kHeading + kRow)
        place(0, QRectF(plan.side.left(), sideTop, plan.side.width(), plan.side.bottom() - sideTop));
    int page = 1;
    const QRectF more = QRectF(frame.left(), frame.top(), frame.width(), contentBottom - frame.top())
                            .adjusted(kPad + 2, kPad + 2, -kPad - 2, -kPad - 2);
    const int columns = std::max(1, int(std::floor((more.width() + kColumnGap) / (kColumnWidth + kColumnGap))));
    const double columnWidth = (more.width() - (columns - 1) * kColumnGap) / columns;
    while (options.schedule && next < total && page < kMaxPages && more.height() >= kHeading + kRow) {
        for (int c = 0; c < columns && next < total; ++c)
            place(page, QRectF(more.left() + c * (columnWidth + kColumnGap), more.top(), columnWidth, more.height()));
        ++page;
    }
    plan.pageCount = plan.scheduleColumns.empty() ? 1 : std::max(1, plan.scheduleColumns.back().page + 1);
    return plan;
}

void PaintSheetPage(QPainter& painter, const CHalvoEditorDoc& doc, const SheetOptions& options, const SheetPlan& plan,
                    int page, double dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PagePainter pp(painter, dotsPerMm);
    painter.fillRect(pp.D(QRectF(QPointF(0, 0), plan.paper)), Qt::white);

    if (page == 0) {
        PaintPlan(painter, doc, options, plan, dotsPerMm);
        pp.Line(0.35);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pp.D(plan.plan));
        PaintScaleBar(pp, plan);
        PaintNorthArrow(pp, options, plan);
        PaintLegend(pp, plan);
        PaintLuxLegendOnSheet(pp, plan);
        if (!plan.side.isEmpty()) {
            pp.Line(0.35);
            const double x = plan.side.left() - kPad;
            painter.drawLine(pp.D(QPointF(x, plan.frame.top())),
                             pp.D(QPointF(x, plan.titleBlock.isEmpty() ? plan.frame.bottom() : plan.titleBlock.top())));
        }
    }
    for (size_t i = 0; i < plan.scheduleColumns.size(); ++i) {
        const SheetScheduleColumn& c = plan.scheduleColumns[i];
        if (c.page == page)
            PaintScheduleColumn(pp, plan, c, i + 1 == plan.scheduleColumns.size());
    }
    if (!plan.titleBlock.isEmpty())
        PaintTitleBlock(pp, options, plan, page);
    pp.Line(0.7);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(pp.D(plan.frame));
    painter.restore();
}

bool PrintSheet(QPagedPaintDevice& device, const CHalvoEditorDoc& doc, const SheetOptions& options, QString* error)
{
    QPageLayout layout(QPageSize(PageSizeId(options.paper)),
                       options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    const SheetPlan plan = PlanSheet(doc, options);
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QCoreApplication::translate("PlanSheet", "印刷先に描けませんでした。");
        return false;
    }
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int page = 0; page < plan.pageCount; ++page) {
        if (page > 0 && !device.newPage()) {
            if (error)
                *error = QCoreApplication::translate("PlanSheet", "次のページを始められませんでした。");
            painter.end();
            return false;
        }
        PaintSheetPage(painter, doc, options, plan, page, dotsPerMm);
    }
    if (!painter.end()) {
        if (error)
            *error = QCoreApplication::translate("PlanSheet", "印刷を終えられませんでした。");
        return false;
    }
    return true;
}

QByteArray SheetPdf(const CHalvoEditorDoc& doc, const SheetOptions& options, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Halvo Editor"));
        QString title = SheetText(options.title.title);
        if (title.isEmpty() && doc.layout)
            title = SheetText(doc.layout->name);
        writer.setTitle(title);
        if (!PrintSheet(writer, doc, options, error))
            return {};
    }
    buffer.close();
    if (bytes.isEmpty() && error)
        *error = QCoreApplication::translate("PlanSheet", "PDF を作れませんでした。");
    return MendPdfTextMaps(bytes);
}

} // namespace halvo
