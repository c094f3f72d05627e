#pragma once

#include "shell/rules/command_route.h"

#include <QMdiSubWindow>

#include <memory>

namespace halvo {

class CEditSession;
class CHalvoEditorDoc;
class CHalvoEditorView;
class CMainFrame;

// The child frame of one open layout: it owns the document, its edit session
// and its view, and passes the view's reports on to the main frame. Closing
// it (close box, "閉じる" or the end of the program) asks to save a modified
// layout, then closes the document.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(std::unique_ptr<CHalvoEditorDoc> doc, CMainFrame* frame);
    ~CChildFrame() override;

    CHalvoEditorDoc* document() const { return m_doc.get(); }
    CHalvoEditorView* view() const { return m_view; }
    // The edits of the document and their undo.
    CEditSession* editSession() const { return m_session.get(); }
    // The document's part of the command route.
    CCommandTarget* documentTarget() const { return m_docTarget.get(); }

    // Closes without asking (the question was answered already).
    void CloseWithoutAsking();
    // True once the document has been closed; the frame is about to go.
    bool isClosed() const { return m_closed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    // The view's reports go to the main frame.
    void ConnectView();

    CMainFrame* m_frame;
    std::unique_ptr<CHalvoEditorDoc> m_doc;
    std::unique_ptr<CEditSession> m_session;
    CHalvoEditorView* m_view;
    std::unique_ptr<CCommandTarget> m_docTarget;
    bool m_asked = false;
    bool m_closed = false;
};

} // namespace halvo
