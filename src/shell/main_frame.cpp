// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame.h"

#include "drawing/view_images.h"
#include "model/document.h"
#include "model/autosave.h"
#include "model/export_file.h"
#include "model/layout_file.h"
#include "model/layout_store.h"
#include "shell/child_frame.h"
#include "shell/file_view.h"
#include "shell/fixture_data_dlg.h"
#include "shell/lighting_settings.h"
#include "shell/room_data_form.h"
#include "shell/room_types_dlg.h"
#include "shell/schedule_pane.h"
#include "shell/sheet_commands.h"
#include "shell/rules/command_ids.h"
#include "shell/rules/frame_commands.h"
#include "shell/dialog_support.h"
#include "shell/halvo_editor_view.h"
#include "shell/message_service.h"
#include "shell/rules/stored_view.h"
#include "shell/new_symbol.h"
#include "shell/popup_hover.h"
#include "shell/new_layout_dlg.h"
#include "shell/ribbon_bar.h"
#include "shell/ribbon_images.h"
#include "shell/status_bar.h"
#include "shell/rules/app_look.h"
#include "tools/tool_registry.h"
#include "shell/rules/window_placement.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

namespace halvo {

namespace {

// Runs the editor's main window: ribbon, status bar, two dock panes and tabbed layout windows. A
// triggered QAction goes to ExecuteCommand, which works out the command's state afresh and passes
// the id along the view, document, frame and application listed by Route; OnUpdateCommand and
// OnCommand are the frame's own part in that. New, opened and recovered layouts all go through
// AddLayoutWindow, after which the child frame owns the document and the caller must put the
// layout descriptor into m_layouts. When a document closes, ClearLayoutAreas takes the descriptor
// out of the panes and destroys it. The settings, the tool registry handed in and the autosave are
// plain pointers, and the settings and autosave may be null.
const QString kLookKey = QStringLiteral("ApplicationLook");
const QString kGeometryKey = QStringLiteral("MainFrame/Geometry");
const QString kStateKey = QStringLiteral("MainFrame/State");
const QString kRibbonKey = QStringLiteral("Ribbon/ActiveCategory");
const QString kLanguageKey = QStringLiteral("Language");

// Tells CreateActions which actions carry a check mark. UpdateCommandStates passes on the checked
// state only to these, so a new toggle or mode command has to be listed here to show its state.
bool IsCheckable(int id)
{
    switch (id) {
    case ID_VIEW_AREA_LIST:
    case ID_VIEW_BACKGROUND:
    case ID_VIEW_GRID:
    case ID_VIEW_SNAP:
    case ID_VIEW_AREA_NAMES:
    case ID_MODE_DEFAULT:
    case ID_MODE_SYMBOL:
    case ID_MODE_AREA:
    case ID_MODE_SCALE:
    case ID_MODE_SELECT:
    case ID_PLACE_SINGLE:
    case ID_PLACE_LINE:
    case ID_PLACE_GRID:
    case ID_PLACE_DELETE:
    case ID_PLACE_AREA:
    case ID_VIEW_FIXTURE_LIST:
    case ID_SELECT_MOVE_SYMBOLS:
    case ID_SELECT_TAKE_SYMBOLS:
    case ID_SELECT_TAKE_AREAS:
    case ID_AREA_LINE:
    case ID_AREA_LINE90:
    case ID_AREA_ARC:
    case ID_AREA_RECT:
        return true;
    default:
        // The looks are recognised by their id range, so the ids from first to last must belong to
        // looks only.
        return id >= ID_VIEW_APPLOOK_FIRST && id <= ID_VIEW_APPLOOK_LAST;
    }
}

// The report of a failed save: the framework's sentence, then the file and
// the cause, as the export and the command-line tool name them.
QString SaveFailureMessage(const QString& cause)
{
    const QString failed = QCoreApplication::translate("MainFrame", "ドキュメントの保存に失敗しました。");
    return cause.isEmpty() ? failed : failed + u'\n' + cause;
}

// Qt's own texts on its widgets that Qt sets once, when they are made: the
// child frames' window menus and the tab row's buttons. They are set again
// from Qt's translations (the same source texts as Qt's) after a change of
// language.
void RetranslateQtTexts(QWidget* root)
{
    // The order must be that of the entries in the window menu, because the texts are assigned by
    // position.
    static const char* const kWindowMenu[] = {"&Restore", "&Move", "&Size", "Mi&nimize",
                                              "Ma&ximize", "Stay on &Top", "&Close"};
    for (QMdiSubWindow* child : root->findChildren<QMdiSubWindow*>()) {
        QMenu* menu = child->systemMenu();
        if (!menu)
            continue;
        QList<QAction*> entries = menu->actions();
        // Separators have no text and would shift the positions, so they are dropped from this
        // copy of the list; the menu itself keeps them.
        entries.removeIf([](const QAction* a) { return a->isSeparator(); });
        // With any other number of entries the positions can't be matched to the texts, so such a
        // menu keeps what it has.
        if (entries.size() != qsizetype(std::size(kWindowMenu)))
            continue;
        for (qsizetype i = 0; i < entries.size(); ++i)
            entries[i]->setText(QCoreApplication::translate("QMdiSubWindow", kWindowMenu[i]));
    }
    // Pairs of object name and source text: the scroll buttons are told apart by the names Qt
    // gives them.
    static const char* const kScroll[2][2] = {{"ScrollLeftButton", "Scroll Left"}, {"ScrollRightButton", "Scroll Right"}};
    static const char* const kCloseTab = "Close Tab";
    for (QTabBar* tabs : root->findChildren<QTabBar*>()) {
        for (QAbstractButton* b : tabs->findChildren<QAbstractButton*>()) {
            for (const auto& [name, text] : kScroll) {
                if (b->objectName() == QLatin1String(name))
                    b->setAccessibleName(QCoreApplication::translate("QTabBar", text));
            }
            // The close button's class is private to Qt, so it can't be cast to and is recognised
            // by its class name.
            if (qstrcmp(b->metaObject()->className(), "CloseButton") == 0) {
                b->setToolTip(QCoreApplication::translate("CloseButton", kCloseTab));
                b->setAccessibleName(QCoreApplication::translate("CloseButton", kCloseTab));
            }
        }
    }
}

// Shows a hidden pane or hides a shown one; a pane that comes back is
// brought to the front of its tab group.
void TogglePane(QDockWidget* pane, const QWidget* frame)
{
    // isVisibleTo asks whether the pane would show if the frame did, so the toggle also works
    // while the frame itself is hidden or minimised.
    pane->setVisible(!pane->isVisibleTo(frame));
    if (pane->isVisibleTo(frame))
        pane->raise();
}

} // namespace

QString CMainFrame::StateSettingsKey()
{
    return kStateKey;
}

QString CMainFrame::ApplicationName()
{
    return QStringLiteral("HalvoEditor");
}

// Builds the window in an order the parts depend on: actions, look, layout area, ribbon, status
// bar, panes, and the first state update last. Without a tool registry from the caller the frame
// makes its own and owns it. Without settings the default look is used and nothing is stored.
CMainFrame::CMainFrame(CCommandTarget* appTarget, QSettings* settings, CToolRegistry* tools,
                       QWidget* parent)
    : QMainWindow(parent), m_appTarget(appTarget), m_settings(settings),
      m_ownTools(tools ? nullptr : std::make_unique<CToolRegistry>()),
      m_tools(tools ? tools : m_ownTools.get())
{
    m_appLook = m_settings ? m_settings->value(kLookKey, kDefaultAppLookId).toInt()
                           : kDefaultAppLookId;
    if (m_settings)
        CRoomDataForm::SetRoomTypes(RoomTypeTable(*m_settings));
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(ApplicationName());
    setWindowIcon(QIcon(ApplicationButtonImage()));
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    // Comes before the look, the ribbon and the status bar, which all get at the actions by their
    // ids.
    CreateActions();
    // The look before the children: each child is then styled once, when it
    // is first shown, instead of again for a sheet that came after it.
    SetAppLook(m_appLook);

    // Tabbed child frames: tabs on top, closable and movable, with the
    // document icons. The area keeps these for its tab row, which is made
    // when the first layout opens (EnsureTabbedView): until then there is
    // nothing to show in it.
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiClient"));
    m_mdi->setTabPosition(QTabWidget::North);
    m_mdi->setTabShape(QTabWidget::Rounded);
    m_mdi->setTabsClosable(true);
    m_mdi->setTabsMovable(true);
    m_mdi->setDocumentMode(true);

    // The button is a child of the area and not part of the tab row, so no layout moves it;
    // PlaceDocumentMenuButton does that by hand.
    m_docButton = new QToolButton(m_mdi);
    m_docButton->setObjectName(QStringLiteral("DocumentMenuButton"));
    m_docButton->setArrowType(Qt::DownArrow);
    m_docButton->setAutoRaise(true);
    m_docButton->setFocusPolicy(Qt::NoFocus);
    m_docButton->setPopupMode(QToolButton::InstantPopup);
    m_docButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(m_docButton);
    // The entries are made anew at each opening, so the menu needs no upkeep when layouts are
    // opened, closed or renamed.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillDocumentMenu(menu); });
    m_docButton->setMenu(menu);
    EndHoverWhenPopupCloses(menu, m_docButton);
    m_docButton->hide();
    // The area's resizes reach eventFilter this way, which then moves the button along.
    m_mdi->installEventFilter(this);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    // The ribbon gets the actions through this lookup, so its elements share their state and their
    // triggering with the shortcuts.
    m_ribbon = new CRibbonBar([this](int id) { return action(id); }, this);
    setMenuWidget(m_ribbon);
    m_ribbon->ShowLanguage(CurrentUiLanguage());
    connect(m_ribbon, &CRibbonBar::languageChosen, this, &CMainFrame::SetLanguage);
    CreateStatusBar();
    CreateAreaPane();

    // The dispatcher signals aboutToBlock when the event loop has run out of work, which makes it
    // the idle moment for refreshing the commands.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::OnIdle);
    // OnUpdateCommand reads the visibility of both panes, so this first update can't come before
    // CreateAreaPane.
    UpdateCommandStates();
}

// The children are deleted by hand because QWidget's destructor, which would do it otherwise, runs
// only after the frame's members, m_layouts among them, are gone.
CMainFrame::~CMainFrame()
{
    // Child frames own their documents; they go before the descriptors.
    for (QMdiSubWindow* child : m_mdi->subWindowList())
        delete child;
}

// Makes one QAction for each id in kAllCommandIds and wires it to ExecuteCommand. The shortcuts
// below index m_actions directly, so their ids must be in that list; a missing one would yield a
// null action and crash.
void CMainFrame::CreateActions()
{
    m_lookGroup = new QActionGroup(this);
    // In an exclusive group, checking one look clears the mark of the one before.
    m_lookGroup->setExclusive(true);
    for (int id : kAllCommandIds) {
        auto* a = new QAction(this);
        a->setData(id);
        a->setCheckable(IsCheckable(id));
        if (id >= ID_VIEW_APPLOOK_FIRST && id <= ID_VIEW_APPLOOK_LAST)
            m_lookGroup->addAction(a);
        // Connected to triggered and not to toggled, so that the setChecked calls in
        // UpdateCommandStates and SetAppLook change the mark without running the command.
        connect(a, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        // A shortcut works only when its action belongs to a widget; adding it to the frame makes
        // that independent of where the ribbon shows it.
        addAction(a);
        m_actions[id] = a;
    }
    // The frame's keys: new and open do nothing, the save key is the
    // document's standard save, Esc goes to the view's tool.
    m_actions[ID_FILE_NEW]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_actions[ID_FILE_OPEN]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_actions[ID_FILE_SAVE]->setShortcut(QKeySequence::Save);
    m_actions[ID_ESCAPE]->setShortcut(QKeySequence(Qt::Key_Escape));
    // Zoom keys as other editors have them; the ribbon shows them in its tool
    // tips. "=" is the unshifted key of "+" on many keyboards.
    m_actions[ID_ZOOM_IN]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_actions[ID_ZOOM_OUT]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_actions[ID_ZOOM_100]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_actions[ID_ZOOM_FIT]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    m_actions[ID_EDIT_UNDO]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_actions[ID_EDIT_REDO]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

// Wires the zoom slider and the reset button to the commands. It needs the actions to exist
// already.
void CMainFrame::CreateStatusBar()
{
    m_status = new CRibbonStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(m_status);
    connect(m_status, &CRibbonStatusBar::zoomSliderMoved, this, &CMainFrame::OnZoomSlider);
    connect(m_status, &CRibbonStatusBar::zoomResetClicked, this,
            [this] { ExecuteCommand(ID_ZOOM_100); });
    // The slider and the reset button show the state of their commands.
    QAction* slider = m_actions[ID_STATUSBAR_ZOOM_SLIDER];
    QAction* reset = m_actions[ID_ZOOM_100];
    m_status->zoomResetButton()->setToolTip(reset->toolTip());
    // The two widgets are not made from the actions, so their enabled state is copied over
    // whenever either action reports a change.
    auto sync = [this, slider, reset] {
        m_status->zoomSlider()->setEnabled(slider->isEnabled());
        m_status->zoomResetButton()->setEnabled(reset->isEnabled());
    };
    connect(slider, &QAction::changed, this, sync);
    connect(reset, &QAction::changed, this, sync);
    // One call by hand sets the starting state, since changed is emitted only from the next change
    // on.
    sync();
}

// Docks the area list on the left and the schedule pane below it. Both can be closed, moved and
// floated, and both are brought back through TogglePane.
void CMainFrame::CreateAreaPane()
{
    m_pane = new CFileView(this);
    m_pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                        QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, m_pane);
    // Wide enough for the fixture schedule's names beside their pictures.
    resizeDocks({m_pane}, {kPaneColumnWidth}, Qt::Horizontal);
    m_schedulePane = new CSchedulePane(this);
    connect(m_schedulePane, &CSchedulePane::statusMessage, this, &CMainFrame::ShowStatusMessage);
    m_schedulePane->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_schedulePane->setFeatures(m_pane->features());
    splitDockWidget(m_pane, m_schedulePane, Qt::Vertical);
    // The schedule pane edits a room through this callback, so the dialog gets the frame as its
    // parent and works in the pane's own edit session.
    m_schedulePane->SetRoomEditor(
        [this](CEditSession& session, const QString& area) { CRoomDataDlg::Run(session, area, this); });
}

QDockWidget* CMainFrame::areaPane() const
{
    return m_pane;
}

QTreeWidget* CMainFrame::areaTree() const
{
    return m_pane->tree();
}

// ---- status bar ---------------------------------------------------------

void CMainFrame::ShowZoom(int percent)
{
    m_status->ShowZoom(percent);
}

void CMainFrame::ShowCursorPosition(int x, int y)
{
    m_status->ShowCursorPosition(x, y);
}

void CMainFrame::ShowStatusMessage(const QString& text)
{
    m_status->showMessage(text, kStatusMessageMs);
}

void CMainFrame::ShowSelectionCount(int count)
{
    m_status->ShowSelectionCount(count);
}

// Slider moves don't pass through ExecuteCommand, so the state of the command is checked here.
// Without an active view nothing happens.
void CMainFrame::OnZoomSlider(double zoom)
{
    if (!CommandState(ID_STATUSBAR_ZOOM_SLIDER).enabled)
        return;
    if (CHalvoEditorView* view = activeView())
        view->ZoomTo(zoom);
}

// ---- recovery copies ----------------------------------------------------

void CMainFrame::SetAutosave(CAutosave* autosave)
{
    m_autosave = autosave;
    // It may come after the first layouts were opened.
    if (m_autosave) {
        for (CChildFrame* child : childFrames()) {
            if (child->document())
                m_autosave->Watch(child->document());
        }
    }
}

// ---- base folder --------------------------------------------------------

void CMainFrame::InitBaseFolder()
{
    m_baseFolder = QDir::currentPath();
    QDir(m_baseFolder).mkdir(QStringLiteral("Layout"));
}

// Needs InitBaseFolder to have run, as the path is put together from the base folder kept there.
QString CMainFrame::layoutFolder() const
{
    return m_baseFolder + QStringLiteral("/Layout");
}

// ---- area list pane -----------------------------------------------------

void CMainFrame::ShowLayoutAreas(CItem_Layout* layout)
{
    if (layout == m_shownLayout)
        return;
    m_shownLayout = layout;
    // The panes work through the edits of the layout's document.
    CChildFrame* child = layout ? FrameOfDocument(layout->document) : nullptr;
    CEditSession* session = child ? child->editSession() : nullptr;
    m_pane->ShowLayoutAreas(layout, session);
    m_schedulePane->ShowLayout(layout, session);
}

// Runs when a document announces its closing. The panes let go of the layout before it is
// destroyed, since they work with the bare pointer.
void CMainFrame::ClearLayoutAreas(CItem_Layout* layout)
{
    m_pane->ClearLayoutAreas(layout);
    m_schedulePane->ForgetLayout(layout);
    // A pointer left here could match a later layout allocated at the same address, and
    // ShowLayoutAreas would then take that one as already shown.
    if (m_shownLayout == layout)
        m_shownLayout = nullptr;
    // Destroys the layout, so this stays the last step; the pointer must not be used after it.
    std::erase_if(m_layouts, [layout](const auto& l) { return l.get() == layout; });
}

// ---- open layouts -------------------------------------------------------

CChildFrame* CMainFrame::activeChild() const
{
    auto* child = qobject_cast<CChildFrame*>(m_mdi->currentSubWindow());
    return child && !child->isClosed() ? child : nullptr;
}

CHalvoEditorView* CMainFrame::activeView() const
{
    CChildFrame* child = activeChild();
    return child ? child->view() : nullptr;
}

CHalvoEditorView* CMainFrame::ViewOfDocument(const CHalvoEditorDoc* doc) const
{
    CChildFrame* child = FrameOfDocument(doc);
    return child ? child->view() : nullptr;
}

CHalvoEditorDoc* CMainFrame::activeDocument() const
{
    CChildFrame* child = activeChild();
    return child ? child->document() : nullptr;
}

// Lists the open layouts' windows and leaves out closed ones that the area still holds, so callers
// don't ask, style or watch a child on its way out.
QList<CChildFrame*> CMainFrame::childFrames() const
{
    QList<CChildFrame*> frames;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(w); child && !child->isClosed())
            frames.append(child);
    }
    return frames;
}

