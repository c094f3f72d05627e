#pragma once

#include "model/geometry.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>

namespace halvo {

class CHalvoEditorDoc;

// The geometry of one layout view, without any widget: the zoom, the origin
// (device position of logical (0, 0)), the client size and the scroll
// position, and every conversion between the three coordinate spaces.
//
//   layout units  --(zoom)-->  logical pixels  --(+ origin)-->  device pixels
//
// Device pixels are the view widget's client coordinates. The widget owns the
// scroll bars but this class owns their state: after any call below the
// widget reads scrollSize()/maxScrollPosition()/scrollPosition() and sets its
// bars from them with their signals blocked, and it feeds user scrolling back
// in through OnScrollBy. Paint translates the painter by origin() and then
// draws in logical pixels (see view_paint.h).
class CViewGeometry {
public:
    static constexpr double kMinZoom = 10.0;
    static constexpr double kMaxZoom = 400.0;
    static constexpr double kDefaultZoom = 100.0;

    // Command identifiers of the zoom commands.
    static constexpr int kZoomInCommand = 32797;
    static constexpr int kZoomOutCommand = 32803;
    static constexpr int kZoomFitCommand = 32914;
    static constexpr int kZoom100Command = 32800;

    CViewGeometry() = default;

    // The document whose layout size the zoom applies to and whose extent
    // (extentWidth, extentHeight) the apply-zoom steps store through
    // SetExtent, which also emits the document's scrollSizesChanged and
    // viewsUpdateRequested when it has a view. May be null: the layout is
    // then 10 x 10 units and the extent is kept here.
    void SetDocument(CHalvoEditorDoc* doc) { m_doc = doc; }
    CHalvoEditorDoc* document() const { return m_doc; }

    // Called with floor(zoom + 0.5) after every zoom change (the status bar's
    // zoom pane and slider).
    std::function<void(int)> zoomReported;

    // ---- state ----------------------------------------------------------
    double zoom() const { return m_zoom; }
    // The zoom as the status bar shows it: floor(zoom + 0.5).
    int shownZoom() const;
    int32_t originX() const { return m_originX; }
    int32_t originY() const { return m_originY; }
    QPoint origin() const { return {m_originX, m_originY}; }
    // Sets the origin directly (no clamping, no scrolling).
    void SetOrigin(int32_t x, int32_t y)
    {
        m_originX = x;
        m_originY = y;
    }

    // The layout's size in logical pixels at the current zoom: the
    // document's extentWidth/extentHeight, 10 x 10 without a document.
    int32_t extentWidth() const;
    int32_t extentHeight() const;

    // Client area of the view in device pixels.
    QSize clientSize() const { return m_client; }
    // Sets the client size without any other effect (use OnSize for a resize).
    void SetClientSize(QSize size) { m_client = size; }

    // Scroll sizes: extent + 1 in each direction. A bar whose total is not
    // greater than the client size is not needed (its range is 0).
    QSize scrollSize() const { return {extentWidth() + 1, extentHeight() + 1}; }
    // Largest scroll position per axis: max(0, scrollSize - clientSize).
    QPoint maxScrollPosition() const;
    // Page and line steps of the bars: a page is a tenth of the total, a line
    // a tenth of a page (each at least 1).
    QSize pageStep() const;
    QSize lineStep() const;
    // Current scroll position, always within 0..maxScrollPosition().
    QPoint scrollPosition() const { return m_scroll; }
    // Sets the scroll position, clamped to the range; the origin is untouched.
    void SetScrollPosition(QPoint pos);

