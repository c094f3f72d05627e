#pragma once

#include "drawing/view_paint.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;

namespace halvo {

class CDrawSymbol;
class CHalvoEditorDoc;

// The finished picture of a layout over a view's client area, kept between
// paints: only the parts marked dirty are painted again (PaintLayout), so a
// rubber band or the selection overlay over it costs what it changes.
// Client pixels throughout; the picture holds devicePixelRatio times as many.
class CLayoutPicture {
public:
    // A new size or pixel ratio makes the whole picture dirty.
    void Resize(QSize client, qreal devicePixelRatio = 1.0);
    QSize size() const { return m_client; }

    void Invalidate() { m_dirty = QRegion(QRect(QPoint(0, 0), m_client)); }
    void Invalidate(const QRegion& client) { m_dirty += client; }
    const QRegion& dirty() const { return m_dirty; }

    // Moves the kept pixels with a scroll of the origin by delta; what comes
    // into view becomes dirty. False when it could not (the caller then
    // invalidates everything).
    bool Scroll(QPoint delta);

    // Paints the dirty parts: logical (0, 0) lies at origin.
    void Render(const CHalvoEditorDoc& doc, double zoom, QPoint origin, const ViewPaintOptions& options = {});

    // Copies the picture onto a painter of the client area, over region.
    void Present(QPainter& painter, const QRegion& region) const;

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
    QSize m_client;
    QRegion m_dirty;
};

// What a guide line paints, in logical pixels, as a region that follows the
// line: short pieces of it, each in a box widened by the pen. A long
// diagonal guide thus covers little more than itself.
QRegion GuideRegion(const CDrawSymbol& guide, double zoom);

// The selection overlay over the view: the normalised rectangle of two
// client points (both corners included).
QRect CoverRectangle(QPoint down, QPoint current);

// What changes on screen when the overlay moves from before to after
// (either may be empty): the area that one covers and the other not, and
// both one-pixel borders.
QRegion CoverChange(const QRect& before, const QRect& after);

// Paints the overlay: a one-pixel border of RGB(0, 128, 255) around an
// interior of RGB(0, 32, 255) at opacity 0x40, the whole at opacity 160 of
// 255, clipped to clip (the client area when the drag began). The border
// belongs to the whole rectangle, so a clipped side shows none.
void PaintCover(QPainter& painter, const QRect& cover, const QRect& clip);

} // namespace halvo
