#pragma once

#include "drawing/fixture_schedule.h"

#include <QDockWidget>
#include <QPointer>

#include <functional>
#include <vector>

#include <QIcon>

class QToolButton;
class QTreeWidget;

namespace halvo {

// The tree's column with the picture of each type (shown between the name
// and the count).
constexpr int kSchedulePictureColumn = 2;

class CDrawObj;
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

    // Shows the schedule of a layout (its document may join it a moment later).
    void ShowLayout(CItem_Layout* layout);
    // The layout is closing: the pane shows none when it was the shown one.
    void ForgetLayout(CItem_Layout* layout);
    // The areas of a document still being drawn, which the schedule leaves out.
    using PendingAreas = std::function<std::vector<const CDrawObj*>(const CHalvoEditorDoc&)>;
    void SetPendingAreas(PendingAreas pending) { m_pending = std::move(pending); }

    QTreeWidget* tree() const { return m_tree; }
    QToolButton* saveButton() const { return m_save; }
    const FixtureSchedule& schedule() const { return m_schedule; }
    // Builds the schedule now instead of after the pending events.
    void RefreshNow();

    // Asks for a file and writes the CSV there; false when nothing was written.
    bool SaveCsv();

signals:
    // A notice for the status bar (the CSV file was written).
    void statusMessage(const QString& text);

private:
    void RefreshLater();
    void Attach(CHalvoEditorDoc* doc);
    void Fill();
    const std::vector<QIcon>& Pictures();

    CItem_Layout* m_layout = nullptr;
    QPointer<CHalvoEditorDoc> m_doc;
    QTreeWidget* m_tree;
    QToolButton* m_save;
    FixtureSchedule m_schedule;
    bool m_refreshPending = false;
    PendingAreas m_pending;
    std::vector<QIcon> m_pictures; // by type
    qreal m_picturesDpr = 0;
};

} // namespace halvo
