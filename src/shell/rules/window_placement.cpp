#include "shell/rules/window_placement.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

long long OverlapArea(const QRect& a, const QRect& b)
{
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : static_cast<long long>(i.width()) * i.height();
}

}  // namespace

QRect FirstWindowGeometry(const QRect& available, const QSize& minimum)
{
    if (available.isEmpty())
        return {};
    QSize size(static_cast<int>(std::lround(available.width() * kFirstWindowShare)),
               static_cast<int>(std::lround(available.height() * kFirstWindowShare)));
    size = size.expandedTo(minimum).boundedTo(available.size());
    return QRect(available.left() + (available.width() - size.width()) / 2,
                 available.top() + (available.height() - size.height()) / 2, size.width(),
                 size.height());
}

QSize FileDialogSize(const QRect& available)
{
    const QSize wanted(960, 600);
    const QSize least(640, 420);
    if (available.isEmpty())
        return wanted;
    const QSize most(static_cast<int>(available.width() * 0.9), static_cast<int>(available.height() * 0.9));
    return wanted.boundedTo(most).expandedTo(least.boundedTo(available.size()));
}

QRect FitWindowGeometry(const QRect& frame, const QList<QRect>& available)
{
    if (available.isEmpty() || frame.isEmpty())
        return frame;
    for (const QRect& a : available) {
        if (a.contains(frame))
            return frame;
    }
    QRect target = available.front();
    long long best = 0;
    for (const QRect& a : available) {
        const long long overlap = OverlapArea(frame, a);
        if (overlap > best) {
            best = overlap;
            target = a;
        }
    }
    QRect r(frame.topLeft(), frame.size().boundedTo(target.size()));
    // Moved inside: right and bottom edges first, then left and top, so that
    // the title bar stays in reach whatever happens.
    r.moveRight(std::min(r.right(), target.right()));
    r.moveBottom(std::min(r.bottom(), target.bottom()));
    r.moveLeft(std::max(r.left(), target.left()));
    r.moveTop(std::max(r.top(), target.top()));
    return r;
}

QPoint ToolWindowPlace(const QRect& view, const QSize& window, const std::optional<QPoint>& stored,
                       const QList<QRect>& available)
{
    if (stored) {
        const QRect there(*stored, window);
        for (const QRect& area : available) {
            if (area.contains(there))
                return *stored;
        }
    }
    QPoint at(view.right() + 1 - kToolWindowMargin - window.width(), view.top() + kToolWindowMargin);
    // A view narrower than the window: its left edge rather than off it.
    at.setX(std::max(at.x(), view.left()));
    QRect home;
    int most = -1;
    for (const QRect& area : available) {
        const QRect common = area & view;
        const int overlap = common.isEmpty() ? 0 : common.width() * common.height();
        if (overlap > most) {
            most = overlap;
            home = area;
        }
    }
    if (!home.isEmpty()) {
        at.setX(std::clamp(at.x(), home.left(), std::max(home.left(), home.right() + 1 - window.width())));
        at.setY(std::clamp(at.y(), home.top(), std::max(home.top(), home.bottom() + 1 - window.height())));
    }
    return at;
}

}  // namespace halvo
