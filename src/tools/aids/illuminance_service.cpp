#include "tools/aids/illuminance_service.h"

#include "model/document.h"
#include "model/fixture_photometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

namespace halvo {

CIlluminanceService& CIlluminanceService::Of(CHalvoEditorDoc& doc)
{
    if (auto* s = doc.findChild<CIlluminanceService*>(QString(), Qt::FindDirectChildrenOnly))
        return *s;
    return *new CIlluminanceService(doc);
}

CIlluminanceService::CIlluminanceService(CHalvoEditorDoc& doc) : QObject(&doc), m_doc(doc)
{
    connect(&doc, &CHalvoEditorDoc::changed, this, [this] { UpdateLater(); });
    connect(&doc, &CHalvoEditorDoc::designDataChanged, this, [this] {
        m_loadedFor.clear();
        UpdateLater();
    });
}

const AreaIlluminance* CIlluminanceService::ResultOf(int objectIndex) const
{
    for (const AreaIlluminance& a : m_plan.results()) {
        if (a.objectIndex == objectIndex)
            return &a;
    }
    return nullptr;
}

void CIlluminanceService::Reload()
{
    const QString path = m_doc.layout ? m_doc.layout->filePath : QString();
    if (!m_loadedFor.isNull() && m_loadedFor == path)
        return;
    m_loadedFor = path.isNull() ? QStringLiteral("") : path;
    AttachedPhotometry attached;
    if (!path.isEmpty())
        attached = LoadAttachedPhotometry(path, m_doc.designData());
    m_messages = attached.messages;
    m_plan.SetSettings(SettingsFromDesignData(m_doc.designData(), attached));
}

void CIlluminanceService::UpdateLater()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_pending)
            UpdateNow();
    });
}

void CIlluminanceService::UpdateNow()
{
    m_pending = false;
    const bool hadResults = !m_plan.results().empty();
    Reload();
    if (!m_plan.hasPhotometry()) {
        m_plan.Clear();
        if (hadResults)
            emit updated();
        return;
    }
    m_plan.Update(m_doc);
    if (m_plan.changed())
        emit updated();
}

QRect PaintIlluminanceLegend(QPainter& painter, const CIlluminanceService& service)
{
    const QPoint at(8, 8);
    if (service.hasPhotometry())
        return PaintLuxLegend(painter, at, service.plan().bands());
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QString text = QStringLiteral("照度 (直接光のみ): 配光ファイルのある器具がありません");
    const QFontMetrics fm(font);
    const QRect box(at, QSize(fm.horizontalAdvance(text) + 12, fm.height() + 10));
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
    return box;
}

} // namespace halvo
