// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/halvo_editor_view.h"

#include <cstdlib>

#include "drawing/change_region.h"
#include "drawing/view_paint.h"
#include "model/document.h"
#include "model/spacing_placement.h"
#include "shell/area_dialogs.h"
#include "shell/area_fill_dlg.h"
#include "shell/rules/command_ids.h"
#include "shell/rules/document_commands.h"
#include "shell/line_spacing_group.h"
#include "shell/memory_return.h"
#include "shell/message_service.h"
#include "shell/new_symbol.h"
#include "shell/set_grid.h"
#include "shell/symbol_count_dlg.h"
#include "tools/aids/illuminance_service.h"
#include "tools/undo/edit_session.h"
#include "tools/select/area_select.h"
#include "tools/tool_registry.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace halvo {

// Shows one layout in a scrolling viewport and turns window events and commands into work for the
// drawing tools. Mouse events go through m_input to the tool dispatcher, and keys go straight to
// the tool that the state in m_edit selects; the tools call back into the view for dialogs,
// cursor, capture and repainting. The geometry object m_geo holds the zoom and scroll position,
// and the scroll bars are set from it. Painting goes through a kept picture in m_picture: document
// changes invalidate parts of it, while highlights, tool overlays and the rubber band are drawn
// over it and need only a viewport update.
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