// Finds the window by comparing document pointers among the open children; null when the document
// has none.
CChildFrame* CMainFrame::FrameOfDocument(const CHalvoEditorDoc* doc) const
{
    for (CChildFrame* child : childFrames()) {
        if (child->document() == doc)
            return child;
    }
    return nullptr;
}

// The argument is ignored: it is null when no child is active, and UpdateTitle looks up the active
// child itself.
void CMainFrame::OnSubWindowActivated(QMdiSubWindow*)
{
    UpdateTitle();
    UpdateTabButtons();
}

// Moves the document menu button whenever the area is resized or the tab row is resized, moved,
// shown or hidden. The events are only watched and go on to the base class.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if ((watched == m_mdi && t == QEvent::Resize) ||
        (watched == m_tabs && (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show ||
                               t == QEvent::Hide)))
        PlaceDocumentMenuButton();
    return QMainWindow::eventFilter(watched, event);
}

// Switches the area to tabs once; later calls return at the first test. The tab row exists only
// after setViewMode, so it can't be set up in the constructor.
void CMainFrame::EnsureTabbedView()
{
    if (m_mdi->viewMode() == QMdiArea::TabbedView)
        return;
    m_mdi->setViewMode(QMdiArea::TabbedView);
    auto* tabs = m_mdi->findChild<QTabBar*>();
    if (!tabs)
        return;
    // Tabs as wide as their titles, from the left, as a notebook has them;
    // only the active one carries a close button.
    tabs->setExpanding(false);
    tabs->setElideMode(Qt::ElideRight);
    tabs->setUsesScrollButtons(true);
    m_tabs = tabs;
    connect(tabs, &QTabBar::currentChanged, this, &CMainFrame::UpdateTabButtons);
    tabs->installEventFilter(this);
    // Made after the frame was shown, the tab row appears as it would have
    // with the area.
    if (m_mdi->isVisible() && !tabs->testAttribute(Qt::WA_WState_ExplicitShowHide))
        tabs->show();
}

