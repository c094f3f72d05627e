#include "drawing/area_handles.h"

#include <QPainter>

namespace halvo {

void PaintAreaHandles(QPainter& painter, std::span<const QPoint> logical, std::optional<QPoint> chosen)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor frame(0x20, 0x20, 0x60);
    painter.setPen(QPen(frame, 1));
    for (const QPoint& p : logical) {
        const QRect r(p.x() - kAreaHandleHalf, p.y() - kAreaHandleHalf, 2 * kAreaHandleHalf, 2 * kAreaHandleHalf);
        painter.setBrush(chosen && *chosen == p ? frame : QColor(Qt::white));
        painter.drawRect(r);
    }
    painter.restore();
}

} // namespace halvo
