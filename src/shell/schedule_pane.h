#pragma once

#include "drawing/fixture_schedule.h"

#include <QDockWidget>
#include <QPointer>

#include <vector>

class QToolButton;
class QTreeWidget;

namespace halvo {

class CDrawObj;
class CEditSession;
class CHalvoEditorDoc;
class CItem_Layout;

// The fixture schedule pane ("器具リスト"): per area of the shown layout the
// count of symbols per type, the symbols in no area ("エリア外") and the
// totals. It follows every change of the layout's document; its button
// saves the schedule as a CSV file.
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

    QTreeWidget* tree() const { return m_tree; }
    QToolButton* saveButton() const { return m_save; }
    const FixtureSchedule& schedule() const { return m_schedule; }
    // Builds the schedule now instead of after the pending events.
    void RefreshNow();

    // Asks for a file and writes the CSV there; false when nothing was written.
    bool SaveCsv();

private:
    void RefreshLater();
    void Attach(CHalvoEditorDoc* doc);
    void Fill();

    CItem_Layout* m_layout = nullptr;
    QPointer<CHalvoEditorDoc> m_doc;
    QTreeWidget* m_tree;
    QToolButton* m_save;
    FixtureSchedule m_schedule;
    bool m_refreshPending = false;
    QPointer<CEditSession> m_session;
};

} // namespace halvo
