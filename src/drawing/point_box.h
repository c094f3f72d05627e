// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

#include <algorithm>

namespace halvo {

// A box that grows to take in each point added, in the points' own units;
// empty (any false) until the first.
struct PointBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    void add(QPointF p)
    {
        if (!any) {
            left = right = p.x();
            top = bottom = p.y();
            any = true;
            return;
        }
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
};

} // namespace halvo