// Ties the view to its document, which has to outlive it because the destructor still calls it.
// The scroll bars are set last, once the geometry knows the document.
CHalvoEditorView::CHalvoEditorView(CHalvoEditorDoc* doc, CToolRegistry& tools, CEditSession& session,
                                   QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_tools(tools), m_session(session),
      m_dispatcher(tools, *this), m_input(&m_dispatcher)
{
    // The backing store is the off-screen buffer: the viewport paints every
    // exposed pixel itself and is never erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAutoFillBackground(false);
    // Without tracking, Qt sends move events only while a button is held, and the cursor position
    // and hover feedback would stand still.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
    setFrameShape(QFrame::NoFrame);
    // A click or the Tab key gives the view the keyboard focus, which keyPressEvent depends on.
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_tools.currentShape = DeriveCurrentShape(m_edit);
    m_geo.SetDocument(doc);
    m_geo.zoomReported = [this](int z) { emit zoomShown(z); };
    doc->SetHasView(true);
    ReportPendingObjects(*doc, m_edit);
    connect(doc, &CHalvoEditorDoc::scrollSizesChanged, this, [this] { SyncScrollBars(); });
    connect(doc, &CHalvoEditorDoc::viewsUpdateRequested, this, &CHalvoEditorView::Repaint);
    connect(doc, &CHalvoEditorDoc::changed, this, &CHalvoEditorView::OnDocumentChanged);
    connect(doc, &CHalvoEditorDoc::areaSelectionChanged, this, &CHalvoEditorView::ShowSelection);
    // paintEvent brings the plan up to date itself with m_painting set; a notice that arrives then
    // is ignored, because the paint under way already draws the new plan.
    connect(&CIlluminanceService::Of(*doc), &CIlluminanceService::updated, this, [this] {
        if (m_doc->showIlluminance && !m_painting)
            Repaint();
    });
    SyncScrollBars();
}

CHalvoEditorView::~CHalvoEditorView()
{
    // The palette's close callback captures this view, so the palette goes while the view's
    // members still exist.
    delete m_palette;
    // Cut before the calls below, so that nothing the document signals from here on reaches a view
    // that is half destroyed.
    m_doc->disconnect(this);
    m_doc->SetHasView(false);
    m_doc->SetPendingTest({});
    // The layout's memory is freed as its frame goes.
    CMemoryReturn::Later();
}

// Copies range, page, step and position from the geometry to both scroll bars. Setting a bar can
// call scrollContentsBy, which would take the half-set bars for a scroll by the user; m_syncing
// makes it return at once.
void CHalvoEditorView::SyncScrollBars()
{
    m_syncing = true;
    const QPoint max = m_geo.maxScrollPosition();
    const QSize page = m_geo.pageStep();
    const QSize line = m_geo.lineStep();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The range goes in before the value, since a scroll bar clamps its value to the range it has
    // at that moment.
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

// The geometry is given the present viewport size first, as in the other zoom paths, so that it
// doesn't work from an old one.
void CHalvoEditorView::ResetZoom()
{
    m_geo.SetClientSize(viewport()->size());
    m_geo.ZoomReset();
    AfterZoom(false);
}

// Puts back a zoom and a corner such as topLeft() returns. The zoom is set first and then applied
// with that corner; no mouse move is replayed, as the view isn't changing under the user's hand.
void CHalvoEditorView::RestoreView(double zoom, LayoutPoint topLeft)
{
    m_geo.SetClientSize(viewport()->size());
    m_geo.SetZoom(zoom);
    m_geo.ApplyZoom(topLeft);
    AfterZoom(false);
}

// The scroll position in layout units, so it doesn't depend on the zoom in pixels and can be
// handed to RestoreView.
LayoutPoint CHalvoEditorView::topLeft() const
{
    return m_geo.LogicalToLayout(m_geo.scrollPosition());
}

// When the geometry reports no change, nothing is repainted.
void CHalvoEditorView::ZoomTo(double zoom)
{
    m_geo.SetClientSize(viewport()->size());
    if (m_geo.ZoomTo(zoom))
        AfterZoom(true);
}

// Common end of the zoom paths. With followMouse, a move with no buttons or keys is replayed at
// the cursor's place, because a mouse that stands still now lies over another layout point and no
// event would tell the tool or the coordinate display.
void CHalvoEditorView::AfterZoom(bool followMouse)
{
    SyncScrollBars();
    Repaint();
    if (followMouse)
        HandleMouseMove(0, viewport()->mapFromGlobal(QCursor::pos()));
}

void CHalvoEditorView::OnActivateView(bool activate)
{
    if (!activate) {
        // A palette marked shown goes with its view when another layout is
        // activated.
        if (m_palette && m_palette->state().shown)
            m_palette->hide();
        return;
    }
    if (m_palette && m_palette->state().shown)
        m_palette->ShowPalette();
    emit zoomShown(m_geo.shownZoom());
    if (m_doc->layout)
        emit layoutActivated(m_doc->layout);
    // The registry is shared with code outside this view, so its current shape is derived again
    // from this view's own edit state on activation.
    m_tools.currentShape = DeriveCurrentShape(m_edit);
    ShowSelection();
}

void CHalvoEditorView::SetViewCursor(const QCursor& cursor)
{
    viewport()->setCursor(cursor);
}

// ---- CToolView ------------------------------------------------------------

SymbolChoice CHalvoEditorView::symbolChoice() const
{
    return m_palette ? m_palette->choice() : SymbolChoice{};
}

void CHalvoEditorView::ShowPalette()
{
    ApplyPaletteRequest(PaletteRequest::Show);
}

// Returns either a count or a spacing, with the other member 0: a count of 5 gives {5, 0}, a
// spacing of 1500 mm gives {0, 1500}. A cancelled dialog gives nullopt.
std::optional<LineAnswer> CHalvoEditorView::AskLinePlacement(const std::function<int64_t(int)>& countAt)
{
    CSymbolCount_Line dlg(this);
    // A spacing in millimetres means something only when the layout has a usable scale, so the
    // dialog is told whether it has one.
    dlg.AddSpacingWay(countAt, HasUsableScale(m_doc->unitsPerMetre));
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    if (dlg.spacingWay()->chosen())
        return LineAnswer{0, dlg.spacingWay()->spacingMm()};
    return LineAnswer{dlg.count(), 0};
}

std::optional<GridCount> CHalvoEditorView::AskGridCount()
{
    CSymbolCount_Rect dlg(this);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    return GridCount{dlg.rows(), dlg.columns()};
}

// Makes the palette on the first Show and keeps it until the view is destroyed; until then
// m_palette is null and the other users of it test for that.
void CHalvoEditorView::ApplyPaletteRequest(PaletteRequest request)
{
    switch (request) {
    case PaletteRequest::Show:
        if (!m_palette) {
            m_palette = new CNewSymbol(this, [this] { OnPaletteClosed(); });
            emit paletteMade(m_palette);
            // Connected only where the palette is made, so an edit is reported once however often
            // it is shown. The tool is looked up at each edit, so the choice reaches the tool of
            // the mode in force then.
            connect(m_palette, &CNewSymbol::choiceEdited, this, [this](const ChoiceEdit& edit) {
                if (CDrawTool* tool = ToolOfMode())
                    tool->OnChoiceEdited(*this, edit);
            });
        }
        // Filled before it is shown, so that it doesn't come up with the values of an earlier
        // selection.
        ShowPaletteValues();
        m_palette->ShowPalette();
        break;
    case PaletteRequest::HideIfShown:
        if (m_palette)
            m_palette->HideIfShown();
        break;
    case PaletteRequest::None:
        break;
    }
}

void CHalvoEditorView::OnPaletteClosed()
{
    // Closed in the selection mode, the palette only goes away.
    if (m_edit.mode == kModeSelect)
        return;
    // In a drawing mode the palette belongs to the work in progress, so closing it ends that mode,
    // and the registry's shape has to follow the mode.
    m_edit.mode = kModeDefault;
    m_tools.currentShape = DeriveCurrentShape(m_edit);
}

std::optional<AreaAnswer> CHalvoEditorView::AskNewArea(const CDrawObj& area)
{
    return CNewAreaDlg::Ask(this, *m_doc, area, area_dialog::Add);
}

std::optional<int> CHalvoEditorView::AskScaleLength(int64_t lineUnits)
{
    return CSetScale::Ask(this, lineUnits);
}

std::optional<AreaFillAnswer> CHalvoEditorView::AskAreaFill(const AreaFillRequest& request)
{
    return CAreaFillDlg::Ask(this, request);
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
    case ToolCursor::Move:
        SetViewCursor(Qt::SizeAllCursor);
        break;
    }
}

// Both steps are needed: the update alone would present the old kept picture again, and the
// invalidation alone would not cause a paint.
void CHalvoEditorView::Repaint()
{
    m_picture.Invalidate(viewport()->rect());
    viewport()->update();
}

// Takes a region in logical pixels, and adding the origin gives client pixels. With the origin at
// (-100, -50), logical point (120, 80) lies at client (20, 30). Parts outside the viewport are
// dropped.
void CHalvoEditorView::RepaintLogical(const QRegion& logical)
{
    const QRegion client = logical.translated(m_geo.origin()) & viewport()->rect();
    m_picture.Invalidate(client);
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
    return CoverRectangle(m_edit.coverRect.topLeft(), m_edit.coverRect.bottomRight());
}

// Shows or moves the rubber band. The clip is taken from the viewport when the band first appears
// and stays the same until DestroyCover.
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
    const QRegion changed = CoverChange(m_coverPainted, now);
    // Remembers what will be on the screen after this update, for the next difference and for
    // erasing the band.
    m_coverPainted = now;
    viewport()->update(changed);
}

