#include "shell/halvo_editor_view.h"

#include <cstdlib>

#include "drawing/view_paint.h"
#include "model/document.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/set_grid.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace halvo {

unsigned MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (buttons & Qt::XButton1)
        flags |= MK_XBUTTON1;
    if (buttons & Qt::XButton2)
        flags |= MK_XBUTTON2;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

CHalvoEditorView::CHalvoEditorView(CHalvoEditorDoc* doc, CMainFrame* frame, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_frame(frame)
{
    // The backing store is the off-screen buffer: the viewport paints every
    // exposed pixel itself and is never erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    CurrentShape() = DeriveCurrentShape(m_edit);
    m_geo.SetDocument(doc);
    m_geo.zoomReported = [this](int z) {
        if (m_frame)
            m_frame->ShowZoom(z);
    };
    doc->SetHasView(true);
    connect(doc, &CHalvoEditorDoc::scrollSizesChanged, this, [this] { SyncScrollBars(); });
    connect(doc, &CHalvoEditorDoc::viewsUpdateRequested, viewport(),
            qOverload<>(&QWidget::update));
    SyncScrollBars();
}

CHalvoEditorView::~CHalvoEditorView()
{
    m_doc->disconnect(this);
    m_doc->SetHasView(false);
}

void CHalvoEditorView::SyncScrollBars()
{
    m_syncing = true;
    const QPoint max = m_geo.maxScrollPosition();
    const QSize page = m_geo.pageStep();
    const QSize line = m_geo.lineStep();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, max.x());
    h->setPageStep(page.width());
    h->setSingleStep(line.width());
    h->setValue(m_geo.scrollPosition().x());
    v->setRange(0, max.y());
    v->setPageStep(page.height());
    v->setSingleStep(line.height());
    v->setValue(m_geo.scrollPosition().y());
    m_syncing = false;
}

void CHalvoEditorView::ResetZoom()
{
    m_geo.SetClientSize(viewport()->size());
    m_geo.ZoomReset();
    AfterZoom(false);
}

void CHalvoEditorView::ZoomTo(double zoom)
{
    m_geo.SetClientSize(viewport()->size());
    if (m_geo.ZoomTo(zoom))
        AfterZoom(true);
}

void CHalvoEditorView::AfterZoom(bool followMouse)
{
    SyncScrollBars();
    viewport()->update();
    if (followMouse)
        HandleMouseMove(0, viewport()->mapFromGlobal(QCursor::pos()));
}

void CHalvoEditorView::OnActivateView(bool activate)
{
    if (!activate)
        return;
    if (m_frame) {
        m_frame->ShowZoom(m_geo.shownZoom());
        if (m_doc->layout)
            m_frame->ShowLayoutAreas(m_doc->layout);
    }
    CurrentShape() = DeriveCurrentShape(m_edit);
}

void CHalvoEditorView::SetViewCursor(const QCursor& cursor)
{
    viewport()->setCursor(cursor);
}

bool CHalvoEditorView::OnUpdateCommand(CCmdUI& ui)
{
    return UpdateViewCommand(ui, *m_doc, m_edit);
}

bool CHalvoEditorView::OnCommand(int id)
{
    switch (id) {
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
        m_geo.SetClientSize(viewport()->size());
        if (m_geo.OnZoomCommand(id))
            AfterZoom(true);
        return true;
    case ID_ZOOM_100:
        ResetZoom();
        return true;
    case ID_VIEW_GRID:
    case ID_VIEW_SNAP:
    case ID_VIEW_BACKGROUND:
        ToggleDisplayFlag(id, *m_doc);
        viewport()->update();
        return true;
    case ID_GRID_SETTINGS:
        if (CSetGrid::Run(*m_doc, this))
            viewport()->update();
        return true;
    case ID_ESCAPE:
        if (m_edit.mode == kModeArea && m_input)
            m_input->OnEscape();
        return true;
    default:
        // The symbol palette comes with the placement tools; until then a
        // palette request has nothing to show or hide.
        return ApplyEditCommand(id, m_edit);
    }
}

void CHalvoEditorView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPoint origin = m_geo.origin();
    painter.translate(origin);
    PaintLayout(painter, *m_doc, m_geo.zoom(), event->rect().translated(-origin));
}

void CHalvoEditorView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_geo.OnSize(viewport()->size());
    SyncScrollBars();
    viewport()->update();
}

void CHalvoEditorView::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    const QPoint wanted(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QPoint before = m_geo.origin();
    if (m_geo.OnScrollBy(wanted - m_geo.scrollPosition(), true)) {
        // The picture moves with the origin and only the uncovered strips are
        // painted, so scrolling a large layout stays cheap.
        const QPoint moved = m_geo.origin() - before;
        const bool overlaps =
            std::abs(moved.x()) < viewport()->width() && std::abs(moved.y()) < viewport()->height();
        if (!moved.isNull() && overlaps)
            viewport()->scroll(moved.x(), moved.y());
        else if (!moved.isNull())
            viewport()->update();
    }
    SyncScrollBars();
}

void CHalvoEditorView::wheelEvent(QWheelEvent* event)
{
    const unsigned keys = MouseKeyState(event->buttons(), event->modifiers());
    const QPoint delta = event->angleDelta();
    // Only a turn of the vertical wheel counts: a horizontal wheel, or the
    // begin and end notices of a touchpad gesture that carry no turn at all,
    // must not read as a delta of 0 and zoom in.
    const bool verticalTurn = delta.y() != 0 && delta.x() == 0;
    if (keys == MK_CONTROL && !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) &&
        verticalTurn) {
        m_geo.SetClientSize(viewport()->size());
        if (m_geo.OnControlWheel(delta.y()))
            AfterZoom(true);
    }
    // The standard handling: a wheel with Control or Shift held never scrolls.
    if (keys & (MK_CONTROL | MK_SHIFT)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CHalvoEditorView::mousePressEvent(QMouseEvent* event)
{
    const unsigned flags = MouseKeyState(event->buttons(), event->modifiers());
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (m_input)
            m_input->OnLButtonDown(flags, p);
    } else if (event->button() == Qt::RightButton) {
        if (m_input)
            m_input->OnRButtonDown(flags, p);
    }
}

void CHalvoEditorView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_input)
        m_input->OnLButtonUp(MouseKeyState(event->buttons(), event->modifiers()),
                             event->position().toPoint());
}

void CHalvoEditorView::mouseDoubleClickEvent(QMouseEvent*)
{
    // The view has no double-click handling: the tools see no second press.
}

void CHalvoEditorView::mouseMoveEvent(QMouseEvent* event)
{
    HandleMouseMove(MouseKeyState(event->buttons(), event->modifiers()),
                    event->position().toPoint());
}

void CHalvoEditorView::HandleMouseMove(unsigned flags, QPoint client)
{
    if (m_frame) {
        const LayoutPoint p = m_geo.ClientToLayout(client);
        m_frame->ShowCursorPosition(p.x, p.y);
    }
    if (m_input)
        m_input->OnMouseMove(flags, client);
}

} // namespace halvo
