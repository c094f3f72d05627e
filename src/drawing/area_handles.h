#pragma once

#include <QPoint>

#include <optional>
#include <span>

class QPainter;

namespace halvo {

// The half-size of an area's handle squares, logical pixels.
inline constexpr int kAreaHandleHalf = 4;

// Handle squares at the logical points (white with a dark frame); the
// chosen one, the corner that Delete would remove, filled dark.
void PaintAreaHandles(QPainter& painter, std::span<const QPoint> logical, std::optional<QPoint> chosen);

} // namespace halvo