void CHalvoEditorView::DestroyCover()
{
    if (!m_edit.coverShown)
        return;
    m_edit.coverShown = false;
    // The area is marked for painting before m_coverPainted is cleared, as that is the only record
    // of where the band was. The kept picture never held the band and stays valid.
    viewport()->update(m_coverPainted);
    m_coverPainted = QRect();
    m_coverClip = QRect();
}

void CHalvoEditorView::ScrollChanged()
{
    SyncScrollBars();
}

void CHalvoEditorView::OnDocumentChanged(const DocumentChange& change)
{
    // An object still being drawn may be the one removed, so the edit state lets go of it before
    // anything below can use it.
    if (change.kind == DocumentChange::ObjectRemoved)
        ForgetPendingObject(m_edit, change.object);
    const std::size_t selected = m_edit.selection.count();
    m_edit.selection.OnDocumentChanged(*m_doc, change);
    // The copy of what is highlighted must follow the document too: SelectionChanged compares its
    // indices with the live selection, and both have to mean the same symbols.
    m_shownSelection.OnDocumentChanged(*m_doc, change);
    if (m_edit.selection.count() != selected)
        ShowSelection();
    else if (change.kind == DocumentChange::SymbolsChanged && !m_edit.selection.empty())
        ShowPaletteValues(); // an undo of a retype, say
    // What the change touched, painted again from the kept picture; a
    // change that can reach anywhere repaints the whole view.
    if (const std::optional<QRegion> changed = ChangeRegion(*m_doc, change, m_geo.zoom()))
        RepaintLogical(*changed);
    else
        Repaint();
    if (CMemoryReturn::IsLarge(change))
        CMemoryReturn::Later();
}

