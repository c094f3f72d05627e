// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/layout_picture.h"
#include "drawing/view_geometry.h"
#include "shell/rules/view_commands.h"
#include "tools/edit_state.h"
#include "tools/mouse_dispatch.h"
#include "tools/tool_view.h"
#include "tools/view_input.h"

#include <QAbstractScrollArea>
#include <QRegion>

namespace halvo {

class CEditSession;
class CHalvoEditorDoc;
class CItem_Layout;
class CDrawTool;
class CNewSymbol;
class CToolRegistry;
struct DocumentChange;

// The view of one layout document: a scroll area whose viewport paints the
// layout at the view's zoom and origin, handles the zoom, display, editing
// and undo commands and hands mouse input to the current tool through the
// mouse dispatcher. It keeps the finished picture of the layout, so that a
// rubber band or the selection overlay repaints only what it changed. It
// reports upward (zoom, cursor position, selection count, activation)
// through its signals; the child frame passes them on.
class CHalvoEditorView : public QAbstractScrollArea, public CCommandTarget, public CToolView {
    Q_OBJECT
public:
    // tools and session outlive the view.
    CHalvoEditorView(CHalvoEditorDoc* doc, CToolRegistry& tools, CEditSession& session,
                     QWidget* parent = nullptr);
    ~CHalvoEditorView() override;

    CHalvoEditorDoc* doc() const { return m_doc; }
    CToolRegistry& toolRegistry() const { return m_tools; }
    const CViewGeometry& viewGeometry() const { return m_geo; }
    const CViewEditState& editState() const { return m_edit; }
    // The finished picture kept between paints (what is still to paint again).
    const CLayoutPicture& picture() const { return m_picture; }

    // ---- CToolView --------------------------------------------------------
    CHalvoEditorDoc& document() override { return *m_doc; }
    CViewGeometry& viewGeometry() override { return m_geo; }
    CViewEditState& editState() override { return m_edit; }
    CEditSession& editSession() override { return m_session; }
    SymbolChoice symbolChoice() const override;
    void ShowPalette() override;
    std::optional<GridCount> AskGridCount() override;
    std::optional<LineAnswer> AskLinePlacement(const std::function<int64_t(int)>& countAt) override;
    std::optional<AreaAnswer> AskNewArea(const CDrawObj& area) override;
    std::optional<int> AskScaleLength(int64_t lineUnits) override;
    std::optional<AreaFillAnswer> AskAreaFill(const AreaFillRequest& request) override;
    void SetToolCursor(ToolCursor cursor) override;
    void Repaint() override;
    void RepaintLogical(const QRegion& logical) override;
    void SetCapture(bool capture) override;
    void UpdateCover() override;
    void DestroyCover() override;
    void ScrollChanged() override;
    // ---- selection
    void SelectionChanged() override;
    const QMimeData* clipboardData() override;
    void SetClipboardData(QMimeData* data) override;
    std::optional<QPoint> cursorPosition() override;
    void ShowStatus(const QString& text) override;
    void ShowRefusal(const QString& message) override;
    double zoom() const { return m_geo.zoom(); }

    // Zoom set to 100 and applied with top-left (0, 0), as opening a layout does.
    void ResetZoom();
    // A zoom and the layout point at the window's top-left, as a stored view
    // gives them (the top-left as far as the layout lets it scroll).
    void RestoreView(double zoom, LayoutPoint topLeft);
    // The layout point at the window's top-left.
    LayoutPoint topLeft() const;
    // The zoom slider: clamped; nothing when equal; else the window centre stays.
    void ZoomTo(double zoom);

    // Child-frame activation. On deactivation a palette marked shown is
    // hidden (the child frame tells it once the activation has settled).
    void OnActivateView(bool activate);

    // The symbol palette, made on the first entry into the symbol mode
    // (null before).
    CNewSymbol* palette() const { return m_palette; }

    // The tool hook, the mouse dispatcher unless replaced (not owned; null
    // drops the input).
    void SetInputHandler(CViewInputHandler* handler) { m_input = handler; }
    // The cursor over the layout, set by the tools.
    void SetViewCursor(const QCursor& cursor);

    // Mouse-move handling for a client point, as the mouse would do it.
    void HandleMouseMove(unsigned flags, QPoint client);

    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

signals:
    // The zoom, rounded, after every change and on activation.
    void zoomShown(int percent);
    // The cursor's layout position on every mouse move.
    void cursorMoved(int x, int y);
    // The count of selected symbols; -1 outside the selection mode.
    void selectionCountShown(int count);
    // Activated: the panes are to show this layout's areas.
    void layoutActivated(CItem_Layout* layout);
    // The symbol palette was just made (a window of its own), before it is
    // first shown.
    void paletteMade(QWidget* palette);
    // A notice of what an edit did, for the status bar.
    void statusShown(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void SyncScrollBars();
    // After a zoom that changed: repaint and let the tool follow the mouse.
    void AfterZoom(bool followMouse);
    void OnDocumentChanged(const DocumentChange& change);
    void ApplyPaletteRequest(PaletteRequest request);
    // The palette's "Close": back to the default mode.
    void OnPaletteClosed();
    // The palette shows the selection's shared values in the selection mode
    // and the placement values in every other.
    void ShowPaletteValues();
    // The tool of this view's own mode (the current tool while this view's
    // frame is the active one).
    CDrawTool* ToolOfMode() const;
    // The overlay's rectangle on screen (client pixels), empty when none.
    QRect CoverOnScreen() const;
    // The status bar's count of selected symbols.
    void ShowSelection();

    CHalvoEditorDoc* m_doc;
    QRect m_legend; // where the illuminance legend was painted, client pixels
    bool m_painting = false;
    CToolRegistry& m_tools;
    CEditSession& m_session;
    CViewGeometry m_geo;
    CViewEditState m_edit;
    CViewMouseDispatcher m_dispatcher;
    CViewInputHandler* m_input = nullptr;
    CNewSymbol* m_palette = nullptr; // a window of its own, owned here
    bool m_syncing = false;
    // The finished picture of the layout over the client area.
    CLayoutPicture m_picture;
    // Where the overlay was last painted (client pixels), and the client
    // area it is clipped to (the area at its first show).
    QRect m_coverPainted;
    QRect m_coverClip;
    // The symbol selection as the last SelectionChanged showed it (following
    // the document as the selection does), and whether more than symbol
    // highlights showed then (areas, a move's preview, many highlights):
    // the next change of the selection paints only the highlights that came
    // or went, unless either time showed more.
    CSymbolSelection m_shownSelection;
    bool m_shownMore = true;
    // The mouse's last point over the viewport, until it leaves.
    std::optional<QPoint> m_lastMouse;
};

// The key-state flags of a mouse or wheel event.
unsigned MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace halvo
