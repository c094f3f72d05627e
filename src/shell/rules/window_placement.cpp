// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/window_placement.h"

#include <algorithm>
#include <cmath>

#include <QDataStream>

namespace halvo {

namespace {

long long OverlapArea(const QRect& a, const QRect& b)
{
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : static_cast<long long>(i.width()) * i.height();
}

} // namespace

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

} // namespace halvo

namespace halvo {

namespace {

// The markers of QMainWindow's stored layout.
constexpr int kVersionMarker = 0xff;
constexpr uchar kDockStateMarker = 0xfd;
constexpr uchar kFloatingTabsMarker = 0xf9;
constexpr uchar kToolBarMarkerEx = 0xfc;
constexpr uchar kSequenceMarker = 0xfc;
constexpr uchar kTabMarker = 0xfa;
constexpr uchar kWidgetMarker = 0xfb;
constexpr qint32 kMaxExtent = 1 << 24;
constexpr quint32 kMaxNameBytes = 256;

class FrameStateReader {
public:
    explicit FrameStateReader(const QByteArray& bytes) : in_(bytes)
    {
        in_.setVersion(QDataStream::Qt_5_0);
    }

    bool Read()
    {
        qint32 marker = 0;
        qint32 version = -1;
        in_ >> marker >> version;
        if (!Ok() || marker != kVersionMarker || version != 0)
            return false;
        bool docks = false;
        bool toolBars = false;
        while (!in_.atEnd()) {
            uchar section = 0;
            in_ >> section;
            bool good = false;
            if (section == kDockStateMarker && !docks)
                good = docks = DockAreas();
            else if (section == kFloatingTabsMarker)
                good = Rect() && Group(1);
            else if (section == kToolBarMarkerEx && !toolBars)
                good = toolBars = ToolBars();
            if (!good || !Ok())
                return false;
        }
        // The frame always stores both.
        return Ok() && docks && toolBars;
    }

private:
    bool Ok() const { return in_.status() == QDataStream::Ok; }

    bool Extent(qint32* out = nullptr)
    {
        qint32 v = 0;
        in_ >> v;
        if (out)
            *out = v;
        return Ok() && v >= -kMaxExtent && v <= kMaxExtent;
    }
    bool Extents(int n)
    {
        for (int i = 0; i < n; ++i) {
            if (!Extent())
                return false;
        }
        return true;
    }
    bool Rect() { return Extents(4); }
    // A pane's or group's place and size, then its least and largest size,
    // which Qt reads and passes over (the largest is Qt's widget size limit
    // plus the group's frame and tabs).
    bool PlaceAndSize()
    {
        if (!Extents(2))
            return false;
        qint32 bounds[2] = {};
        in_ >> bounds[0] >> bounds[1];
        return Ok();
    }

    bool Count(qint32* n)
    {
        in_ >> *n;
        return Ok() && *n >= 0 && *n <= kMaxFrameStateItems;
    }
    bool Item()
    {
        return ++items_ <= kMaxFrameStateItems;
    }

    bool Name()
    {
        quint32 bytes = 0;
        in_ >> bytes;
        if (!Ok() || bytes == 0 || bytes > kMaxNameBytes || bytes % 2 != 0)
            return false;
        QByteArray raw(qsizetype(bytes), '\0');
        if (in_.readRawData(raw.data(), int(bytes)) != int(bytes))
            return false;
        if (names_.contains(raw))
            return false;
        names_.append(raw);
        return true;
    }

    bool DockAreas()
    {
        qint32 areas = 0;
        in_ >> areas;
        if (!Ok() || areas < 0 || areas > 4)
            return false;
        bool seen[4] = {};
        for (qint32 i = 0; i < areas; ++i) {
            qint32 pos = -1;
            in_ >> pos;
            if (!Ok() || pos < 0 || pos > 3 || seen[pos])
                return false;
            seen[pos] = true;
            if (!Extents(2) || !Group(1))
                return false;
        }
        if (!Extents(2))
            return false;
        for (int i = 0; i < 4; ++i) {
            qint32 corner = 0;
            in_ >> corner;
            if (!Ok() || (corner != 1 && corner != 2 && corner != 4 && corner != 8))
                return false;
        }
        return true;
    }

    // One dock group: a sequence or tabs of panes and nested groups.
    bool Group(int depth)
    {
        if (depth > kMaxFrameStateDepth)
            return false;
        uchar marker = 0;
        in_ >> marker;
        qint32 tab = -1;
        if (marker == kTabMarker)
            in_ >> tab;
        else if (marker != kSequenceMarker)
            return false;
        uchar orientation = 0;
        qint32 count = 0;
        in_ >> orientation;
        if (!Ok() || (orientation != Qt::Horizontal && orientation != Qt::Vertical) || !Count(&count))
            return false;
        if (tab < -1 || (tab >= 0 && tab >= count))
            return false;
        for (qint32 i = 0; i < count; ++i) {
            uchar kind = 0;
            in_ >> kind;
            if (!Ok() || !Item())
                return false;
            if (kind == kWidgetMarker) {
                uchar flags = 0xff;
                if (!Name())
                    return false;
                in_ >> flags;
                // A floating pane's rectangle, or its place and size.
                if (!Ok() || flags > 3 || !((flags & 2) ? Rect() : PlaceAndSize()))
                    return false;
            } else if (kind == kSequenceMarker) {
                if (!PlaceAndSize() || !Group(depth + 1))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

    bool ToolBars()
    {
        qint32 lines = 0;
        if (!Count(&lines))
            return false;
        for (qint32 l = 0; l < lines; ++l) {
            qint32 pos = -1;
            qint32 count = 0;
            in_ >> pos;
            if (!Ok() || pos < 0 || pos > 3 || !Count(&count))
                return false;
            for (qint32 i = 0; i < count; ++i) {
                uchar shown = 0xff;
                qint32 place = 0;
                qint32 preferred = 0;
                quint32 geometry[2] = {};
                if (!Item() || !Name())
                    return false;
                in_ >> shown;
                if (!Ok() || shown > 3 || !Extent(&place) || !Extent(&preferred))
                    return false;
                in_ >> geometry[0] >> geometry[1];
            }
        }
        return true;
    }

    QDataStream in_;
    int items_ = 0;
    QList<QByteArray> names_;
};

} // namespace

bool FrameStateIsSound(const QByteArray& state)
{
    return FrameStateReader(state).Read();
}

} // namespace halvo
