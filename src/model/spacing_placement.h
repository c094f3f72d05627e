#pragma once

#include <QPoint>

#include <cstdint>
#include <vector>

namespace halvo {

// Placement along a line by spacing: the symbols start at the line's start
// and follow at the spacing as far as the line reaches.

// Spacings the dialogs offer, in millimetres.
constexpr int kMinSpacingMm = 100;
constexpr int kMaxSpacingMm = 100000;
constexpr int kSpacingStepMm = 100;
// The most symbols one placement by spacing or one area fill puts down.
constexpr int64_t kMaxPlacedAtOnce = 10000;

// Spacings in millimetres mean something only at a scale above 0 (one
// loaded from a file may be 0 or below).
inline bool HasUsableScale(int32_t unitsPerMetre) { return unitsPerMetre > 0; }

// Millimetres in layout units at the scale (layout units per metre).
double MillimetresToUnits(double mm, int32_t unitsPerMetre);

// How many symbols a line of the length gets at the spacing (both in the
// same unit): one at the start and one more for every whole spacing,
// floor(length / spacing) + 1. A spacing that is not positive gives 0.
int64_t SpacedCount(double length, double spacing);

// The count from start to end at spacingMm, at the scale.
int64_t LineSpacingCount(QPoint start, QPoint end, int spacingMm, int32_t unitsPerMetre);

// The positions, layout units rounded as floor(v + 0.5), in placing order
// from the start; empty when the count is 0 or above kMaxPlacedAtOnce.
std::vector<QPoint> LineSpacingPlacement(QPoint start, QPoint end, int spacingMm, int32_t unitsPerMetre);

} // namespace halvo