// Puts the document menu button at the right end of the tab row and shortens the row to make room.
// The button is hidden when the row is hidden or has no tabs.
void CMainFrame::PlaceDocumentMenuButton()
{
    // The setGeometry call below sends move and resize events that come back here through
    // eventFilter; m_placingTabs stops that recursion.
    if (!m_tabs || !m_docButton || m_placingTabs)
        return;
    const bool shown = m_tabs->isVisibleTo(m_mdi) && m_tabs->count() > 0;
    m_docButton->setVisible(shown);
    if (!shown)
        return;
    // The side is the row's height less 4, kept between 16 and 24. A row 30 high gives 26, cut to
    // 24, and a room of 28; a row 18 high gives 14, raised to 16, and a room of 20.
    const int side = qBound(16, m_tabs->height() - 4, 24);
    const int room = side + 4;
    // The tab row ends before the button, so that no tab or scroll arrow
    // hides under it.
    QRect row = m_tabs->geometry();
    // QRect::right is the last column inside the row. With an area 800 wide and a room of 28 the
    // row ends at column 771, and the button starts at 774 and covers 24 columns, which leaves 2
    // free at the edge.
    const int right = m_mdi->width() - room - 1;
    if (row.right() > right) {
        row.setRight(right);
        m_placingTabs = true;
        m_tabs->setGeometry(row);
        m_placingTabs = false;
    }
    m_docButton->setFixedSize(side, side);
    m_docButton->move(m_mdi->width() - room + 2, row.top() + (row.height() - side) / 2);
    // Both are children of the area, so the button is put on top of its siblings.
    m_docButton->raise();
}

