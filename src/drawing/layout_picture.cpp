#include "drawing/layout_picture.h"

#include "drawing/logical.h"
#include "drawing/object_draw.h"
#include "drawing/view_paint.h"
#include "model/draw_obj.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace halvo {

namespace {

constexpr double kGuidePiece = 48.0; // logical pixels per piece of a guide's region
constexpr int kMaxGuidePieces = 40;

} // namespace

void CLayoutPicture::Resize(QSize client, qreal dpr)
{
    const QSize pixels(qRound(client.width() * dpr), qRound(client.height() * dpr));
    if (client == m_client && m_image.size() == pixels && m_image.devicePixelRatio() == dpr)
        return;
    m_client = client;
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(dpr);
    Invalidate();
}

bool CLayoutPicture::Scroll(QPoint delta)
{
    if (m_image.isNull() || m_image.devicePixelRatio() != 1.0 ||
        std::abs(delta.x()) >= m_client.width() || std::abs(delta.y()) >= m_client.height())
        return false;
    const QRect all(QPoint(0, 0), m_client);
    // The kept part moves by delta; copy rows in the order that never reads
    // a row already overwritten.
    const QRect from = all & all.translated(-delta);
    const QRect to = from.translated(delta);
    const qsizetype bpl = m_image.bytesPerLine();
    const int bytes = from.width() * 4;
    uchar* bits = m_image.bits();
    auto copyRow = [&](int i) {
        std::memmove(bits + (to.top() + i) * bpl + to.left() * 4,
                     bits + (from.top() + i) * bpl + from.left() * 4, size_t(bytes));
    };
    if (delta.y() > 0) {
        for (int i = from.height() - 1; i >= 0; --i)
            copyRow(i);
    } else {
        for (int i = 0; i < from.height(); ++i)
            copyRow(i);
    }
    m_dirty.translate(delta);
    m_dirty += QRegion(all) - QRegion(to);
    m_dirty &= all;
    return true;
}

void CLayoutPicture::Render(const CHalvoEditorDoc& doc, double zoom, QPoint origin, const ViewPaintOptions& options)
{
    m_dirty &= QRect(QPoint(0, 0), m_client);
    if (m_dirty.isEmpty() || m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.translate(origin);
    // PaintLayout paints only inside the parts it is given.
    if (m_dirty.rectCount() == 1)
        PaintLayout(painter, doc, zoom, m_dirty.boundingRect().translated(-origin), options);
    else
        PaintLayoutParts(painter, doc, zoom, m_dirty.translated(-origin), options);
    m_dirty = QRegion();
}

void CLayoutPicture::Present(QPainter& painter, const QRegion& region) const
{
    const qreal dpr = m_image.devicePixelRatio();
    for (const QRect& r : region)
        painter.drawImage(QRectF(r), m_image, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
}

QRegion GuideRegion(const CDrawSymbol& guide, double zoom)
{
    const QPointF a(ToLogical(guide.lineStart.x, zoom), ToLogical(guide.lineStart.y, zoom));
    const QPointF b(ToLogical(guide.lineEnd.x, zoom), ToLogical(guide.lineEnd.y, zoom));
    // The pen, its joins and the anti-aliasing reach this far from the line.
    const int pad = GuideLineWidth(zoom) + 2;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const int pieces = std::clamp(int(std::ceil(length / kGuidePiece)), 1, kMaxGuidePieces);
    QRegion region;
    for (int i = 0; i < pieces; ++i) {
        const QPointF p = a + (b - a) * (double(i) / pieces);
        const QPointF q = a + (b - a) * (double(i + 1) / pieces);
        region += QRectF(p, q).normalized().toAlignedRect().adjusted(-pad, -pad, pad, pad);
    }
    return region;
}

QRect CoverRectangle(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRegion CoverChange(const QRect& before, const QRect& after)
{
    QRegion changed = QRegion(after) ^ QRegion(before);
    for (const QRect& r : {before, after}) {
        if (r.isEmpty())
            continue;
        changed += QRect(r.left(), r.top(), r.width(), 1);
        changed += QRect(r.left(), r.bottom(), r.width(), 1);
        changed += QRect(r.left(), r.top(), 1, r.height());
        changed += QRect(r.right(), r.top(), 1, r.height());
    }
    return changed;
}

void PaintCover(QPainter& painter, const QRect& cover, const QRect& clip)
{
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setOpacity(160.0 / 255.0);
    painter.fillRect(cover.adjusted(1, 1, -1, -1), QColor(0, 32, 255, 0x40));
    painter.setPen(QColor(0, 128, 255));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cover.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace halvo
