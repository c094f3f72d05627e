// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plans as background images: a page of a PDF file, rendered with QtPdf
// (through the module of pdf_pages.h), or
// a DXF drawing (read by model/dxf_reader), drawn dark grey on white. Both
// fit into the layout's largest size, and both give the layout's scale:
// a whole number of pixels per metre, chosen first, from which the
// resolution follows, so that the scale is exact.

#include "model/dxf_reader.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

namespace halvo {

// The largest background, as for images, and the white margin around a
// drawing's extents.
inline constexpr QSize kPlanMaxSize{1920, 1080};
constexpr int kPlanMarginPixels = 10;
// PDF files above this size are refused.
constexpr qint64 kPdfMaxFileBytes = qint64(256) * 1024 * 1024;
// The largest page side accepted: 200 inches, the largest page PDF allows.
constexpr double kPdfMaxPagePoints = 14400;
// At most this many pixels per metre (a drawing a few millimetres wide).
constexpr int kPlanMaxPixelsPerMetre = 1'000'000;

// A background prepared from a plan.
struct PlanImage {
    QImage image;
    int unitsPerMetre = 0; // 0: the plan gave no scale (the scale tool sets it)
    QString message;       // why it failed, for users; empty on success
    bool ok() const { return message.isEmpty(); }
};

// The largest whole number of pixels per metre at which a drawing of
// widthMetres x heightMetres, with the margin on each side, fits into
// maxSize; 0 when not even one pixel per metre fits.
int FitPixelsPerMetre(double widthMetres, double heightMetres, QSize maxSize = kPlanMaxSize,
                      int margin = kPlanMarginPixels);

// The DXF drawing's shown layers at the fitted scale, in the given units
// (Unknown is refused with a message asking for them).
PlanImage RasterizeDxf(const DxfDrawing& drawing, const std::vector<bool>& shown, DxfUnits units,
                       const ImportProgress& progress = {});

// ---- PDF ------------------------------------------------------------------

struct PdfInfo {
    int pageCount = 0;
    std::vector<QSizeF> pageSizes; // points (1/72 inch)
    QString message;               // why it cannot be used; empty when it can
    bool ok() const { return message.isEmpty(); }
};

// Opens a PDF file and reads its page sizes; a damaged or protected file
// gets its message.
PdfInfo InspectPdf(const QString& path);

// A page (from 0) rendered to fit into box, for choosing the page.
QImage PdfThumbnail(const QString& path, int page, QSize box);

// Pixels per metre of a page rendered at dpi, drawn at 1:paperScale.
double PdfPixelsPerMetre(double dpi, int paperScale);

// A page (from 0) rendered to fit into the largest size. With a paper scale
// (1:paperScale, > 0) the resolution is chosen so that the pixels per metre
// are a whole number, which becomes the layout's scale; without one the
// page just fits and no scale is given.
PlanImage RenderPdfPage(const QString& path, int page, int paperScale);

// Whether a file is a PDF or a DXF file, by its first bytes (not by name).
enum class PlanKind {
    Image,
    Pdf,
    Dxf
};
PlanKind PlanKindOf(const QString& path);

} // namespace halvo
