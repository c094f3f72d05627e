// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/file_view.h"

#include "shell/pane_title.h"

#include "model/document.h"
#include "shell/area_dialogs.h"
#include "shell/message_service.h"
#include "shell/ribbon_images.h"
#include "shell/rules/command_ids.h"
#include "tools/undo/edit_session.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvo {

namespace {

// Every entry of the pane is drawn dark blue (COLORREF 0x00A00000).
const QColor kEntryColour(0, 0, 160);
constexpr int kObjectRole = Qt::UserRole;

CDrawObj* ObjectOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CDrawObj*>(item->data(0, kObjectRole).value<quintptr>()) : nullptr;
}

// The pane's client: the toolbar on top, the tree below inset by one pixel
// inside a frame in the button-shadow colour.
class CFileViewBody : public QWidget {
public:
    CFileViewBody(QWidget* bar, QTreeWidget* tree, QWidget* parent) : QWidget(parent), m_tree(tree)
    {
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        lay->addWidget(bar);
        auto* inset = new QVBoxLayout;
        inset->setContentsMargins(1, 1, 1, 1);
        inset->addWidget(tree);
        lay->addLayout(inset, 1);
        setFocusProxy(tree);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(m_tree->geometry().adjusted(-1, -1, 0, 0));
    }

private:
    QTreeWidget* m_tree;
};

} // namespace

// ---- CWSTreeCtrl ------------------------------------------------------------

CWSTreeCtrl::CWSTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setDragEnabled(false);
    setSortingEnabled(false); // the pane keeps the order itself
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    // The hidden header keeps the application's font (the pane gives it that
    // font too): given it first, it is not measured in the entries' font,
    // which the start would load for an empty list.
    header()->setFont(QApplication::font());
    setFont(QFont(QStringLiteral("Arial"), 10));
}

void CWSTreeCtrl::SetItemColor(QTreeWidgetItem* item, const QColor& colour)
{
    // The default delegate draws the foreground of an unselected entry and
    // the highlight text colour of a selected one.
    item->setForeground(0, colour);
}

void CWSTreeCtrl::SetItemFont(QTreeWidgetItem* item, const QFont& font)
{
    if (!font.family().isEmpty())
        item->setFont(0, font);
}

void CWSTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        if (QTreeWidgetItem* item = itemAt(event->pos()))
            setCurrentItem(item);
    }
    setFocus(Qt::OtherFocusReason);
    event->accept(); // no menu
}

// ---- CFileViewToolBar ---------------------------------------------------------

CFileViewToolBar::CFileViewToolBar(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("FileViewToolBar"));
    // The margins and spacing a frameless toolbar of the style had.
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

QAction* CFileViewToolBar::addAction(const QIcon& icon, const QString& text)
{
    auto* action = new QAction(icon, text, this);
    QWidget::addAction(action);
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setDefaultAction(action);
    m_layout->insertWidget(int(m_buttons.size()), button);
    m_buttons.append(button);
    return action;
}

