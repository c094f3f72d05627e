#include "model/autosave.h"

#include "model/design_data.h"
#include "model/document.h"
#include "model/layout_file.h"

#include <QSettings>

#include <algorithm>

namespace halvo {

namespace {

qint64 SecondsSetting(const QSettings& settings, const QString& key, qint64 fallback, qint64 least, qint64 most)
{
    bool ok = false;
    const qint64 v = settings.value(key).toLongLong(&ok);
    return ok && v >= least && v <= most ? v : fallback;
}

} // namespace

AutosaveTiming AutosaveTimingOf(const QSettings& settings)
{
    AutosaveTiming t;
    t.intervalMs = 1000 * SecondsSetting(settings, QStringLiteral("Recovery/IntervalSeconds"), 120, 1, 86400);
    t.idleMs = 1000 * SecondsSetting(settings, QStringLiteral("Recovery/IdleSeconds"), 10, 1, 3600);
    const QVariant enabled = settings.value(QStringLiteral("Recovery/Enabled"));
    t.enabled = !enabled.isValid() || enabled.toString() != u"false";
    return t;
}

void AutosaveClock::Changed(qint64 now)
{
    if (!m_pending)
        m_first = now;
    m_pending = true;
    m_last = now;
}

std::optional<qint64> AutosaveClock::DueAt(const AutosaveTiming& timing) const
{
    if (!m_pending)
        return std::nullopt;
    return std::min(m_last + timing.idleMs, m_first + timing.intervalMs);
}

CAutosave::CAutosave(CRecoveryStore& store, AutosaveTiming timing, QObject* parent)
    : QObject(parent), m_store(store), m_timing(timing)
{
    m_pool.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAutosave::OnTimer);
    m_clock.start();
}

CAutosave::~CAutosave()
{
    m_pool.waitForDone();
}

qint64 CAutosave::Now() const
{
    return m_clock.elapsed();
}

void CAutosave::Watch(CHalvoEditorDoc* doc)
{
    if (!doc || m_docs.contains(doc))
        return;
    Watched& w = m_docs[doc];
    w.doc = doc;
    w.originalPath = doc->layout ? doc->layout->filePath : QString();
    connect(doc, &CHalvoEditorDoc::modificationMarked, this, [this, doc] { OnChanged(doc); });
    connect(doc, &CHalvoEditorDoc::changed, this, [this, doc](const DocumentChange&) {
        if (doc->IsModified())
            OnChanged(doc);
    });
    connect(doc, &CHalvoEditorDoc::modifiedChanged, this, [this, doc](bool modified) {
        if (modified)
            OnChanged(doc);
        else
            OnClean(doc);
    });
    // The descriptor that comes with the notice may be gone already (its
    // owner destroys it on the same notice): the path is the one kept here.
    connect(doc, &CHalvoEditorDoc::aboutToClose, this, [this, doc] { OnClosed(doc); });
    connect(doc, &QObject::destroyed, this, [this, doc] { m_docs.remove(doc); });
    if (doc->IsModified())
        OnChanged(doc);
}

void CAutosave::OnChanged(CHalvoEditorDoc* doc)
{
    auto it = m_docs.find(doc);
    if (it == m_docs.end() || m_shutDown || !m_timing.enabled)
        return;
    it->clock.Changed(Now());
    Schedule();
}

void CAutosave::OnClean(CHalvoEditorDoc* doc)
{
    auto it = m_docs.find(doc);
    if (it == m_docs.end())
        return;
    it->clock.Clean();
    QueueRemove(doc->layout ? doc->layout->filePath : it->originalPath);
    Schedule();
}

void CAutosave::OnClosed(CHalvoEditorDoc* doc)
{
    // Closing is the user's choice about the changes: saved, or discarded.
    QueueRemove(m_docs.value(doc).originalPath);
    m_docs.remove(doc);
    Schedule();
}

void CAutosave::Schedule()
{
    std::optional<qint64> first;
    for (const Watched& w : std::as_const(m_docs)) {
        if (const std::optional<qint64> due = w.clock.DueAt(m_timing))
            first = first ? std::min(*first, *due) : *due;
    }
    if (!first || m_shutDown) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(*first - Now(), 0, 24 * 3600 * 1000)));
}

void CAutosave::OnTimer()
{
    const qint64 now = Now();
    const QList<CHalvoEditorDoc*> docs = m_docs.keys();
    for (CHalvoEditorDoc* doc : docs) {
        const std::optional<qint64> due = m_docs[doc].clock.DueAt(m_timing);
        if (due && *due <= now)
            CopyNow(doc);
    }
    Schedule();
}

RecoverySnapshot CAutosave::Snapshot(const CHalvoEditorDoc& doc) const
{
    RecoverySnapshot s;
    if (const CItem_Layout* l = doc.layout) {
        s.originalPath = l->filePath;
        s.layoutName = l->name;
        s.backgroundPath = l->imagePath;
    }
    s.layout = WriteLayout(doc);
    // As a save writes it: nothing when there is none.
    if (!doc.designData().isEmpty())
        s.designData = SerializeDesignData(doc.designData());
    return s;
}

bool CAutosave::CopyNow(CHalvoEditorDoc* doc)
{
    auto it = m_docs.find(doc);
    if (it == m_docs.end() || !doc->layout || !doc->IsModified() || m_shutDown)
        return false;
    it->clock.Copied();
    RecoverySnapshot snapshot = Snapshot(*doc);
    it->originalPath = snapshot.originalPath;
    m_pool.start([this, snapshot = std::move(snapshot)] {
        const FileResult result = m_store.Write(snapshot);
        QMetaObject::invokeMethod(
            this, [this, path = snapshot.originalPath, result] { emit copyWritten(path, result); },
            Qt::QueuedConnection);
    });
    return true;
}

void CAutosave::QueueRemove(const QString& originalPath)
{
    if (originalPath.isEmpty())
        return;
    m_pool.start([this, originalPath] { m_store.Remove(originalPath); });
}

void CAutosave::WaitForWrites()
{
    m_pool.waitForDone();
}

void CAutosave::Shutdown()
{
    m_timer.stop();
    // A layout still unsaved here was not closed by the user (the session
    // ends, the loop was told to quit): its copy is brought up to date and
    // kept for the next start.
    bool unsaved = false;
    const QList<CHalvoEditorDoc*> docs = m_docs.keys();
    for (CHalvoEditorDoc* doc : docs) {
        if (doc->IsModified()) {
            unsaved = true;
            CopyNow(doc);
        }
    }
    m_shutDown = true;
    m_pool.waitForDone();
    if (!unsaved)
        m_store.Close();
}

} // namespace halvo
