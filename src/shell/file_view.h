#pragma once

#include "shell/rules/area_list.h"

#include <QDockWidget>
#include <QPointer>
#include <QTreeWidget>

class QAction;
class QHBoxLayout;
class QIcon;
class QToolButton;

namespace halvo {

class CDrawObj;
class CHalvoEditorDoc;
class CEditSession;
class CItem_Layout;
struct DocumentChange;

// The tree of the area list: draws every entry that has a colour of its own
// in that colour (in the highlight text colour while it is selected). A
// right click selects the entry under the mouse and shows no menu.
class CWSTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CWSTreeCtrl(QWidget* parent = nullptr);

    // The entry's own colour (COLORREF-free: a plain colour) and font; an
    // empty family keeps the control's font.
    void SetItemColor(QTreeWidgetItem* item, const QColor& colour);
    void SetItemFont(QTreeWidgetItem* item, const QFont& font);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The small toolbar of the pane: edit and delete.
// A row of flat icon buttons, one per action. A plain widget rather than a
// QToolBar: the pane's bar is never moved or overflows, and a toolbar loads
// every image format plugin at start-up for its overflow button's picture.
class CFileViewToolBar : public QWidget {
    Q_OBJECT
public:
    explicit CFileViewToolBar(QWidget* parent = nullptr);

    QAction* addAction(const QIcon& icon, const QString& text);
    QWidget* widgetForAction(QAction* action) const;

private:
    QHBoxLayout* m_layout;
    QList<QToolButton*> m_buttons;
};

// The area list pane: the shown layout as the root and one entry per area
// of its document beneath it, sorted by name. Selecting an entry selects the
// area in the layout; the toolbar edits or deletes it, each as one undo
// step. The pane follows the document's change signal, so undo and redo
// show in it at once.
class CFileView : public QDockWidget {
    Q_OBJECT
public:
    explicit CFileView(QWidget* parent = nullptr);
    ~CFileView() override;

    // Shows the areas of a layout; nothing when it is shown already.
    // session: the edits of its document (null when it has none), through
    // which the pane edits and deletes areas and asks which are pending.
    void ShowLayoutAreas(CItem_Layout* layout, CEditSession* session);
    // The shown layout is closing: the pane shows none.
    void ClearLayoutAreas(CItem_Layout* layout);
    // Inserts an entry for an object in sorted place; selects and reveals
    // it when select is set.
    void AddAreaEntry(CDrawObj* obj, bool select);

    CItem_Layout* shownLayout() const { return m_layout; }
    CWSTreeCtrl* tree() const { return m_tree; }
    CFileViewToolBar* toolBar() const { return m_toolBar; }
    QAction* editAction() const { return m_edit; }
    QAction* deleteAction() const { return m_delete; }
    // The area of the selected entry, or null (the root, or nothing).
    CDrawObj* selectedArea() const;
    // The texts of the area entries, top to bottom.
    QStringList entryTexts() const;

    // The toolbar commands.
    void OnEditArea();
    void OnDeleteArea();

private:
    void Refill();
    void Forget();
    void OnDocumentChanged(const DocumentChange& change);
    void OnSelectionChanged();
    // Follows the areas selected in the view.
    void ShowSelectedArea();
    void UpdateButtons();
    bool IsPending(const CDrawObj* obj) const;
    // The session of the shown document, or null.
    CEditSession* Session() const;
    QTreeWidgetItem* NewEntry(CDrawObj* obj);

    QPointer<CEditSession> m_session;
    CWSTreeCtrl* m_tree = nullptr;
    CFileViewToolBar* m_toolBar = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_delete = nullptr;
    CItem_Layout* m_layout = nullptr;
    QPointer<CHalvoEditorDoc> m_doc;
    QTreeWidgetItem* m_root = nullptr;
    CAreaList m_list;
    bool m_filling = false;
};

} // namespace halvo