void CMainFrame::FillDocumentMenu(QMenu* menu)
{
    menu->clear();
    const QMdiSubWindow* current = m_mdi->currentSubWindow();
    // Creation order keeps each layout at its place in the menu, whichever was used last.
    for (QMdiSubWindow* child : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        QAction* a = menu->addAction(child->windowIcon(), child->windowTitle());
        a->setCheckable(true);
        a->setChecked(child == current);
        // The guarded pointer turns null when the child is deleted, so an entry that outlives its
        // window does nothing.
        connect(a, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(child)] {
            if (window)
                m_mdi->setActiveSubWindow(window);
        });
    }
}

// Shows the close button on the current tab only. The button is hidden and not removed, so it is
// there again when its tab becomes current.
void CMainFrame::UpdateTabButtons()
{
    if (!m_tabs)
        return;
    PlaceDocumentMenuButton();
    for (int i = 0; i < m_tabs->count(); ++i) {
        // The style decides on which side the close button sits, so both sides are looked at; a
        // side without one gives null.
        for (auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
            if (QWidget* button = m_tabs->tabButton(i, side))
                button->setVisible(i == m_tabs->currentIndex());
        }
    }
}

// Shows the active layout's title behind the application name, or the name alone when none is
// open. AddLayoutWindow connects it to each child's title changes too.
void CMainFrame::UpdateTitle()
{
    CChildFrame* child = activeChild();
    setWindowTitle(child ? ApplicationName() + QStringLiteral(" - ") + child->windowTitle()
                         : ApplicationName());
}

