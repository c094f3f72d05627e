#pragma once

#include <QRect>
#include <QRegion>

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

// The logical rectangle of the whole layout including its border:
// (0, 0) to (extentWidth, extentHeight) inclusive.
QRect LayoutPaintRect(const CHalvoEditorDoc& doc);

} // namespace halvo
