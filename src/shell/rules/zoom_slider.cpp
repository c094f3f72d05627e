// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/zoom_slider.h"

namespace halvo {

// Each step is a separate float statement so that no product and sum are
// fused or kept at a wider precision.

float ZoomFromSliderPosition(int position)
{
    const float p = static_cast<float>(position);
    if (position <= kZoomSliderMiddle) {
        const float offset = p - 10.0f;
        const float product = offset * 0.46153846f;
        return product + 10.0f;
    }
    const float offset = p - 205.0f;
    const float product = offset * 1.5384616f;
    return product + 100.0f;
}

int SliderPositionFromZoom(float zoom)
{
    float v;
    if (zoom <= 100.0f) {
        const float offset = zoom - 10.0f;
        const float product = offset * 2.1666667f;
        v = product + 10.0f;
    } else {
        const float offset = zoom - 100.0f;
        const float product = offset * 0.65f;
        v = product + 205.0f;
    }
    const float rounded = v + 0.5f;
    return static_cast<int>(rounded);
}

} // namespace halvo
