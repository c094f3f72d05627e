#include "shell/halvo_editor_view.h"

#include <cstdlib>

#include "drawing/view_paint.h"
#include "model/document.h"
#include "shell/area_dialogs.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/set_grid.h"
#include "tools/edit_session.h"
#include "tools/tool_registry.h"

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

CHalvoEditorView::CHalvoEditorView(CHalvoEditorDoc* doc, CMainFrame* frame, CToolRegistry& tools,
                                   CEditSession& session, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_frame(frame), m_tools(tools), m_session(session),
      m_dispatcher(tools, *this), m_input(&m_dispatcher)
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

    m_tools.currentShape = DeriveCurrentShape(m_edit);
    m_geo.SetDocument(doc);
    m_geo.zoomReported = [this](int z) {
        if (m_frame)
            m_frame->ShowZoom(z);
    };
    doc->SetHasView(true);
    connect(doc, &CHalvoEditorDoc::scrollSizesChanged, this, [this] { SyncScrollBars(); });
    connect(doc, &CHalvoEditorDoc::viewsUpdateRequested, this, &CHalvoEditorView::Repaint);
    connect(doc, &CHalvoEditorDoc::changed, this, &CHalvoEditorView::OnDocumentChanged);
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
    Repaint();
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
    m_tools.currentShape = DeriveCurrentShape(m_edit);
}

void CHalvoEditorView::SetViewCursor(const QCursor& cursor)
{
    viewport()->setCursor(cursor);
}

// ---- CToolView ------------------------------------------------------------

SymbolChoice CHalvoEditorView::symbolChoice() const
{
    return {};
}

std::optional<int> CHalvoEditorView::AskLineCount()
{
    return std::nullopt;
}

std::optional<GridCount> CHalvoEditorView::AskGridCount()
{
    return std::nullopt;
}

std::optional<AreaAnswer> CHalvoEditorView::AskNewArea(const CDrawObj& area)
{
    return CNewAreaDlg::Ask(this, *m_doc, area, area_dialog::Add);
}

std::optional<int> CHalvoEditorView::AskScaleLength()
{
    return CSetScale::Ask(this);
}

void CHalvoEditorView::SetToolCursor(ToolCursor cursor)
{
    switch (cursor) {
    case ToolCursor::Arrow:
        SetViewCursor(Qt::ArrowCursor);
        break;
    case ToolCursor::Cross:
        SetViewCursor(Qt::CrossCursor);
        break;
    case ToolCursor::Pan:
        SetViewCursor(Qt::ClosedHandCursor);
        break;
    }
}

void CHalvoEditorView::Repaint()
{
    m_pictureDirty = QRegion(viewport()->rect());
    viewport()->update();
}

void CHalvoEditorView::RepaintLogical(const QRegion& logical)
{
    const QRegion client = logical.translated(m_geo.origin()) & viewport()->rect();
    m_pictureDirty += client;
    viewport()->update(client);
}

void CHalvoEditorView::SetCapture(bool capture)
{
    if (capture)
        viewport()->grabMouse();
    else
        viewport()->releaseMouse();
}

