#pragma once

#include "drawing/illuminance_plan.h"

#include <QObject>
#include <QRect>
#include <QStringList>

class QPainter;

namespace halvo {

class CHalvoEditorDoc;

// The illuminance of one open layout, kept up to date while it is edited:
// the photometric files attached in its design data are read when that data
// changes, and every change of the document brings the plan up to date once
// its burst of changes is over (only the areas it touched are computed
// again). A child of the document, made on first use.
class CIlluminanceService : public QObject {
    Q_OBJECT
public:
    static CIlluminanceService& Of(CHalvoEditorDoc& doc);

    const IlluminancePlan& plan() const { return m_plan; }
    bool hasPhotometry() const { return m_plan.hasPhotometry(); }
    // What reading the attached files said (files not read, flux warnings).
    const QStringList& messages() const { return m_messages; }
    // The result of an area (by index in the document's objects), or null.
    const AreaIlluminance* ResultOf(int objectIndex) const;

    // Brings the plan up to date now instead of after the pending events.
    void UpdateNow();
    // Whether a change waits to be taken in.
    bool pending() const { return m_pending; }

signals:
    // The results or pictures changed.
    void updated();

private:
    explicit CIlluminanceService(CHalvoEditorDoc& doc);
    void Reload();
    void UpdateLater();

    CHalvoEditorDoc& m_doc;
    IlluminancePlan m_plan;
    QStringList m_messages;
    QString m_loadedFor; // the layout path the files were read for
    bool m_pending = false;
};

// The view's legend of the plan at its top-left corner, or a note that no
// fitting has a photometric file; returns where it painted.
QRect PaintIlluminanceLegend(QPainter& painter, const CIlluminanceService& service);

} // namespace halvo
