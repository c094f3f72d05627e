#include "shell/child_frame.h"

#include "shell/new_symbol.h"
#include "shell/rules/stored_view.h"

#include "model/document.h"
#include "shell/halvo_editor_view.h"
#include "shell/main_frame.h"
#include "shell/rules/command_ids.h"
#include "shell/rules/document_commands.h"
#include "tools/undo/edit_session.h"

#include <QSettings>
#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace halvo {

namespace {

// The document icon of the tabs: a sheet with a folded corner and a floor
// plan outline, drawn here.
QIcon DocumentIcon()
{
    static const QIcon icon = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QPolygonF sheet({QPointF(2.5, 0.5), QPointF(10.5, 0.5), QPointF(13.5, 3.5),
                               QPointF(13.5, 15.5), QPointF(2.5, 15.5)});
        p.setPen(QPen(QColor(0x44, 0x5a, 0x7a), 1));
        p.setBrush(QColor(0xfa, 0xfc, 0xff));
        p.drawPolygon(sheet);
        p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 3.5));
        p.drawLine(QPointF(10.5, 3.5), QPointF(13.5, 3.5));
        p.setPen(QPen(QColor(0x2f, 0x7d, 0xd1), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 6.5, 7, 7));
        p.drawLine(QPointF(8, 6.5), QPointF(8, 13.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf0, 0xa0, 0x20));
        p.drawEllipse(QPointF(6.2, 9), 1.2, 1.2);
        return QIcon(pm);
    }();
    return icon;
}

// The document's part of the route: it handles the keyboard's standard save.
class CDocumentTarget : public CCommandTarget {
public:
    CDocumentTarget(CHalvoEditorDoc* doc, CMainFrame* frame) : m_doc(doc), m_frame(frame) {}
    bool OnUpdateCommand(CCmdUI& ui) override { return UpdateDocumentCommand(ui, *m_doc); }
    bool OnCommand(int id) override
    {
        CCmdUI ui{id};
        if (!UpdateDocumentCommand(ui, *m_doc))
            return false;
        if (m_frame)
            m_frame->SaveDocument(m_doc);
        return true;
    }

private:
    CHalvoEditorDoc* m_doc;
    CMainFrame* m_frame;
};

} // namespace

CChildFrame::CChildFrame(std::unique_ptr<CHalvoEditorDoc> doc, CMainFrame* frame)
    : QMdiSubWindow(nullptr), m_frame(frame), m_doc(std::move(doc)),
      m_session(std::make_unique<CEditSession>(*m_doc))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The undo steps' memory, in MB (0: no limit).
    if (frame && frame->settings()) {
        const QVariant mb = frame->settings()->value(QStringLiteral("UndoMemoryMB"));
        bool ok = false;
        const qlonglong value = mb.toLongLong(&ok);
        if (ok && value >= 0 && value <= (qlonglong(1) << 20))
            m_session->SetByteBudget(std::size_t(value) << 20);
    }
    setWindowIcon(DocumentIcon());
    m_view = new CHalvoEditorView(m_doc.get(), frame->toolRegistry(), *m_session, this);
    ConnectView();
    setWidget(m_view);
    m_docTarget = std::make_unique<CDocumentTarget>(m_doc.get(), frame);
    setWindowTitle(m_doc->title());
    connect(m_doc.get(), &CHalvoEditorDoc::titleChanged, this, &QWidget::setWindowTitle);
    connect(this, &QMdiSubWindow::windowStateChanged, this, &CChildFrame::OnWindowStateChanged);
}

CChildFrame::~CChildFrame()
{
    // The subwindow's own teardown still reports a state change (an active
    // one is deactivated); by then this part of the object is gone.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this,
               &CChildFrame::OnWindowStateChanged);
    // The view goes before the document it shows.
    delete m_view;
    m_view = nullptr;
}

void CChildFrame::ConnectView()
{
    connect(m_view, &CHalvoEditorView::zoomShown, m_frame, &CMainFrame::ShowZoom);
    connect(m_view, &CHalvoEditorView::cursorMoved, m_frame, &CMainFrame::ShowCursorPosition);
    connect(m_view, &CHalvoEditorView::selectionCountShown, m_frame, &CMainFrame::ShowSelectionCount);
    connect(m_view, &CHalvoEditorView::layoutActivated, m_frame, &CMainFrame::ShowLayoutAreas);
    connect(m_view, &CHalvoEditorView::statusShown, m_frame, &CMainFrame::ShowStatusMessage);
    connect(m_view, &CHalvoEditorView::paletteMade, this, [this](QWidget* palette) {
        // The editor's keys (undo, redo, save, zoom) work while the palette
        // is the window in front.
        for (int id : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_FILE_SAVE, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_100, ID_ZOOM_FIT})
            palette->addAction(m_frame->action(id));
        // It opens where the user last left a palette.
        if (auto* symbols = qobject_cast<CNewSymbol*>(palette))
            symbols->SetPlaceStore(m_frame->settings());
    });
}

void CChildFrame::OnWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    const bool wasActive = oldState.testFlag(Qt::WindowActive);
    const bool active = newState.testFlag(Qt::WindowActive);
    if (wasActive == active || !m_view || m_closed)
        return;
    if (active) {
        m_view->OnActivateView(true);
        return;
    }
    // A deactivation because another window (the palette itself, a dialog)
    // took the focus keeps the palette: this frame is still the active one
    // once the activation has settled.
    QTimer::singleShot(0, this, [this] {
        if (m_view && m_frame->activeChild() != this)
            m_view->OnActivateView(false);
    });
}

void CChildFrame::CloseWithoutAsking()
{
    m_asked = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!m_asked && m_frame && !m_frame->SaveModified(m_doc.get())) {
        event->ignore();
        return;
    }
    m_asked = true;
    m_closed = true;
    // Where the layout was looked at, for the next time it is opened.
    if (m_frame && m_frame->settings() && m_doc->layout && m_view)
        StoreView(*m_frame->settings(), m_doc->layout->filePath, {m_view->zoom(), m_view->topLeft(), 0});
    m_doc->OnCloseDocument();
    QMdiSubWindow::closeEvent(event);
}

} // namespace halvo
