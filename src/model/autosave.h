#pragma once

// The autosave: every open layout with unsaved changes gets a recovery copy
// (CRecoveryStore) once it has been idle for a moment after a change, and at
// the latest an interval after its first change not yet copied. The GUI
// thread only takes a snapshot (the layout's bytes, as a save would write
// them); a worker thread writes it, so that even a large layout does not
// hold up the editor. A save, an undo back to the saved state, or closing
// the layout removes its copy.

#include "model/recovery_store.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <optional>

class QSettings;

namespace halvo {

class CHalvoEditorDoc;
class CItem_Layout;

struct AutosaveTiming {
    qint64 intervalMs = 120000; // at the latest this long after the first change not copied
    qint64 idleMs = 10000;      // once this long has passed without a change
    bool enabled = true;
};

// The timing from the settings "Recovery/IntervalSeconds" (default 120,
// 1 to 86400), "Recovery/IdleSeconds" (default 10, 1 to 3600) and
// "Recovery/Enabled" (default true). A value out of range or not a number
// takes the default.
AutosaveTiming AutosaveTimingOf(const QSettings& settings);

// When one layout's copy is due, from its changes (times in milliseconds of
// any steady clock).
class AutosaveClock {
public:
    // A change at now.
    void Changed(qint64 now);
    // A snapshot was taken: the changes so far are in it.
    void Copied() { m_pending = false; }
    // Saved, or back at the saved state: nothing to copy.
    void Clean() { m_pending = false; }
    bool pending() const { return m_pending; }
    // When the copy is due; none while nothing is pending.
    std::optional<qint64> DueAt(const AutosaveTiming& timing) const;

private:
    bool m_pending = false;
    qint64 m_first = 0; // the first change not yet copied
    qint64 m_last = 0;  // the latest change
};

class CAutosave : public QObject {
    Q_OBJECT
public:
    // store must be open and outlive the autosave.
    CAutosave(CRecoveryStore& store, AutosaveTiming timing, QObject* parent = nullptr);
    ~CAutosave() override;

    // Follows a document from now on, until it closes (its copy is then
    // removed). A document that is modified already is due as if just changed.
    void Watch(CHalvoEditorDoc* doc);

    // Takes the snapshot of a document now (if it has a layout) and queues
    // its writing; false when there was nothing to snapshot.
    bool CopyNow(CHalvoEditorDoc* doc);
    // Waits until every queued write and removal is done.
    void WaitForWrites();
    // The end of the program: waits for the writes, then removes this
    // session's copies, unless a layout is still unsaved (the user did not
    // close it): then its copy is written once more and kept.
    void Shutdown();

    const AutosaveTiming& timing() const { return m_timing; }

    // The snapshot of a document, as the GUI thread takes it.
    RecoverySnapshot Snapshot(const CHalvoEditorDoc& doc) const;

signals:
    // A copy was written (result ok) or failed, for the layout at originalPath.
    void copyWritten(const QString& originalPath, const halvo::FileResult& result);

private:
    struct Watched {
        QPointer<CHalvoEditorDoc> doc;
        AutosaveClock clock;
        QString originalPath; // the layout file its copies are of
    };
    void OnChanged(CHalvoEditorDoc* doc);
    void OnClean(CHalvoEditorDoc* doc);
    void OnClosed(CHalvoEditorDoc* doc);
    void OnTimer();
    void Schedule();
    void QueueRemove(const QString& originalPath);
    qint64 Now() const;

    CRecoveryStore& m_store;
    AutosaveTiming m_timing;
    QHash<CHalvoEditorDoc*, Watched> m_docs;
    QTimer m_timer;
    QThreadPool m_pool; // one thread: writes and removals in their order
    QElapsedTimer m_clock;
    bool m_shutDown = false;
};

} // namespace halvo
