// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"

#include <QDockWidget>
#include <QPointer>

#include <memory>
#include <vector>

#include <QIcon>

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
    // Brings the schedule up to date with the changes told so far, now.
    void WaitForSchedule();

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
    // The schedule now, from the counts that followed the document's changes.
    void Refresh();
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
    CLightingFiguresCache m_lighting;
    RoomEditor m_roomEditor;
    // The counts follow each change of the symbols; a change they cannot
    // follow (the areas) makes them rebuilt at the next refresh.
    CFixtureCounts m_counts;
    bool m_countsValid = false;
    bool m_filled = false;
    bool m_refreshPending = false;
    bool m_fitPending = false;
    bool m_columnsReset = true; // the columns are sized afresh at the next fit
    std::vector<QIcon> m_pictures; // by type
    qreal m_picturesDpr = 0;
    QPointer<CEditSession> m_session;
};

} // namespace halvo
