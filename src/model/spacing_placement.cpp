// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/spacing_placement.h"

#include <cmath>

namespace halvo {

namespace {

// A length that is a whole number of spacings, but comes out of the division
// a hair below it, still counts that last spacing.
constexpr double kWholeTolerance = 1e-9;

double LineLength(QPoint start, QPoint end)
{
    return std::hypot(double(end.x()) - start.x(), double(end.y()) - start.y());
}

} // namespace

double MillimetresToUnits(double mm, int32_t unitsPerMetre) { return mm * double(unitsPerMetre) / 1000.0; }

int64_t SpacedCount(double length, double spacing)
{
    if (!(spacing > 0) || !(length >= 0) || !std::isfinite(length))
        return 0;
    const double steps = std::floor(length / spacing + kWholeTolerance);
    // Far beyond any placement; the callers refuse it by its size.
    if (steps >= 1e15)
        return int64_t(1e15);
    return int64_t(steps) + 1;
}

int64_t LineSpacingCount(QPoint start, QPoint end, int spacingMm, int32_t unitsPerMetre)
{
    return SpacedCount(LineLength(start, end), MillimetresToUnits(spacingMm, unitsPerMetre));
}

std::vector<QPoint> LineSpacingPlacement(QPoint start, QPoint end, int spacingMm, int32_t unitsPerMetre)
{
    const double length = LineLength(start, end);
    const double spacing = MillimetresToUnits(spacingMm, unitsPerMetre);
    const int64_t n = SpacedCount(length, spacing);
    std::vector<QPoint> out;
    if (n <= 0 || n > kMaxPlacedAtOnce)
        return out;
    const double ux = length > 0 ? (double(end.x()) - start.x()) / length : 0;
    const double uy = length > 0 ? (double(end.y()) - start.y()) / length : 0;
    out.reserve(std::size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        const double along = double(i) * spacing;
        out.emplace_back(int(std::floor(start.x() + along * ux + 0.5)), int(std::floor(start.y() + along * uy + 0.5)));
    }
    return out;
}

} // namespace halvo
