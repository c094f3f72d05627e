// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a DXF drawing (text DXF, R12 to R2018) into flat polylines and
// texts in the drawing's own units, for a layout's background.
//
// A file goes through two stages. A scan of our own reads the group-code
// pairs, checks the structure and every number that is kept, decodes the
// strings ($DWGCODEPAGE up to R2004, UTF-8 after, \U+nnnn escapes) and writes
// a plain, self-consistent DXF of the supported entities only. That text is
// what libdime parses; libdime never sees the outside file, whose counts,
// lengths and nesting it does not check. The parsed model is then walked
// with block inserts expanded under the caps below.
//
// Caps (DxfLimits): file size 256 MiB, line length 4096 bytes, 5 000 000
// entities in the file and 5 000 000 drawn after block expansion,
// 10 000 000 points (some 300 MB at most), block nesting depth 64, string length 2048 bytes (a
// longer text is cut there, with a note), 30 s in all. A block that inserts
// itself, directly or through others, is refused.
//
// Supported: LINE, LWPOLYLINE and POLYLINE (2-D, with bulges), ARC, CIRCLE,
// ELLIPSE, SPLINE (as a polyline), INSERT (nested, with arrays), DIMENSION
// (its picture block), TEXT and MTEXT. HATCH, meshes, points, solids and
// paper-space entities are left out.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

namespace halvo {

// Called now and then with the share done (0 to 1); returning false cancels.
using ImportProgress = std::function<bool(double)>;

struct DxfLimits {
    qint64 maxFileBytes = qint64(256) * 1024 * 1024;
    int maxLineBytes = 4096;
    qint64 maxFileEntities = 5'000'000;
    qint64 maxDrawnEntities = 5'000'000;
    qint64 maxPoints = 10'000'000;
    int maxDepth = 64;
    int maxStringBytes = 2048;
    int timeLimitMs = 30'000;
};

// Units of a drawing: the $INSUNITS codes that a plan may use.
enum class DxfUnits {
    Unknown = 0,
    Inch = 1,
    Foot = 2,
    Millimetre = 4,
    Centimetre = 5,
    Metre = 6
};

// Metres per drawing unit; 0 for Unknown.
double MetresPerUnit(DxfUnits units);
// "mm", "cm", "m", "in", "ft" (the command line's words), and back;
// Unknown for any other word.
QString UnitsWord(DxfUnits units);
DxfUnits UnitsFromWord(const QString& word);

struct DxfLayer {
    QString name;
    bool on = true; // off or frozen in the file: false
};

// A drawn polyline: count points from first in DxfDrawing::points.
struct DxfPath {
    int layer = 0;        // index into DxfDrawing::layers (after layer "0" inheritance)
    int insertLayer = -1; // the layer of the outermost insert it came through, or -1
    bool closed = false;
    qint64 first = 0;
    qint64 count = 0;
};

struct DxfText {
    int layer = 0;
    int insertLayer = -1;
    QPointF position;  // the alignment point
    double height = 0; // drawing units
    double angle = 0;  // degrees, counter-clockwise
    int hAlign = 0;    // 0 left, 1 centre, 2 right (3 to 5 are drawn centred)
    int vAlign = 0;    // 0 baseline, 1 bottom, 2 middle, 3 top
    QString text;
};

struct DxfDrawing {
    QString version; // $ACADVER, e.g. "AC1015"
    DxfUnits units = DxfUnits::Unknown;
    int insUnits = 0; // $INSUNITS as given
    std::vector<DxfLayer> layers;
    std::vector<DxfPath> paths;
    std::vector<QPointF> points; // of all paths, in drawing units (y up, as in the file)
    std::vector<DxfText> texts;
    QStringList notes; // what was capped or left out, for users

    std::span<const QPointF> Points(const DxfPath& path) const
    {
        return std::span<const QPointF>(points).subspan(size_t(path.first), size_t(path.count));
    }
    // Whether a path or text on these layers is shown (shown[i] for layer i).
    static bool Shown(const std::vector<bool>& shown, int layer, int insertLayer);
    // The extents of what the shown layers draw (text by its anchor); an
    // invalid rectangle when nothing is drawn.
    QRectF Extents(const std::vector<bool>& shown) const;
    // The layers' start state: on in the file.
    std::vector<bool> LayersOn() const;
};

enum class DxfError {
    None,
    FileOpen,        // cannot be read
    TooLarge,        // beyond the file-size cap
    Binary,          // binary DXF
    Damaged,         // not group-code pairs, truncated, bad numbers or structure
    TooManyEntities, // in the file or after block expansion, or too many points
    TooDeep,         // blocks nested beyond the depth cap
    SelfInsert,      // a block inserting itself
    NothingToDraw,   // no drawable entity
    TimedOut,
    Cancelled,
};

struct DxfResult {
    DxfError error = DxfError::None;
    QString message; // Japanese, for users; empty on success
    bool ok() const { return error == DxfError::None; }
};

// Reads a DXF file, or DXF bytes, into drawing. On failure drawing is
// left empty.
DxfResult ReadDxfFile(const QString& path, DxfDrawing& drawing, const ImportProgress& progress = {},
                      const DxfLimits& limits = {});
DxfResult ReadDxf(const QByteArray& bytes, DxfDrawing& drawing, const ImportProgress& progress = {},
                  const DxfLimits& limits = {});

// Whether bytes look like a DXF file (text or binary), for choosing the
// reader by content rather than by name.
bool LooksLikeDxf(const QByteArray& head);

} // namespace halvo
