#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <functional>
#include <optional>

class QPainter;

namespace halvo {

class CHalvoEditorDoc;

// Overrides of the document's display toggles for one paint (the command
// line's image); an empty value uses the document's own field.
struct ViewPaintOptions {
    std::optional<bool> snapMarks;
    std::optional<bool> grid;
    std::optional<bool> background;
    // A drawing sheet's plan: the areas alone, none drawn as selected, without
    // the guide and scale lines of a tool at work.
    bool plainAreas = false;
    // Painted over the drawing objects and under the symbols (the
    // illuminance plan), in logical pixels within area; it may be called
    // from several threads at once, each with its own painter.
    std::function<void(QPainter&, const QRect& area)> underSymbols;
};

// Paints the layout as the view shows it, in logical pixels: the clip
// rectangle filled white, then the background image, the layout border, the
// grid, every drawing object, every symbol and the snap marks, in this order.
// The caller sets the painter's transform so that logical (0, 0) lands where
// it wants (the view translates by its origin); clip is the part to paint in
// logical pixels and limits what is drawn (a null rectangle paints the whole
// layout, border included). The layout's logical size is the document's
// extentWidth x extentHeight, which must match zoom. The painter's state is
// left as it was found. When the painter's transform is a whole-pixel shift,
// the picture is painted in strips on threads of the global pool while the
// caller waits, with every symbol copied from a cached sprite of its shape,
// straight into the painter's image when it can be or else into a buffer
// that is then copied onto the painter.
void PaintLayout(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& clip,
                 const ViewPaintOptions& options = {});

// The same picture drawn shape by shape on one thread: the reference that
// PaintLayout's picture is checked against. It matches within a few levels
// of each colour at the anti-aliased edges of symbols.
void PaintLayoutDirect(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRect& clip,
                       const ViewPaintOptions& options = {});

// Paints several parts of the layout (logical pixels) as PaintLayout paints
// each of them, sharing the work that does not depend on the part: the cost
// follows the parts' area, not their bounding box.
void PaintLayoutParts(QPainter& painter, const CHalvoEditorDoc& doc, double zoom, const QRegion& parts,
                      const ViewPaintOptions& options = {});

// The layout at 100 % (one logical pixel per layout unit), shape by shape on
// the painter's own thread, whatever zoom the document's extent fields
// follow: the paint for a printer or a PDF, whose transform scales layout
// units to paper. Areas and symbols stay paths and the background image is
// drawn at its own resolution. area (layout units) limits what is drawn; a
// null rectangle draws the whole layout, border included.
void PaintLayoutAtFullSize(QPainter& painter, const CHalvoEditorDoc& doc, const QRect& area,
                           const ViewPaintOptions& options = {});
// The layout's size in layout units (its extent), 10 x 10 without a layout.
QSize LayoutFullSize(const CHalvoEditorDoc& doc);

// The logical rectangle of the whole layout including its border:
// (0, 0) to (extentWidth, extentHeight) inclusive.
QRect LayoutPaintRect(const CHalvoEditorDoc& doc);

// The names of the areas ("エリア名" display), each centred on its area's
// bounding box, in logical pixels at zoom; only those reaching area.
void PaintAreaNames(QPainter& p, const CHalvoEditorDoc& doc, double zoom, const QRect& area);

} // namespace halvo