QWidget* CFileViewToolBar::widgetForAction(QAction* action) const
{
    for (QToolButton* button : m_buttons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

// ---- CFileView ----------------------------------------------------------------

CFileView::CFileView(QWidget* parent) : QDockWidget(QCoreApplication::translate("FileView", "エリアリスト"), parent)
{
    setObjectName(QStringLiteral("AreaListPane"));
    UseMixedScriptTitleFont(this);
    m_tree = new CWSTreeCtrl(this);
    m_tree->setObjectName(QStringLiteral("AreaTree"));

    m_toolBar = new CFileViewToolBar(this);
    m_edit = m_toolBar->addAction(ShellSvgIcon(QStringLiteral(":/shell/area_edit.svg")), QCoreApplication::translate("FileView", "編集"));
    m_edit->setData(ID_AREA_EDIT);
    m_edit->setShortcut(Qt::Key_F2);
    m_delete = m_toolBar->addAction(ShellSvgIcon(QStringLiteral(":/shell/area_delete.svg")), QCoreApplication::translate("FileView", "削除"));
    m_delete->setData(ID_AREA_DELETE);
    m_delete->setShortcut(QKeySequence::Delete);
    for (QAction* a : {m_edit, m_delete}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (QWidget* button = m_toolBar->widgetForAction(a)) {
            button->setAccessibleName(a->text());
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
    // The toolbar's commands go to the pane itself.
    connect(m_edit, &QAction::triggered, this, &CFileView::OnEditArea);
    connect(m_delete, &QAction::triggered, this, &CFileView::OnDeleteArea);

    auto* body = new CFileViewBody(m_toolBar, m_tree, this);
    body->addAction(m_edit);
    body->addAction(m_delete);
    setWidget(body);
    setFocusProxy(m_tree);
    KeepPaneContentFont(this);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CFileView::OnSelectionChanged);
    // A double click or Enter on an area entry edits it, as the edit button does.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item && ObjectOf(item) && item == m_tree->currentItem())
            OnEditArea();
    });
    ApplyTexts();
    UpdateButtons();
}

CFileView::~CFileView()
{
    if (m_doc)
        m_doc->disconnect(this);
}

void CFileView::ShowLayoutAreas(CItem_Layout* layout, CEditSession* session)
{
    m_session = session;
    // The shown layout is refilled only when its document has changed hands.
    if (layout == m_layout && (!layout || m_doc == layout->document))
        return;
    Forget();
    m_layout = layout;
    Refill();
}

void CFileView::ApplyTexts()
{
    setWindowTitle(m_layout ? QCoreApplication::translate("FileView", "エリアリスト<%1>").arg(m_layout->name)
                            : QCoreApplication::translate("FileView", "エリアリスト"));
    m_tree->setAccessibleName(QCoreApplication::translate("FileView", "エリアリスト"));
    m_edit->setText(QCoreApplication::translate("FileView", "編集"));
    m_edit->setToolTip(QCoreApplication::translate("FileView", "エリアの編集 (F2)"));
    m_delete->setText(QCoreApplication::translate("FileView", "削除"));
    m_delete->setToolTip(QCoreApplication::translate("FileView", "エリアの削除 (Delete)"));
    for (QAction* a : {m_edit, m_delete}) {
        if (QWidget* button = m_toolBar->widgetForAction(a))
            button->setAccessibleName(a->text());
    }
}

void CFileView::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_tree)
        ApplyTexts();
}

void CFileView::ClearLayoutAreas(CItem_Layout* layout)
{
    // Another layout closing leaves the shown one listed and captioned.
    if (layout != m_layout && layout)
        return;
    setWindowTitle(QCoreApplication::translate("FileView", "エリアリスト"));
    Forget();
    m_layout = nullptr;
}

void CFileView::Forget()
{
    if (m_doc) {
        m_doc->disconnect(this);
        // The entries go: no object keeps a handle to one.
        for (CDrawObj* obj : m_list.entries())
            obj->listItem = nullptr;
    }
    m_doc = nullptr;
    m_list.Clear();
    m_root = nullptr;
    m_filling = true;
    m_tree->clear();
    m_filling = false;
    UpdateButtons();
}

void CFileView::Refill()
{
    if (!m_layout) {
        setWindowTitle(QCoreApplication::translate("FileView", "エリアリスト"));
        return;
    }
    setWindowTitle(QCoreApplication::translate("FileView", "エリアリスト<%1>").arg(m_layout->name));
    m_filling = true;
    m_root = new QTreeWidgetItem(m_tree, QStringList(m_layout->name));
    m_root->setIcon(0, ShellSvgIcon(QStringLiteral(":/shell/area_root.svg")));
    m_tree->SetItemColor(m_root, kEntryColour);
    m_doc = m_layout->document;
    if (m_doc) {
        connect(m_doc, &CHalvoEditorDoc::changed, this, &CFileView::OnDocumentChanged);
        connect(m_doc, &CHalvoEditorDoc::areaSelectionChanged, this, &CFileView::ShowSelectedArea);
        connect(m_doc, &QObject::destroyed, this, [this] {
            m_layout = nullptr;
            Forget();
        });
        m_list.Fill(*m_doc, [this](const CDrawObj* o) { return IsPending(o); });
        for (CDrawObj* obj : m_list.entries())
            m_root->addChild(NewEntry(obj));
    }
    m_root->setExpanded(true);
    m_filling = false;
    for (int i = 0; i < m_root->childCount(); ++i) {
        if (CDrawObj* obj = ObjectOf(m_root->child(i)); obj && obj->selected) {
            m_tree->setCurrentItem(m_root->child(i));
            m_tree->scrollToItem(m_root->child(i));
        }
    }
    UpdateButtons();
}

