// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/rules/zoom_slider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvo {
namespace {

struct PositionCase {
    int position;
    float zoom;
};

TEST(ZoomSlider, PositionToZoom)
{
    // Ends and the joint are exact; the rest within single precision.
    const PositionCase cases[] = {
        {10, 10.0f},
        {205, 100.0f},
        {400, 400.0f},
        {11, 10.461538f},
        {107, 54.769230f},
        {204, 99.538460f},
        {206, 101.53846f},
        {300, 246.15385f},
        {399, 398.46155f},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.position);
        if (c.position == 10 || c.position == 205 || c.position == 400)
            EXPECT_EQ(ZoomFromSliderPosition(c.position), c.zoom);
        else
            EXPECT_NEAR(ZoomFromSliderPosition(c.position), c.zoom, 1e-4f);
    }
}

TEST(ZoomSlider, ZoomToPosition)
{
    const PositionCase cases[] = {
        {10, 10.0f}, {205, 100.0f}, {400, 400.0f}, {97, 50.0f}, {12, 11.0f}, {203, 99.0f}, // lower piece, rounded half up
        {206, 101.0f},
        {270, 200.0f},
        {399, 399.0f}, // upper piece
        {0, 5.0f},
        {790, 1000.0f}, // outside the range: not clamped
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(SliderPositionFromZoom(c.zoom), c.position);
    }
}

TEST(ZoomSlider, RoundTripStaysWithinOneStep)
{
    // A whole-number zoom goes to a position whose zoom is at most half a
    // position's worth away, and positions map to increasing zooms.
    for (int zoom = kZoomSliderMin; zoom <= kZoomSliderMax; ++zoom) {
        const int position = SliderPositionFromZoom(static_cast<float>(zoom));
        ASSERT_GE(position, kZoomSliderMin);
        ASSERT_LE(position, kZoomSliderMax);
        const float step = zoom <= 100 ? 0.46153846f : 1.5384616f;
        EXPECT_LE(std::abs(ZoomFromSliderPosition(position) - static_cast<float>(zoom)),
                  step / 2 + 1e-3f)
            << zoom;
    }
    for (int p = kZoomSliderMin; p < kZoomSliderMax; ++p)
        EXPECT_LT(ZoomFromSliderPosition(p), ZoomFromSliderPosition(p + 1)) << p;
    for (int p = kZoomSliderMin; p <= kZoomSliderMax; ++p)
        EXPECT_EQ(SliderPositionFromZoom(ZoomFromSliderPosition(p)), p) << p;
}

} // namespace
} // namespace halvo
