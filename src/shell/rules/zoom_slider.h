// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Mapping between the status bar's zoom slider positions (10 to 400) and zoom
// percentages: linear in two pieces that meet at position 205 = 100 %.
// The arithmetic is single precision, every product and sum rounded to float.

namespace halvo {

constexpr int kZoomSliderMin = 10;
constexpr int kZoomSliderMax = 400;
constexpr int kZoomSliderMiddle = 205; // position of 100 %

// Zoom percentage for a slider position (what a slider move asks the view for).
float ZoomFromSliderPosition(int position);

// Slider position for a zoom percentage: the mapped value plus 0.5, truncated
// toward zero. Not clamped; the slider clamps to its range.
int SliderPositionFromZoom(float zoom);

} // namespace halvo
