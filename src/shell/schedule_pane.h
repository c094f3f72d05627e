// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"
#include "shell/schedule_worker.h"

#include <QDockWidget>
#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <vector>

#include <QIcon>

class QLabel;
class QToolButton;
class QTreeView;

namespace halvo {

class CDrawObj;
class CEditSession;
class CHalvoEditorDoc;
class CItem_Layout;
class CScheduleModel;

// The fixture schedule pane ("器具リスト"): per area of the shown layout the
// count of symbols per type, the symbols in no area ("エリア外") and the
// totals, with each area's lighting figures (m², target, needed, average
// illuminance, W, W/m², marks). It follows every change of the layout's
// document and design data; its buttons save the schedule as a CSV file,
// open the room data of the selected area and attach a photometric file to
// a symbol type. When fittings have photometric files, each area also shows
// its direct illuminance (Ē, Emin, Emax, U0), those below the room's target
// marked.
class CSchedulePane : public QDockWidget {
    Q_OBJECT
public:
    explicit CSchedulePane(QWidget* parent = nullptr);
    ~CSchedulePane() override;

    // Shows the schedule of a layout (its document may join it a moment
    // later). session: the edits of its document (null when it has none),
    // which tell the areas still being drawn; the schedule leaves them out.
    void ShowLayout(CItem_Layout* layout, CEditSession* session);
    // The layout is closing: the pane shows none when it was the shown one.
    void ForgetLayout(CItem_Layout* layout);
    // Opens the room data of an area of the shown document (the frame's
    // dialog), edited through its session.
    using RoomEditor = std::function<void(CEditSession&, const QString& areaName)>;
    void SetRoomEditor(RoomEditor editor) { m_roomEditor = std::move(editor); }

    QTreeView* tree() const { return m_tree; }
    // The rows the tree shows.
    CScheduleModel* model() const { return m_model; }
    // The tree's column with the picture of each type: the last one, shown
    // between the name and the count.
    int pictureColumn() const;
    QToolButton* saveButton() const { return m_save; }
    QToolButton* roomButton() const { return m_room; }
    QToolButton* photometryButton() const { return m_photometry; }
    const FixtureSchedule& schedule() const { return *m_schedule; }
    const LightingFigures& figures() const { return *m_figures; }
    // The columns of the tree while no fitting has a photometric file; the
    // direct illuminance's four columns (Ē, Emin, Emax, U0) otherwise come
    // after the count and move the lumen method's figures along.
    enum Column {
        NameColumn,
        CountColumn,
        AreaColumn,
        TargetColumn,
        NeededColumn,
        AverageColumn,
        WattsColumn,
        DensityColumn,
        MarksColumn,
        ColumnCount
    };
    // Builds the schedule afresh now instead of after the pending events.
    void RefreshNow();
    // Brings the schedule up to date with the changes told so far, now:
    // a build running off the GUI thread is waited for.
    void WaitForSchedule();
    // Whether a build runs off the GUI thread.
    bool building() const { return m_running; }

    // Asks for a file and writes the CSV there; false when nothing was written.
    bool SaveCsv();
    // Asks for a symbol type and a photometric file and attaches it; false
    // when nothing was attached.
    bool AttachPhotometryFile();

protected:
    void changeEvent(QEvent* event) override;
signals:
    // A notice for the status bar (the CSV file was written).
    void statusMessage(const QString& text);

private:
    // The buttons' and the list's texts in the language of the moment.
    void ApplyTexts();
    // The session of the shown document, or null: attaching a file and
    // editing room data are undoable steps through it.
    CEditSession* Session() const;
    void RefreshLater();
    // A build of the schedule runs: counts and figures of a copy of the
    // document, which follows its changes (a CScheduleEngine). Small
    // changes of symbols are taken in at once on the GUI thread; a build
    // that copies the document, or follows a change of areas, of the
    // design data or of many symbols, runs in the pane's thread pool. The
    // result of a build that ran while the document changed is shown, and
    // another build follows. here: everything on this thread, now.
    void Refresh(bool here = false);
    struct Job {
        uint64_t generation = 0;
        std::shared_ptr<CScheduleEngine> engine;
        bool reset = false; // the engine starts from the copy below
        std::vector<CItem_Symbol> storage;
        std::vector<std::unique_ptr<CDrawObj>> objects;
        std::vector<ScheduleEdit> edits;
        bool forgetFigures = false;
        ScheduleState state;
        bool ok = false;
        ScheduleBuild build;
    };
    static void Run(Job& job);
    void Delivered(const std::shared_ptr<Job>& job);
    void Show(ScheduleBuild build);
    // Keeps a change of the document for the next build.
    void Record(const DocumentChange& change);
    // The state the next build reads; adds the changes made without a
    // notice to the edits.
    ScheduleState StateNow();
    void Attach(CHalvoEditorDoc* doc);
    void Fill();
    // The columns' sizes and the picture's place beside the name.
    void SetUpColumns();
    void FitColumnsLater();
    void FitColumns();
    const std::vector<QIcon>& Pictures();
    // The area of the selected top-level entry, or empty.
    QString SelectedArea() const;

    CItem_Layout* m_layout = nullptr;
    QPointer<CHalvoEditorDoc> m_doc;
    CScheduleModel* m_model;
    QTreeView* m_tree;
    QToolButton* m_save;
    QToolButton* m_room;
    QToolButton* m_photometry;
    // Shared with the rows of the tree.
    std::shared_ptr<const FixtureSchedule> m_schedule = std::make_shared<const FixtureSchedule>();
    std::shared_ptr<const LightingFigures> m_figures = std::make_shared<const LightingFigures>();
    RoomEditor m_roomEditor;
    // The engine between builds (a build holds it while it runs), the
    // changes told since the last build, and what the engine's copy was
    // last given.
    std::shared_ptr<CScheduleEngine> m_engine;
    std::vector<ScheduleEdit> m_edits;
    bool m_copied = false; // the engine's copy follows the document
    std::size_t m_toldSymbols = 0;
    std::vector<QString> m_copiedNames;
    std::vector<int> m_copiedSkipped;
    ScheduleState m_builtState;
    bool m_forgetFigures = false;
    uint64_t m_generation = 0; // the document shown, counted
    bool m_running = false;
    bool m_again = false; // asked for while a build ran
    bool m_shownForDocument = false;
    QLabel* m_busy;
    bool m_filled = false;
    bool m_refreshPending = false;
    bool m_fitPending = false;
    bool m_columnsReset = true;    // the columns are sized afresh at the next fit
    std::vector<QIcon> m_pictures; // by type
    qreal m_picturesDpr = 0;
    QPointer<CEditSession> m_session;
    // Last: destroyed first, when no build runs any more.
    QThreadPool m_pool;
};

} // namespace halvo