// ---- commands -----------------------------------------------------------

QAction* CMainFrame::action(int id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

std::vector<int> CMainFrame::commandIds() const
{
    std::vector<int> ids;
    for (const auto& [id, a] : m_actions)
        ids.push_back(id);
    return ids;
}

// Lists who may handle a command: the active view, its document, the frame and the application.
// The first two are null without an open layout. It is built anew for each use, since the pointers
// are good only as long as the active child stays.
CMainFrame::CommandRoute CMainFrame::Route() const
{
    CChildFrame* child = activeChild();
    // The state queries are const but the route holds non-const targets, hence the cast.
    return {child ? static_cast<CCommandTarget*>(child->view()) : nullptr,
            child ? child->documentTarget() : nullptr, const_cast<CMainFrame*>(this),
            m_appTarget};
}

CCmdUI CMainFrame::CommandState(int id) const
{
    return EvaluateCommandState(id, Route());
}

// Runs a command and tells whether it was handled; false also means that it was disabled.
bool CMainFrame::ExecuteCommand(int id)
{
    // A shortcut or a stale element must not run a command that its update
    // rule disables right now.
    if (!CommandState(id).enabled) {
        // Qt has already flipped the mark of a checkable action when triggered arrives, so a
        // refused command gets its true state back here.
        UpdateCommandStates();
        return false;
    }
    return RouteCommand(id, Route());
}

void CMainFrame::UpdateCommandStates()
{
    // Changing an action emits signals whose receivers may ask for another update; the flag keeps
    // such a call from starting a second pass inside this one.
    if (m_updating)
        return;
    m_updating = true;
    const CommandRoute route = Route();
    for (const auto& [id, a] : m_actions) {
        const CCmdUI ui = EvaluateCommandState(id, route);
        a->setEnabled(ui.enabled);
        // Only a differing mark is set.
        if (a->isCheckable() && a->isChecked() != ui.checked)
            a->setChecked(ui.checked);
    }
    m_updating = false;
}

void CMainFrame::OnIdle()
{
    UpdateCommandStates();
}

// Answers for the frame's own commands; true means that the state in ui is settled. What is not
// decided here is left to UpdateFrameCommand, which gets the facts it needs in a context instead
// of the frame.
bool CMainFrame::OnUpdateCommand(CCmdUI& ui)
{
    if (ui.id == ID_VIEW_FIXTURE_LIST) {
        ui.enabled = true;
        ui.checked = m_schedulePane->isVisibleTo(this);
        return true;
    }
    // The lighting set-up, like the other set-up commands, with a layout open.
    if (ui.id == ID_FIXTURE_DATA || ui.id == ID_ROOM_TYPES) {
        ui.enabled = activeView() != nullptr;
        return true;
    }
    FrameCommandContext ctx;
    CChildFrame* child = activeChild();
    ctx.hasActiveChild = child != nullptr;
    ctx.activeDocument = child ? child->document() : nullptr;
    // Points into the view's own state, so the context must not be kept beyond this call.
    ctx.activeView = child && child->view() ? &child->view()->editState() : nullptr;
    ctx.paneVisible = m_pane->isVisibleTo(this);
    ctx.appLook = m_appLook;
    return UpdateFrameCommand(ui, ctx);
}

// Carries out the frame's own commands; true means that the id was dealt with, even if a dialog
// was cancelled or no layout was open. False is returned for ids that are not the frame's.
bool CMainFrame::OnCommand(int id)
{
    switch (id) {
    case ID_LAYOUT_NEW:
        OnLayoutNew();
        return true;
    case ID_LAYOUT_OPEN:
        OnLayoutOpen();
        return true;
    case ID_LAYOUT_CLOSE:
        OnLayoutClose();
        return true;
    case ID_LAYOUT_SAVE:
        OnLayoutSave();
        return true;
    case ID_LAYOUT_EXPORT:
        OnLayoutExport();
        return true;
    case ID_LAYOUT_PRINT:
    case ID_LAYOUT_PDF:
        // The document can be missing even when a child is active, so both are tested before it is
        // dereferenced.
        if (CChildFrame* child = activeChild(); child && child->document())
            RunSheetCommand(id, this, *child->document(), child->editSession());
        return true;
    case ID_LAYOUT_MENU:
        // Only opens its drop-down.
        return true;
    case ID_STATUSBAR_ZOOM_SLIDER:
        // The slider's moves arrive through OnZoomSlider.
        return true;
    case ID_VIEW_AREA_LIST:
        TogglePane(m_pane, this);
        return true;
    case ID_VIEW_FIXTURE_LIST:
        TogglePane(m_schedulePane, this);
        return true;
    case ID_FIXTURE_DATA:
        if (CHalvoEditorView* view = activeView())
            CFixtureDataDlg::Run(view->editSession(), m_settings, this);
        return true;
    case ID_ROOM_TYPES:
        CRoomTypesDlg::Run(m_settings, this);
        return true;
    default:
        if (id >= ID_VIEW_APPLOOK_FIRST && id <= ID_VIEW_APPLOOK_LAST) {
            SetAppLook(id);
            return true;
        }
        return false;
    }
}

// ---- layout commands ----------------------------------------------------

void CMainFrame::OnLayoutNew()
{
    CNewLayoutDlg dialog(
        m_baseFolder, [this](const NewLayoutPlan& plan) { CreateLayout(plan); },
        this);
    CMessageService::RunModal(dialog);
}

// Writes an empty layout file, opens it as any other and then fills in the plan. Returns true only
// when the filled layout could be saved too.
bool CMainFrame::CreateLayout(const NewLayoutPlan& plan)
{
    if (!CreateEmptyLayoutFile(plan.filePath)) {
        CMessageService::Warning(this, NewLayoutMessage(NewLayoutError::CannotCreate));
        return false;
    }
    OpenedLayout opened = OpenLayoutFile(plan.filePath);
    if (!opened.result.ok())
        return false;
    // Filled in before the window is made, as AddLayoutWindow goes on to UpdateExtent and
    // ResetZoom.
    opened.layout->name = plan.layoutName;
    opened.layout->imagePath = plan.imageCopyPath;
    opened.layout->extent = plan.extent;
    CChildFrame* child = AddLayoutWindow(opened);
    CHalvoEditorDoc* doc = child->document();
    // A new layout starts from the fixture data saved as the default (a
    // design-data file left beside a deleted layout of the same name is
    // not taken over).
    doc->setDesignData(m_settings ? FixtureDefaults(*m_settings) : DesignData());
    // Zero or less means that the plan brings no scale, and the document's own is left alone.
    if (plan.unitsPerMetre > 0) { // the scale of a PDF or DXF plan
        doc->SetUnitsPerMetre(plan.unitsPerMetre);
    }
    doc->MarkModified();
    QString error;
    const bool saved = doc->SaveLayout(&error);
    // Moving the owner leaves the layout at its address, so the pointer that the document got in
    // AddLayoutWindow stays good.
    m_layouts.push_back(std::move(opened.layout));
    UpdateTitle();
    // A failed save doesn't undo the opening: the window stays with the layout in it, and the user
    // can save again.
    if (!saved)
        CMessageService::Warning(this, SaveFailureMessage(error));
    return saved;
}

void CMainFrame::OnLayoutOpen()
{
    const QString path = CMessageService::GetOpenFileName(
        this, layoutFolder(), QStringLiteral("Halvo Layout Files(*.hed)"));
    if (path.isEmpty())
        return;
    OpenLayout(path);
}

// Opens a layout file in a new window. False also covers a layout that is already open, whose
// window is then brought to the front.
bool CMainFrame::OpenLayout(const QString& path)
{
    // The extension test: ".hed" in any case, with at least one character
    // before it; another file gets a message instead of silence.
    if (path.indexOf(QStringLiteral(".hed"), 0, Qt::CaseInsensitive) < 1) {
        CMessageService::Warning(
            this, QCoreApplication::translate("MainFrame", "[%1]はレイアウトファイル(*.hed)ではありません.")
                      .arg(QDir::toNativeSeparators(path)));
        return false;
    }

    for (const auto& l : m_layouts) {
        if (l->filePath == path) {
            if (CChildFrame* child = FrameOfDocument(l->document)) {
                m_mdi->setActiveSubWindow(child);
                child->raise();
            }
            return false;
        }
    }

    OpenedLayout opened = OpenLayoutFile(path);
    if (!opened.result.ok()) {
        // Only a file that can't be opened is reported with path and cause; any other error is
        // reported as a bad format.
        if (opened.result.error == ArchiveError::FileOpen)
            CMessageService::Warning(this, QCoreApplication::translate("MainFrame", "%1 を開けませんでした。\n%2")
                                               .arg(QDir::toNativeSeparators(path), opened.result.detail));
        else
            CMessageService::Warning(this, BadFormatMessage());
        return false;
    }

    // Read now because AddLayoutWindow moves the document out of opened, which leaves this pointer
    // empty.
    const QString designWarning = opened.document->designDataWarning();
    AddLayoutWindow(opened);
    // Copied before the layout is moved into m_layouts on the next line.
    const QString image = opened.layout->imagePath;
    m_layouts.push_back(std::move(opened.layout));
    UpdateTitle();
    // A missing background image doesn't stop the opening, so the warning comes once the layout is
    // in place.
    if (!image.isEmpty() && !QFileInfo::exists(image))
        CMessageService::Warning(this, QCoreApplication::translate("MainFrame", "背景ファイル[%1]が見つかりません").arg(image));
    // A damaged design-data file was set aside; the layout is open all the same.
    if (!designWarning.isEmpty())
        CMessageService::Warning(this, designWarning);
    return true;
}

// Opens a recovery copy under the path of its original, so that saving writes to the original.
// Returns null and fills error on failure; error is written without a test and must not be null.
// The document returned belongs to its child frame.
CHalvoEditorDoc* CMainFrame::OpenRecoveredLayout(const QString& copyPath, const QString& originalPath,
                                                 QString* error)
{
    // Two windows with the same file path would overwrite each other's saves, so an open original
    // refuses the recovery.
    for (const auto& l : m_layouts) {
        if (l->filePath == originalPath) {
            *error = QCoreApplication::translate("MainFrame", "[%1]は既に開いています。").arg(QDir::toNativeSeparators(originalPath));
            return nullptr;
        }
    }
    OpenedLayout opened = OpenLayoutFile(copyPath);
    if (!opened.result.ok()) {
        *error = BadFormatMessage() + u'\n' + opened.result.detail;
        return nullptr;
    }
    // Set before AddLayoutWindow, which looks up the stored view by this path; the copy's path
    // would not find the original's.
    opened.layout->filePath = originalPath;
    opened.layout->imagePath = FindBackgroundImage(opened.document->storedImagePath, originalPath);
    // The design data is the original layout's (the copy has none beside
    // it), so that saving the recovered layout does not empty it.
    const DesignDataLoad design = LoadDesignData(originalPath, DamagedDesignData::Keep);
    opened.document->setDesignData(design.data);
    CHalvoEditorDoc* doc = AddLayoutWindow(opened)->document();
    m_layouts.push_back(std::move(opened.layout));
    // The recovered content is not yet in the original file. Marked as modified, it makes
    // SaveModified ask before the window closes.
    doc->MarkModified();
    UpdateTitle();
    return doc;
}

// Makes the window for an opened layout and links the layout and its document to each other. It
// takes the document out of opened but leaves the layout there, and the caller has to move that
// into m_layouts.
CChildFrame* CMainFrame::AddLayoutWindow(OpenedLayout& opened)
{
    // The bare pointers are taken first, because opened.document is empty after the move below.
    CItem_Layout* layout = opened.layout.get();
    CHalvoEditorDoc* doc = opened.document.get();
    connect(doc, &CHalvoEditorDoc::aboutToClose, this, &CMainFrame::ClearLayoutAreas);

    // The tab row has to exist before the first child is added.
    EnsureTabbedView();
    auto* child = new CChildFrame(std::move(opened.document), this);
    connect(child, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitle);
    m_mdi->addSubWindow(child);
    child->showMaximized();
    m_mdi->setActiveSubWindow(child);

    ShowLayoutAreas(layout);
    doc->layout = layout;
    layout->document = doc;
    doc->UpdateExtent();
    // Gives the view a defined zoom first; a layout without a stored view keeps this one.
    child->view()->ResetZoom();
    // Reopened, a layout comes back as it was last looked at.
    if (m_settings) {
        if (const std::optional<StoredView> v = LoadStoredView(*m_settings, layout->filePath))
            child->view()->RestoreView(v->zoom, v->topLeft);
    }
    if (m_autosave)
        m_autosave->Watch(doc);
    return child;
}

void CMainFrame::OnLayoutClose()
{
    if (CChildFrame* child = activeChild())
        child->close();
}

// Saves the active layout under its own path. Success goes to the status bar, failure to a message
// box that has to be closed.
void CMainFrame::OnLayoutSave()
{
    CHalvoEditorDoc* doc = activeDocument();
    if (!doc)
        return;
    QString error;
    if (!doc->SaveLayout(&error)) {
        CMessageService::Warning(this, SaveFailureMessage(error));
        return;
    }
    if (doc->layout)
        ShowStatusMessage(SavedText(doc->layout->filePath));
}

// Exports the active layout to a folder the user picks; an empty folder name means that the choice
// was cancelled.
void CMainFrame::OnLayoutExport()
{
    CHalvoEditorDoc* doc = activeDocument();
    if (!doc)
        return;
    const QString folder = CMessageService::GetExistingDirectory(this);
    if (folder.isEmpty())
        return;
    const ExportResult result = ExportLayout(*doc, folder, DecodesAsImage);
    if (!result.ok()) {
        CMessageService::Warning(this, QCoreApplication::translate("MainFrame", "レイアウトを出力できませんでした。\n%1")
                                           .arg(result.message));
        return;
    }
    ShowStatusMessage(QCoreApplication::translate("MainFrame", "出力しました: %1 (%2 ファイル)")
                          .arg(QDir::toNativeSeparators(result.exportPath))
                          .arg(result.imagePath.isEmpty() ? 1 : 2));
    // A missing background image doesn't make the export fail, so it is reported in addition to
    // the success message.
    if (!result.missingImage.isEmpty())
        CMessageService::Warning(this, QCoreApplication::translate("MainFrame", "背景ファイル[%1]が見つかりません").arg(result.missingImage));
}

// Saves a document to its layout's path and shows the file name as its title. Without a layout
// there is no path, and the answer is false, the same as for a failed save.
bool CMainFrame::SaveDocument(CHalvoEditorDoc* doc)
{
    if (!doc || !doc->layout)
        return false;
    const QString path = doc->layout->filePath;
    QString error;
    if (!doc->OnSaveDocument(path, &error)) {
        CMessageService::Warning(this, SaveFailureMessage(error));
        return false;
    }
    doc->SetTitle(QFileInfo(path).fileName());
    ShowStatusMessage(SavedText(path));
    return true;
}

// Asks about unsaved changes and tells whether closing may go on. True means nothing to save,
// saved, or changes given up; false means cancelled or that the save failed.
bool CMainFrame::SaveModified(CHalvoEditorDoc* doc)
{
    if (!doc || !doc->IsModified())
        return true;
    // A document without a layout has no file name, so its title stands in for it in the question.
    const QString name =
        doc->layout ? QFileInfo(doc->layout->filePath).fileName() : doc->title();
    const QMessageBox::StandardButton answer = CMessageService::Show(
        this, QMessageBox::Warning, QCoreApplication::translate("MainFrame", "%1 への変更を保存しますか?").arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::Yes:
        return SaveDocument(doc);
    case QMessageBox::No:
        return true;
    // Cancel and a message box closed without an answer both end here.
    default:
        return false;
    }
}

// ---- looks and settings -------------------------------------------------

void CMainFrame::SetAppLook(int lookId)
{
    m_appLook = lookId;
    if (QAction* a = action(lookId))
        a->setChecked(true);
    ApplyAppLook(this, lookId);
    ApplyDialogLook(lookId);
    // The symbol palettes outlive a look change; they take the new colours.
    if (m_mdi) {
        for (CChildFrame* child : childFrames()) {
            if (CNewSymbol* palette = child->view() ? child->view()->palette() : nullptr)
                palette->ApplyColours(CHeaderDialog::dialogColours());
        }
    }
    // Only a new look is written: storing the one just read would rewrite
    // the settings file at every start.
    bool stored = false;
    // A missing or unreadable value leaves stored false and is written even if its 0 happened to
    // equal the look. On a first start the default look is therefore written once.
    if (m_settings && (m_settings->value(kLookKey).toInt(&stored) != m_appLook || !stored))
        m_settings->setValue(kLookKey, m_appLook);
}

// A missing or unknown language code falls back to the system's language.
UiLanguage CMainFrame::StoredLanguage(QSettings& settings)
{
    const std::optional<UiLanguage> stored = UiLanguageFromCode(settings.value(kLanguageKey).toString());
    return stored ? *stored : SystemUiLanguage();
}

// Switches the language and keeps the choice for the next start. The setting is compared on its
// own, so choosing the current language still stores it when the file holds another or none.
void CMainFrame::SetLanguage(UiLanguage language)
{
    // Every window hears of it through LanguageChange and shows its texts
    // anew; the documents are not touched.
    if (language != CurrentUiLanguage())
        ApplyUiLanguage(language);
    // Done even without a change, so that the ribbon shows the language really in use and not just
    // the one clicked.
    m_ribbon->ShowLanguage(CurrentUiLanguage());
    if (m_settings && m_settings->value(kLanguageKey).toString() != UiLanguageCode(language))
        m_settings->setValue(kLanguageKey, UiLanguageCode(language));
}

void CMainFrame::SaveFrameState(QSettings& settings) const
{
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    settings.setValue(kRibbonKey, m_ribbon->categoryName());
}

// Brings back the window's place first and the panes after it, so the panes are laid out in a
// window that already has its size. Missing or refused values leave the defaults.
void CMainFrame::RestoreFrameState(QSettings& settings)
{
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    // Qt itself refuses a placement stored on a screen of a much different
    // width (another screen, another scale); that is then a first start.
    PlaceOnScreen(!geometry.isEmpty() && restoreGeometry(geometry));
    // Qt's own check of the panes' layout looks at its markers only, and a
    // damaged value would crash here: only a well-formed one is restored.
    const QByteArray state = settings.value(kStateKey).toByteArray();
    if (!state.isEmpty() && FrameStateIsSound(state))
        restoreState(state);
}

// Puts the window on a visible part of some screen: a first start gets a fresh place, and a
// restored one is moved only if it doesn't fit. Without any screen the geometry is left alone.
void CMainFrame::PlaceOnScreen(bool restored)
{
    QList<QRect> areas;
    // The primary screen goes first, because a first start takes areas.front(); the loop then
    // skips it.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    if (areas.isEmpty())
        return;
    // The window manager's frame is known only once the window is shown;
    // before that a usual title bar and border are allowed for.
    QMargins frame(2, 28, 2, 2);
    if (isVisible() && frameGeometry() != geometry())
        frame = QMargins(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    if (!restored) {
        // The minimum size is that of the client area, so the frame is added before it is compared
        // with screen space.
        const QSize least = minimumSizeHint().grownBy(frame);
        setGeometry(ClientOfFrame(FirstWindowGeometry(areas.front(), least), frame));
        return;
    }
    // A maximised or full-screen window already fills its screen, and setting a geometry would
    // disturb that state.
    if (isMaximized() || isFullScreen())
        return;
    // The fit is judged with the frame included, so that the title bar stays within reach. A
    // client at (100, 100) of 800 x 600 with the usual margins becomes (98, 72) of 804 x 630.
    const QRect outer = geometry().marginsAdded(frame);
    const QRect fitted = FitWindowGeometry(outer, areas);
    if (fitted != outer)
        setGeometry(ClientOfFrame(fitted, frame));
}

// Renews Qt's own texts after a change of language. Such an event can arrive before the
// constructor has made the area, hence the test of m_mdi.
void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_mdi)
        RetranslateQtTexts(this);
}

// Closes in two passes: the first asks about each layout, and the second closes them all. With a
// single pass, a Cancel at the third layout would come after two were already closed. Layouts
// answered with Yes are saved by then and stay saved.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Every modified layout is asked about first; Cancel keeps all of them.
    const QList<CChildFrame*> children = childFrames();
    for (CChildFrame* child : children) {
        if (!SaveModified(child->document())) {
            event->ignore();
            return;
        }
    }
    for (CChildFrame* child : children)
        child->CloseWithoutAsking();
    event->accept();
}

} // namespace halvo