// ---- selection --------------------------------------------------------------

void CHalvoEditorView::SelectionChanged()
{
    // The highlight is painted over the kept picture, which stays as it is:
    // only where symbols joined or left the selection, when nothing but a
    // few symbol highlights showed before and shows now.
    constexpr std::size_t kFewHighlights = 2048;
    // Compares the live selection with the one last shown and updates the viewport without
    // invalidating the picture.
    const CSymbolSelection& now = m_edit.selection;
    // Cases where more than a few symbol highlights may show, so that a difference of symbol
    // indices would not cover all that changed.
    const bool more = m_edit.mode != kModeSelect || now.moving || now.count() > kFewHighlights ||
                      !m_edit.areaPreview.empty() || !SelectedAreas(*m_doc).empty();
    std::optional<QRegion> changed;
    // m_shownMore is tested as well, because whatever showed last time has to be wiped even if the
    // selection is simple now.
    if (!more && !m_shownMore) {
        std::vector<std::size_t> diff;
        // Both index ranges have to be sorted for this. With {2, 5} shown and {5, 9} selected now,
        // the difference is {2, 9}; symbol 5 keeps its highlight and isn't painted again.
        std::set_symmetric_difference(now.indices().begin(), now.indices().end(),
                                      m_shownSelection.indices().begin(), m_shownSelection.indices().end(),
                                      std::back_inserter(diff));
        changed = HighlightRegion(*m_doc, diff, m_geo.zoom());
    }
    if (changed)
        viewport()->update(changed->translated(m_geo.origin()) & viewport()->rect());
    else
        viewport()->update();
    // The indices need not be kept here, since m_shownMore makes the next call update the whole
    // viewport.
    if (more)
        m_shownSelection.Clear();
    else
        m_shownSelection.Set(now.indices());
    m_shownMore = more;
    ShowSelection();
}

void CHalvoEditorView::ShowSelection()
{
    ShowPaletteValues();
    // Symbols and areas, each selected one counted once.
    const std::size_t count = m_edit.selection.count() + SelectedAreas(*m_doc).size();
    // Outside the selection mode -1 is sent instead of a count, which keeps it apart from an empty
    // selection's 0.
    emit selectionCountShown(m_edit.mode == kModeSelect ? int(count) : -1);
}

// The clipboard keeps ownership of the data, and the pointer may be invalid once the clipboard
// changes, so it is for use at once.
const QMimeData* CHalvoEditorView::clipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

// The clipboard takes ownership of the data, so the caller must not delete it.
void CHalvoEditorView::SetClipboardData(QMimeData* data)
{
    QGuiApplication::clipboard()->setMimeData(data);
}

void CHalvoEditorView::ShowRefusal(const QString& message)
{
    CMessageService::Warning(this, message);
}

// Prefers the last move event's position, which viewportEvent clears when the mouse leaves.
// Otherwise the system cursor is asked, and a place outside the viewport gives nullopt.
std::optional<QPoint> CHalvoEditorView::cursorPosition()
{
    if (m_lastMouse)
        return m_lastMouse;
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(p))
        return std::nullopt;
    return p;
}

