// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/language.h"
#include "shell/rules/command_route.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QSettings;
class QMenu;
class QTabBar;
class QToolButton;
class QTreeWidget;

namespace halvo {

class CAutosave;
class CChildFrame;
class CFileView;
class CSchedulePane;
class CHalvoEditorDoc;
class CHalvoEditorView;
class CItem_Layout;
class CRibbonBar;
class CRibbonStatusBar;
class CToolRegistry;
struct NewLayoutPlan;
struct OpenedLayout;

// The editor's one top-level window: ribbon, tabbed child frames (one per
// open layout), the area list pane and the status bar. Every command is one
// QAction of the frame; its state is evaluated along the command route
// (active view, its document, this frame, the application) whenever the event
// loop goes idle.
class CMainFrame : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    // appTarget is the last object of the command route (may be null).
    // settings, when given, supplies "ApplicationLook" and stores look
    // changes; it must outlive the frame. tools is the application's tool
    // registry, handed to every view; without one the frame makes its own.
    explicit CMainFrame(CCommandTarget* appTarget = nullptr, QSettings* settings = nullptr,
                        CToolRegistry* tools = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // ---- status bar -----------------------------------------------------
    void ShowZoom(int percent);
    void ShowCursorPosition(int x, int y);
    // The count of selected symbols of the active view; -1 outside the
    // selection mode hides it.
    void ShowSelectionCount(int count);
    // A notice of what an action did, shown for kStatusMessageMs in the
    // status bar's left part.
    void ShowStatusMessage(const QString& text);
    static constexpr int kStatusMessageMs = 5000;
    // The first width of the pane column at the left (area list, fixture list).
    static constexpr int kPaneColumnWidth = 250;

    // ---- base folder ----------------------------------------------------
    // Records the current directory and creates its "Layout" sub-folder.
    void InitBaseFolder();
    const QString& baseFolder() const { return m_baseFolder; }
    QString layoutFolder() const;

    // ---- area list pane -------------------------------------------------
    void ShowLayoutAreas(CItem_Layout* layout);
    // Empties the pane and removes and destroys the descriptor.
    void ClearLayoutAreas(CItem_Layout* layout);
    CItem_Layout* shownLayout() const { return m_shownLayout; }
    QDockWidget* areaPane() const;
    CFileView* fileView() const { return m_pane; }
    CSchedulePane* schedulePane() const { return m_schedulePane; }
    QTreeWidget* areaTree() const;

    // ---- open layouts ---------------------------------------------------
    const std::vector<std::unique_ptr<CItem_Layout>>& openLayouts() const { return m_layouts; }
    QMdiArea* mdiArea() const { return m_mdi; }
    // The current child frame of the tab area (also while another window,
    // such as a message box, has the focus), or null.
    CChildFrame* activeChild() const;
    CHalvoEditorView* activeView() const;
    CHalvoEditorDoc* activeDocument() const;
    // The view of an open document, or null.
    CHalvoEditorView* ViewOfDocument(const CHalvoEditorDoc* doc) const;
    QList<CChildFrame*> childFrames() const;

    // ---- commands -------------------------------------------------------
    // The action of a command id, or null.
    QAction* action(int id) const;
    // All command ids that have an action.
    std::vector<int> commandIds() const;
    // Runs a command along the route when its current state is enabled;
    // false when it is disabled or nobody handled it.
    bool ExecuteCommand(int id);
    // The state of a command along the route.
    CCmdUI CommandState(int id) const;
    // Evaluates and applies the state of every action (run when the event
    // loop goes idle).
    void UpdateCommandStates();

    bool OnUpdateCommand(CCmdUI& ui) override;
    bool OnCommand(int id) override;

    // ---- layout commands ------------------------------------------------
    // "新規作成": the new-layout dialog, which creates the layout on OK.
    void OnLayoutNew();
    // Creates the layout that the new-layout dialog prepared: an empty
    // layout file, opened, shown at 100 %, marked modified and saved, then
    // added to the open layouts. False (after a message) when the file
    // cannot be created or saved.
    bool CreateLayout(const NewLayoutPlan& plan);
    void OnLayoutOpen();
    // Opens a layout file as the open command does after its dialog; false
    // when nothing was opened (also when the layout was already open and was
    // only brought to the top).
    bool OpenLayout(const QString& path);
    // Opens a recovery copy as the layout at originalPath: marked modified,
    // so that its save writes the original. Null, with the reason in
    // *error, when the copy cannot be read or that layout is open already.
    CHalvoEditorDoc* OpenRecoveredLayout(const QString& copyPath, const QString& originalPath, QString* error);
    // Every layout open already or opened from now on gets recovery copies
    // from it.
    void SetAutosave(CAutosave* autosave);

    // Closes the active layout; a modified one asks whether to save first.
    void OnLayoutClose();
    void OnLayoutSave();
    void OnLayoutExport();

    // The standard save of a document: writes it when modified, then titles
    // its window with the file name. Reports a failure; false then.
    bool SaveDocument(CHalvoEditorDoc* doc);
    // Asks whether to save a modified document before it closes: true when
    // it may close (saved or discarded), false on Cancel or a failed save.
    bool SaveModified(CHalvoEditorDoc* doc);

    // ---- looks and settings ---------------------------------------------
    int appLook() const { return m_appLook; }
    // The per-user settings the frame was given (may be null).
    QSettings* settings() const { return m_settings; }
    // Switches the application look and stores it as "ApplicationLook".
    void SetAppLook(int lookId);
    // The language of the interface: applied at once to every window
    // (through LanguageChange) and kept in the settings as "Language".
    void SetLanguage(UiLanguage language);
    // The language kept in settings, or the system's when none is kept.
    static UiLanguage StoredLanguage(QSettings& settings);

    // The frame's placement, the pane's docking state and the ribbon state.
    void SaveFrameState(QSettings& settings) const;
    // Without a stored placement (or with one that cannot be read) the
    // window takes 80 % of the primary screen's available area, centred; a
    // stored one that no longer fits any screen is brought back onto one.
    // A stored layout of the panes that is not well formed is passed over.
    void RestoreFrameState(QSettings& settings);

    CToolRegistry& toolRegistry() const { return *m_tools; }

    CRibbonBar* ribbon() const { return m_ribbon; }
    CRibbonStatusBar* ribbonStatusBar() const { return m_status; }
    // The button at the right edge of the tab row; its menu lists the open
    // layouts and brings the chosen one to the top.
    QToolButton* documentMenuButton() const { return m_docButton; }

    static QString ApplicationName();
    // The settings entry of the panes' layout.
    static QString StateSettingsKey();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceOnScreen(bool restored);
    void CreateActions();
    void CreateStatusBar();
    void CreateAreaPane();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateTitle();
    void OnZoomSlider(double zoom);
    void OnIdle();
    void UpdateTabButtons();
    void EnsureTabbedView();
    void PlaceDocumentMenuButton();
    void FillDocumentMenu(QMenu* menu);
    // Active view, its document, this frame, the application.
    using CommandRoute = std::array<CCommandTarget*, 4>;
    CommandRoute Route() const;
    CChildFrame* FrameOfDocument(const CHalvoEditorDoc* doc) const;
    // The window of a layout just read: its child frame, shown in the area
    // list pane, at 100 %.
    CChildFrame* AddLayoutWindow(OpenedLayout& opened);

    CCommandTarget* m_appTarget;
    QSettings* m_settings;
    std::unique_ptr<CToolRegistry> m_ownTools;
    CToolRegistry* m_tools;
    QMdiArea* m_mdi = nullptr;
    CRibbonBar* m_ribbon = nullptr;
    CRibbonStatusBar* m_status = nullptr;
    CFileView* m_pane = nullptr;
    CSchedulePane* m_schedulePane = nullptr; // "器具リスト", below the area list
    QTabBar* m_tabs = nullptr;
    QToolButton* m_docButton = nullptr;
    bool m_placingTabs = false;
    QActionGroup* m_lookGroup = nullptr;
    std::map<int, QAction*> m_actions;
    std::vector<std::unique_ptr<CItem_Layout>> m_layouts;
    CItem_Layout* m_shownLayout = nullptr;
    CAutosave* m_autosave = nullptr;
    QString m_baseFolder;
    int m_appLook;
    bool m_updating = false;
};

} // namespace halvo
