#pragma once

#include "drawing/view_geometry.h"
#include "tools/command_route.h"
#include "tools/edit_state.h"
#include "tools/view_input.h"

#include <QAbstractScrollArea>

namespace halvo {

class CHalvoEditorDoc;
class CMainFrame;

// The view of one layout document: a scroll area whose viewport paints the
// layout at the view's zoom and origin, handles the zoom and display commands
// and hands mouse input to the current tool.
class CHalvoEditorView : public QAbstractScrollArea, public CCommandTarget {
    Q_OBJECT
public:
    CHalvoEditorView(CHalvoEditorDoc* doc, CMainFrame* frame, QWidget* parent = nullptr);
    ~CHalvoEditorView() override;

    CHalvoEditorDoc* document() const { return m_doc; }
    CViewGeometry& geometry() { return m_geo; }
    const CViewGeometry& geometry() const { return m_geo; }
    CViewEditState& editState() { return m_edit; }
    const CViewEditState& editState() const { return m_edit; }
    double zoom() const { return m_geo.zoom(); }

    // Zoom set to 100 and applied with top-left (0, 0), as opening a layout does.
    void ResetZoom();
    // The zoom slider: clamped; nothing when equal; else the window centre stays.
    void ZoomTo(double zoom);

    // Child-frame activation.
    void OnActivateView(bool activate);

    // The tool hook (not owned; null drops the input).
    void SetInputHandler(CViewInputHandler* handler) { m_input = handler; }
    // The cursor over the layout, set by the tools.
    void SetViewCursor(const QCursor& cursor);

    // Mouse-move handling for a client point, as the mouse would do it.
    void HandleMouseMove(unsigned flags, QPoint client);

    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void SyncScrollBars();
    // After a zoom that changed: repaint and let the tool follow the mouse.
    void AfterZoom(bool followMouse);

    CHalvoEditorDoc* m_doc;
    CMainFrame* m_frame;
    CViewGeometry m_geo;
    CViewEditState m_edit;
    CViewInputHandler* m_input = nullptr;
    bool m_syncing = false;
};

// The key-state flags of a mouse or wheel event.
unsigned MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace halvo