void CHalvoEditorView::ShowStatus(const QString& text)
{
    emit statusShown(text);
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
    case ID_ZOOM_FIT:
        m_geo.SetClientSize(viewport()->size());
        m_geo.ZoomToFit();
        AfterZoom(true);
        return true;
    case ID_VIEW_GRID:
    case ID_VIEW_SNAP:
    case ID_VIEW_AREA_NAMES:
    case ID_VIEW_BACKGROUND:
    case ID_VIEW_ILLUMINANCE:
        ToggleDisplayFlag(id, *m_doc);
        // When the display is switched on, the plan is worked out now, so that the repaint below
        // has it ready.
        if (id == ID_VIEW_ILLUMINANCE && m_doc->showIlluminance)
            CIlluminanceService::Of(*m_doc).UpdateNow();
        Repaint();
        return true;
    case ID_GRID_SETTINGS:
        // The change repaints through the document's change notice.
        CSetGrid::Run(m_session, this);
        return true;
    case ID_ESCAPE:
        // Other modes ignore Escape, yet the command still counts as handled and goes no further
        // along the route.
        if ((m_edit.mode == kModeArea || m_edit.mode == kModeSelect) && m_input)
            m_input->OnEscape();
        return true;
    case ID_EDIT_UNDO:
        // While undo is blocked the command does nothing but is still reported as handled.
        if (!UndoBlocked(m_edit))
            m_session.Undo();
        return true;
    case ID_EDIT_REDO:
        if (!UndoBlocked(m_edit))
            m_session.Redo();
        return true;
    default: {
        // Kept for comparison, since ApplyEditCommand may change the mode. When it returns false
        // the command isn't one of the view's, and the route goes on.
        const int32_t mode = m_edit.mode;
        PaletteRequest request = PaletteRequest::None;
        if (!ApplyEditCommand(id, m_edit, m_tools.currentShape, &request))
            return false;
        ApplyPaletteRequest(request);
        // Highlights and the selection count depend on the mode, so a change of mode refreshes
        // them even when the same symbols stay selected.
        if (m_edit.mode != mode)
            SelectionChanged();
        return true;
    }
    }
}

// ---- paint ----------------------------------------------------------------

void CHalvoEditorView::paintEvent(QPaintEvent* event)
{
    // Builds the frame from the bottom up: the kept picture, the legend, the tool's overlay, then
    // the rubber band. The picture is matched to the viewport's size and pixel ratio before it is
    // rendered.
    m_picture.Resize(viewport()->size(), viewport()->devicePixelRatioF());
    ViewPaintOptions options;
    CIlluminanceService* light = m_doc->showIlluminance ? &CIlluminanceService::Of(*m_doc) : nullptr;
    if (light && light->pending()) {
        // An edit waits: the plan catches up before this paint, so that no
        // frame shows the light where the fitting was.
        m_painting = true;
        light->UpdateNow();
        m_painting = false;
    }
    if (light) {
        const double zoom = m_geo.zoom();
        // Render calls this to put the light into the kept picture below the symbols. It captures
        // the service by pointer and is used only within this paint.
        options.underSymbols = [light, zoom](QPainter& p, const QRect& area) {
            PaintAreaPictures(p, light->plan().pictures(), zoom, area);
        };
    }
    m_picture.Render(*m_doc, m_geo.zoom(), m_geo.origin(), options);
    QPainter painter(viewport());
    m_picture.Present(painter, event->region());
    if (light)
        m_legend = PaintIlluminanceLegend(painter, *light);
    else
        m_legend = QRect();
    if (CDrawTool* tool = ToolOfMode())
        tool->PaintOverlay(*this, painter, event->region());
    if (!m_coverPainted.isEmpty() && event->region().intersects(m_coverPainted)) {
        painter.setClipRegion(event->region());
        PaintCover(painter, CoverOnScreen(), m_coverClip);
    }
}

void CHalvoEditorView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_geo.OnSize(viewport()->size());
    SyncScrollBars();
    Repaint();
}

