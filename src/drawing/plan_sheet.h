// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plan sheet: a layout laid out on paper at a true scale, with the plan
// frame, the title block, a scale bar, a north arrow, the legend of the
// symbol types and the fixture schedule, continued on further pages when it
// is long. Geometry in millimetres on the paper, (0, 0) its top-left corner,
// y downwards. The plan is drawn by the view's own paint code at 100 %, as
// paths, so that a PDF stays sharp however far it is enlarged.
#include "drawing/fixture_schedule.h"
#include "drawing/illuminance_paint.h"

#include <QByteArray>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace halvo {

class CHalvoEditorDoc;
class DesignData;

enum class SheetPaper {
    A4,
    A3,
    A2,
    A1,
    A0
};

// "A4" to "A0" (either case); empty for any other name.
std::optional<SheetPaper> SheetPaperFromName(const QString& name);
QString SheetPaperName(SheetPaper paper);
// ISO 216 sizes: A4 210 x 297 mm up to A0 841 x 1189 mm; landscape turns them.
QSizeF SheetPaperSizeMm(SheetPaper paper, bool landscape);

// The scales a sheet offers, 1:N.
inline constexpr int kSheetScales[] = {20, 50, 100, 200, 500};

// The title block's fields (ISO 7200).
struct SheetTitle {
    QString owner, drawingNumber, dateOfIssue, sheet, title, approver, creator, documentType, revision;
};

// The direct illuminance a sheet can show as a false-colour plan: every
// area's result with its raster, and the bands the picture is painted in.
struct SheetLight {
    std::vector<AreaIlluminance> areas;
    LuxBands bands;
};
// The light of a layout under the settings (rasters computed for the
// picture); null when no symbol type has a photometric file.
std::shared_ptr<const SheetLight> SheetLightOf(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings);
// The light from results already computed with their rasters, in the bands
// they were painted in; null when there are none.
std::shared_ptr<const SheetLight> SheetLightFrom(std::vector<AreaIlluminance> areas, const LuxBands& bands);

enum class SheetExtent {
    Layout, // the whole layout
    Areas,  // the bounding box of its areas, with a margin of half a metre
};

struct SheetOptions {
    SheetPaper paper = SheetPaper::A3;
    bool landscape = true;
    int scale = 100; // 1:scale; 0 fits the extent into the plan frame
    SheetExtent extent = SheetExtent::Layout;
    bool grid = false;
    bool background = true;
    bool titleBlock = true;
    bool scaleBar = true;
    bool legend = true;
    bool schedule = true;
    bool northArrow = false;
    double northAngleDeg = 0; // clockwise from the top of the sheet
    // The false-colour plan of the direct illuminance under the symbols, with
    // its legend. Drawn only when light holds results: the caller computes
    // them (from the layout's photometric files), the sheet only paints them.
    bool illuminance = false;
    std::shared_ptr<const SheetLight> light; // not kept in the design data
    SheetTitle title;
};

// The sheet a layout's design data describes: its title block and its sheet
// settings ("sheet"), whose keys "background", "title_block", "scale_bar",
// "legend" and "schedule" say what to show (each true when missing), and
// "illuminance" whether the false-colour plan is drawn (false when
// missing). Values out of range fall back to the defaults.
SheetOptions SheetOptionsFromDesignData(const DesignData& data);
// The design data with the sheet's title block and settings in it, every
// other key kept.
DesignData WithSheetOptions(const DesignData& data, const SheetOptions& options);

// A field's text as the sheet prints it: line breaks, tabs and other control
// or formatting characters become single spaces, runs of spaces one, lone
// surrogates the replacement character, and the whole at most 200
// characters (the cell elides whatever does not fit).
QString SheetText(const QString& text);

// One row of the fixture schedule on the sheet.
struct SheetScheduleRow {
    enum Kind {
        Area,
        Type,
        Totals,
        Total
    };
    Kind kind = Type;
    QString text;      // the area's name, "合計", or the type's palette text
    int32_t type = -1; // Type and Total rows
    int64_t count = 0;
};

// The rows of a schedule: per area its name and total, then one row per
// type present; then "合計" with the symbol count and one row per type.
std::vector<SheetScheduleRow> SheetScheduleRows(const FixtureSchedule& schedule);

// One symbol type of the legend.
struct SheetLegendEntry {
    int32_t type = 0;
    QString text;
    int64_t count = 0;
    uint32_t colour = 0; // 0x00RRGGBB of the first symbol of the type
};

// Where the rows of the schedule go: a column on one page.
struct SheetScheduleColumn {
    int page = 0;
    QRectF rect;   // the column, heading included
    int first = 0; // the first row it holds
    int count = 0; // how many
};

// One area's false-colour picture on the sheet, made for the sheet's scale,
// and the region it is cut to (layout units).
struct SheetLightPicture {
    AreaPicture picture;
    QPainterPath outline;
};

// Everything a sheet prints, placed: the pages and where each part goes.
struct SheetPlan {
    QSizeF paper; // mm
    QRectF frame; // the drawing frame (ISO 5457: 20 mm at the left, 10 mm elsewhere)
    QRectF plan;  // the plan's frame
    QRectF titleBlock;
    QRectF side;     // the column of the legend and the schedule on the first page
    QRectF legend;   // empty without a legend
    QRectF scaleBar; // the bar itself, empty without one
    QRectF northArrow;
    QRect extent;             // the part of the layout shown, layout units
    double denominator = 100; // 1:denominator, exact
    double mmPerUnit = 0;     // paper millimetres per layout unit
    QPointF planOrigin;       // paper position of extent's top-left corner, mm
    bool planFits = true;     // whether the extent fits the plan frame at the scale
    double scaleBarMetres = 0;
    int scaleBarDivisions = 0;
    std::vector<SheetLegendEntry> legendEntries;
    std::vector<SheetLightPicture> lightPictures; // empty without the false-colour plan
    LuxBands lightBands;
    QRectF luxLegend; // the legend of the bands, empty without the plan
    std::vector<SheetScheduleRow> scheduleRows;
    std::vector<SheetScheduleColumn> scheduleColumns;
    int pageCount = 1;
};

SheetPlan PlanSheet(const CHalvoEditorDoc& doc, const SheetOptions& options);

// The length of a scale bar in metres: the largest of 1, 2 or 5 times a power
// of ten whose bar fits in maxMm on paper at 1:denominator.
double ScaleBarMetres(double denominator, double maxMm);

// The fonts of the sheet: a Latin face first, so that digits and Latin
// letters are embedded from it and stay extractable, then Japanese faces.
QStringList SheetFontFamilies();

// Paints one page (0 = the plan) onto a painter whose device coordinates
// are dotsPerMm per paper millimetre, (0, 0) the paper's top-left corner.
void PaintSheetPage(QPainter& painter, const CHalvoEditorDoc& doc, const SheetOptions& options, const SheetPlan& plan,
                    int page, double dotsPerMm);

// Every page of the sheet onto a printer or a PDF writer: its page layout
// becomes the sheet's paper with no margins; a new page is begun between
// pages. False, with the reason, when the device cannot be painted on.
bool PrintSheet(QPagedPaintDevice& device, const CHalvoEditorDoc& doc, const SheetOptions& options,
                QString* error = nullptr);

// The sheet as a PDF document in memory; empty, with the reason, on failure.
// title names the document in its information (the title field, else the
// layout's name).
QByteArray SheetPdf(const CHalvoEditorDoc& doc, const SheetOptions& options, QString* error = nullptr);

} // namespace halvo