QTreeWidgetItem* CFileView::NewEntry(CDrawObj* obj)
{
    auto* item = new QTreeWidgetItem(QStringList(obj->name));
    item->setIcon(0, ShellSvgIcon(QStringLiteral(":/shell/area_entry.svg")));
    item->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(obj)));
    m_tree->SetItemColor(item, kEntryColour);
    obj->listItem = item;
    return item;
}

void CFileView::AddAreaEntry(CDrawObj* obj, bool select)
{
    if (!m_root || !obj)
        return;
    // Listed already when the entry follows a change of the document.
    const int at = m_list.Add(obj);
    QTreeWidgetItem* item = at < m_root->childCount() ? m_root->child(at) : nullptr;
    if (!item || ObjectOf(item) != obj) {
        item = NewEntry(obj);
        m_root->insertChild(at, item);
    }
    if (select) {
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
    }
    UpdateButtons();
}

CEditSession* CFileView::Session() const
{
    return m_doc && m_session && &m_session->document() == m_doc ? m_session.data() : nullptr;
}

bool CFileView::IsPending(const CDrawObj* obj) const
{
    CEditSession* session = Session();
    return session && session->pendingArea(obj);
}

void CFileView::OnDocumentChanged(const DocumentChange& change)
{
    if (!m_root)
        return;
    const CAreaList::Update u = m_list.Apply(change, [this](const CDrawObj* o) { return IsPending(o); });
    switch (u.kind) {
    case CAreaList::Update::Inserted:
        AddAreaEntry(u.object, u.object->selected != 0);
        break;
    case CAreaList::Update::Removed: {
        // The entry goes with its object: nothing keeps a handle to it.
        m_filling = true;
        delete m_root->takeChild(u.from);
        m_filling = false;
        u.object->listItem = nullptr;
        OnSelectionChanged();
        break;
    }
    case CAreaList::Update::Moved: {
        const bool wasCurrent = m_tree->currentItem() == m_root->child(u.from);
        m_filling = true;
        if (QTreeWidgetItem* item = m_root->takeChild(u.from)) {
            item->setText(0, u.object->name);
            m_root->insertChild(u.to, item);
            if (wasCurrent)
                m_tree->setCurrentItem(item);
        }
        m_filling = false;
        break;
    }
    case CAreaList::Update::None:
        break;
    }
    UpdateButtons();
}

CDrawObj* CFileView::selectedArea() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    return item && item->parent() == m_root && m_root ? ObjectOf(item) : nullptr;
}

QStringList CFileView::entryTexts() const
{
    QStringList texts;
    if (m_root) {
        for (int i = 0; i < m_root->childCount(); ++i)
            texts << m_root->child(i)->text(0);
    }
    return texts;
}

void CFileView::OnSelectionChanged()
{
    UpdateButtons();
    if (m_filling)
        return;
    CDrawObj* obj = selectedArea();
    // Exactly that area selected, also when it came back selected by an
    // undo while another one was.
    if (obj && m_doc && m_doc->IndexOfObject(obj) >= 0)
        m_doc->SelectOnly(obj);
}

void CFileView::ShowSelectedArea()
{
    if (!m_root)
        return;
    // The entry of the first selected area becomes current (none: no entry
    // is), without selecting anything back in the document.
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < m_root->childCount() && !first; ++i) {
        if (CDrawObj* obj = ObjectOf(m_root->child(i)); obj && obj->selected)
            first = m_root->child(i);
    }
    m_filling = true;
    m_tree->setCurrentItem(first);
    if (first)
        m_tree->scrollToItem(first);
    m_filling = false;
    UpdateButtons();
}

void CFileView::UpdateButtons()
{
    const bool enabled = selectedArea() != nullptr;
    m_edit->setEnabled(enabled);
    m_delete->setEnabled(enabled);
}

void CFileView::OnEditArea()
{
    CDrawObj* obj = selectedArea();
    CEditSession* session = Session();
    if (!obj || !session)
        return;
    CNewAreaDlg dlg(*m_doc, *obj, area_dialog::Edit, this);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted || !dlg.changed() || !dlg.answer())
        return;
    session->EditArea(obj, *dlg.answer());
}

void CFileView::OnDeleteArea()
{
    CDrawObj* obj = selectedArea();
    CEditSession* session = Session();
    if (!obj || !session)
        return;
    const QMessageBox::StandardButton answer =
        CMessageService::Show(this, QMessageBox::Question, QCoreApplication::translate("FileView", "エリア[%1]を削除しますか？").arg(obj->name),
                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    session->DeleteArea(obj);
}

} // namespace halvo