    // ---- conversions ----------------------------------------------------
    // Layout units to logical pixels: floor(v * zoom / 100 + 0.5), each
    // coordinate by itself.
    int32_t ToLogical(int64_t v) const;
    QPoint LayoutToLogical(LayoutPoint p) const;
    // A rectangle's four values converted one by one (right/bottom stay
    // plain coordinates, as in LayoutRect).
    LayoutRect LayoutToLogical(const LayoutRect& r) const;
    // Logical pixels to layout units: floor(v * 100 / zoom + 0.5).
    int32_t ToLayout(int64_t v) const;
    LayoutPoint LogicalToLayout(QPoint p) const;
    // Device (client) <-> logical: subtract / add the origin.
    QPoint ClientToLogical(QPoint client) const { return client - origin(); }
    QPoint LogicalToClient(QPoint logical) const { return logical + origin(); }
    // The client-to-layout conversion every tool uses for a mouse position.
    LayoutPoint ClientToLayout(QPoint client) const { return LogicalToLayout(ClientToLogical(client)); }

    // ---- zoom -----------------------------------------------------------
    // Each returns true when the zoom changed; the widget then repaints and
    // runs its mouse-move handling for the current cursor position.
    //
    // Zoom step: 30 above 100, else 10; limits 10 and 400; keeps the
    // window centre fixed.
    bool ZoomIn();
    bool ZoomOut();
    // Zoom to a value (the status bar slider): clamped to 10..400; nothing
    // when equal to the current zoom (or not a number); else keeps the
    // window centre fixed.
    bool ZoomTo(double value);
    // Zoom 100 %: zoom = 100 and the apply-zoom steps with top-left (0, 0),
    // even when the zoom already was 100. Always returns true; the widget
    // does not run its mouse-move handling after it.
    bool ZoomReset();
    // "全体表示": the largest whole percent (10 to 400) at which the whole
    // layout fits the client area, applied with top-left (0, 0) (so it is
    // centred). True when the zoom changed.
    bool ZoomToFit();
    // The zoom of ZoomToFit for a layout of width x height units in a client
    // area (an empty one, or an empty layout, gives 100).
    static double FitZoom(int64_t width, int64_t height, QSize client);

    // Runs kZoomInCommand, kZoomOutCommand or kZoom100Command; false for any
    // other id or when the zoom did not change.
    bool OnZoomCommand(int id);
    // Control + wheel (the widget checks that exactly Control is held):
    // delta -256..-1 zooms out once, 0..255 zooms in once, anything else does
    // nothing. The widget passes the event on to its normal handling anyway.
    bool OnControlWheel(int delta);

    // The zoom change steps from the current zoom to newZoom, keeping the
    // window centre fixed (no clamping; callers pass 10..400).
    void ChangeZoom(double newZoom);
    // The apply-zoom steps with a new top-left in layout units: report the
    // zoom, store the zoomed extent in the document (SetExtent), then place
    // the origin (centred when the layout is smaller than the client,
    // otherwise at topLeft clamped so the layout's right/bottom border is at
    // the last client column/row at most) and the scroll position.
    void ApplyZoom(LayoutPoint topLeft);
    // Sets the zoom without any other step (clamped to 10..400). Used before
    // ApplyZoom({0, 0}) when a layout is opened or created.
    void SetZoom(double zoom);

    // ---- window events --------------------------------------------------
    // Client resized: an axis whose layout fits is centred, origin =
    // (client - extent) / 2; otherwise the scroll position is clamped to the
    // new range and the origin follows it.
    void OnSize(QSize client);
    // Scroll by delta device pixels (scroll bar or wheel). The position is
    // clamped to the range; returns false when it did not change. When
    // doScroll is true the position is taken and the origin of each axis
    // that moved becomes -position; when false nothing is changed (the
    // result only says whether a scroll would happen).
    bool OnScrollBy(QPoint delta, bool doScroll = true);
    // The move tool's drag: for each axis whose extent is at least the client
    // size, the scroll position becomes wanted (clamped) and the origin
    // -min(clamped, wanted); other axes are left alone. wanted is taken as at
    // least 0.
    void DragScrollTo(QPoint wanted);

private:
    CHalvoEditorDoc* m_doc = nullptr;
    double m_zoom = kDefaultZoom;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    QSize m_client{0, 0};
    QPoint m_scroll{0, 0};
    int32_t m_extentWidth = 10; // used without a document
    int32_t m_extentHeight = 10;
};

} // namespace halvo