// The distances Qt passes are ignored. The step is the difference between bars and geometry: bars
// at 340 with the geometry at 300 ask for 40. How far the view really moved is read from the
// origin before and after, and the closing SyncScrollBars puts the bars where the geometry ended
// up.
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
        // Pixels can be reused only if part of the old view is still visible. In a viewport 800
        // wide, a move of -60 leaves 740 columns to keep, while one of -900 leaves none and needs
        // a full repaint.
        const bool overlaps =
            std::abs(moved.x()) < viewport()->width() && std::abs(moved.y()) < viewport()->height();
        // A shown rubber band rules out moving pixels, as it is drawn on the viewport and would be
        // carried along. m_picture.Scroll stands last because it alters the picture and may run
        // only when the other conditions hold.
        if (!moved.isNull() && overlaps && !m_edit.coverShown &&
            m_picture.size() == viewport()->size() && m_picture.Scroll(moved)) {
            viewport()->scroll(moved.x(), moved.y());
            // The legend stays where it is on the screen.
            if (!m_legend.isEmpty())
                viewport()->update(QRegion(m_legend) | m_legend.translated(moved));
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
    // The flags must equal MK_CONTROL, so Shift or a held mouse button prevents the zoom. Alt and
    // Meta have no bit in these flags and are tested apart.
    if (keys == MK_CONTROL && !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) &&
        verticalTurn) {
        m_geo.SetClientSize(viewport()->size());
        if (m_geo.OnControlWheel(delta.y()))
            AfterZoom(true);
    }
    // The standard handling: a wheel with Control or Shift held never scrolls.
    if (keys & (MK_CONTROL | MK_SHIFT)) {
        // Accepted even when nothing zoomed, so that the event isn't passed on to the parent
        // widget.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CHalvoEditorView::mousePressEvent(QMouseEvent* event)
{
    // button() is the one that went down and picks the handler; buttons() is the state of them
    // all, now including that one.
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
    // On a release, buttons() no longer holds the button let go, so the flags passed here come
    // without MK_LBUTTON.
    if (event->button() == Qt::LeftButton && m_input)
        m_input->OnLButtonUp(MouseKeyState(event->buttons(), event->modifiers()),
                             event->position().toPoint());
}

void CHalvoEditorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click comes in place of the second press; only the
    // selection mode's tool uses it (a corner added on an area's edge).
    if (event->button() == Qt::LeftButton && m_input)
        m_input->OnLButtonDblClk(MouseKeyState(event->buttons(), event->modifiers()), event->position().toPoint());
}

bool CHalvoEditorView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        m_lastMouse.reset();
    return QAbstractScrollArea::viewportEvent(event);
}

void CHalvoEditorView::mouseMoveEvent(QMouseEvent* event)
{
    // Stored before the move is handled, so that a tool asking cursorPosition() meanwhile gets
    // this event's place.
    m_lastMouse = event->position().toPoint();
    HandleMouseMove(MouseKeyState(event->buttons(), event->modifiers()),
                    event->position().toPoint());
}

// Derives the tool from this view's edit state rather than from the shared current shape. The
// result can be null, and the callers test it.
CDrawTool* CHalvoEditorView::ToolOfMode() const
{
    return m_tools.FindTool(DeriveCurrentShape(m_edit));
}

// In the selection mode the palette shows the values of the selected symbols; in the other modes
// nullopt is passed, as no selection stands behind it.
void CHalvoEditorView::ShowPaletteValues()
{
    if (!m_palette)
        return;
    if (m_edit.mode == kModeSelect)
        m_palette->ShowValues(SelectionValues(*m_doc, m_edit.selection.indices()));
    else
        m_palette->ShowValues(std::nullopt);
}

void CHalvoEditorView::keyPressEvent(QKeyEvent* event)
{
    CDrawTool* tool = ToolOfMode();
    // The tool gets the key only while its shape is also the registry's current one. A key it
    // doesn't use goes to the base class, where the arrow keys scroll.
    if (tool && tool->drawShape() == m_tools.currentShape && tool->OnKey(*this, event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Used for real moves and for the one replayed after a zoom. The coordinate display gets layout
// units, while the input handler gets client pixels.
void CHalvoEditorView::HandleMouseMove(unsigned flags, QPoint client)
{
    const LayoutPoint p = m_geo.ClientToLayout(client);
    emit cursorMoved(p.x, p.y);
    if (m_input)
        m_input->OnMouseMove(flags, client);
}

} // namespace halvo