QRect CHalvoEditorView::CoverOnScreen() const
{
    if (!m_edit.coverShown)
        return {};
    const QPoint a = m_edit.coverRect.topLeft();
    const QPoint b = m_edit.coverRect.bottomRight();
    // Both corners belong to the rectangle, edges included.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void CHalvoEditorView::UpdateCover()
{
    if (!m_edit.coverShown) {
        m_edit.coverShown = true;
        m_coverClip = viewport()->rect();
    }
    const QRect now = CoverOnScreen() & m_coverClip;
    if (now == m_coverPainted)
        return;
    // Only what the rubber band changed: the picture under it is kept.
    QRegion changed = QRegion(now) ^ QRegion(m_coverPainted);
    // The border moves with the corners, so both frames are repainted.
    for (const QRect& r : {now, m_coverPainted}) {
        if (r.isEmpty())
            continue;
        changed += QRect(r.left(), r.top(), r.width(), 1);
        changed += QRect(r.left(), r.bottom(), r.width(), 1);
        changed += QRect(r.left(), r.top(), 1, r.height());
        changed += QRect(r.right(), r.top(), 1, r.height());
    }
    m_coverPainted = now;
    viewport()->update(changed);
}

void CHalvoEditorView::DestroyCover()
{
    if (!m_edit.coverShown)
        return;
    m_edit.coverShown = false;
    viewport()->update(m_coverPainted);
    m_coverPainted = QRect();
    m_coverClip = QRect();
}

void CHalvoEditorView::ScrollChanged()
{
    SyncScrollBars();
}

void CHalvoEditorView::OnDocumentChanged(const DocumentChange&)
{
    Repaint();
}

// ---- commands -------------------------------------------------------------

bool CHalvoEditorView::OnUpdateCommand(CCmdUI& ui)
{
    if (UpdateUndoCommand(ui, m_edit, m_session.CanUndo(), m_session.CanRedo()))
        return true;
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
        Repaint();
        return true;
    case ID_GRID_SETTINGS:
        if (CSetGrid::Run(*m_doc, this))
            Repaint();
        return true;
    case ID_ESCAPE:
        if (m_edit.mode == kModeArea && m_input)
            m_input->OnEscape();
        return true;
    case ID_EDIT_UNDO:
        if (!UndoBlocked(m_edit))
            m_session.Undo();
        return true;
    case ID_EDIT_REDO:
        if (!UndoBlocked(m_edit))
            m_session.Redo();
        return true;
    default:
        // The symbol palette comes with the placement tools; until then a
        // palette request has nothing to show or hide.
        return ApplyEditCommand(id, m_edit, m_tools.currentShape);
    }
}

// ---- paint ----------------------------------------------------------------

void CHalvoEditorView::RenderPicture()
{
    const qreal dpr = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * dpr;
    if (m_picture.size() != pixels || m_picture.devicePixelRatio() != dpr) {
        m_picture = QPixmap(pixels);
        m_picture.setDevicePixelRatio(dpr);
        m_pictureDirty = QRegion(viewport()->rect());
    }
    m_pictureDirty &= viewport()->rect();
    if (m_pictureDirty.isEmpty())
        return;
    QPainter painter(&m_picture);
    const QPoint origin = m_geo.origin();
    // A region of many pieces is painted as its bounding box.
    const bool whole = m_pictureDirty.rectCount() > 8;
    const QRect bounds = m_pictureDirty.boundingRect();
    for (const QRect& r : whole ? QRegion(bounds) : m_pictureDirty) {
        painter.save();
        painter.setClipRect(r);
        painter.translate(origin);
        PaintLayout(painter, *m_doc, m_geo.zoom(), r.translated(-origin));
        painter.restore();
    }
    m_pictureDirty = QRegion();
}

void CHalvoEditorView::paintEvent(QPaintEvent* event)
{
    RenderPicture();
    QPainter painter(viewport());
    for (const QRect& r : event->region())
        painter.drawPixmap(r, m_picture, QRectF(QPointF(r.topLeft()) * m_picture.devicePixelRatio(),
                                                QSizeF(r.size()) * m_picture.devicePixelRatio()));
    if (!m_coverPainted.isEmpty() && event->region().intersects(m_coverPainted)) {
        // The overlay: a translucent blue interior inside a one-pixel border,
        // the whole at opacity 160 of 255.
        painter.setClipRegion(event->region());
        painter.setOpacity(160.0 / 255.0);
        const QRect full = CoverOnScreen();
        painter.setClipRect(m_coverClip, Qt::IntersectClip);
        painter.fillRect(full.adjusted(1, 1, -1, -1), QColor(0, 32, 255, 0x40));
        painter.setPen(QColor(0, 128, 255));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(full.adjusted(0, 0, -1, -1));
    }
}

void CHalvoEditorView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_geo.OnSize(viewport()->size());
    SyncScrollBars();
    Repaint();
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
        if (!moved.isNull() && overlaps && !m_edit.coverShown &&
            m_picture.devicePixelRatio() == 1.0 && m_picture.size() == viewport()->size()) {
            QRegion exposed;
            m_picture.scroll(moved.x(), moved.y(), m_picture.rect(), &exposed);
            m_pictureDirty.translate(moved);
            m_pictureDirty += exposed;
            viewport()->scroll(moved.x(), moved.y());
        } else if (!moved.isNull()) {
            Repaint();
        }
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
