// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/view_geometry.h"

#include "drawing/logical.h"
#include "model/document.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

int32_t RoundHalfUp(double v) { return ClampedRound(v); }

double ClampZoom(double z) { return z <= CViewGeometry::kMinZoom ? CViewGeometry::kMinZoom : z >= CViewGeometry::kMaxZoom ? CViewGeometry::kMaxZoom
                                                                                                                          : z; }

// Origin of one axis after the apply-zoom steps: centred when the layout is
// narrower than the client, otherwise the top-left at start, the far border
// no further in than the last client column.
int32_t PlaceAxis(int32_t extent, int32_t client, int32_t start, double zoom)
{
    if (extent < client)
        return client / 2 - extent / 2;
    const int32_t o = halvo::ToLogical(start, zoom);
    if (o < 0)
        return 0;
    if (int64_t(client) + o - 1 > extent)
        return client - 1 - extent;
    return -o;
}

} // namespace

int32_t CViewGeometry::extentWidth() const { return m_doc ? m_doc->extentWidth : m_extentWidth; }
int32_t CViewGeometry::extentHeight() const { return m_doc ? m_doc->extentHeight : m_extentHeight; }

QPoint CViewGeometry::maxScrollPosition() const
{
    const QSize total = scrollSize();
    return {std::max(0, total.width() - m_client.width()), std::max(0, total.height() - m_client.height())};
}

QSize CViewGeometry::pageStep() const
{
    const QSize total = scrollSize();
    return {std::max(1, total.width() / 10), std::max(1, total.height() / 10)};
}

QSize CViewGeometry::lineStep() const
{
    const QSize page = pageStep();
    return {std::max(1, page.width() / 10), std::max(1, page.height() / 10)};
}

void CViewGeometry::SetScrollPosition(QPoint pos)
{
    const QPoint max = maxScrollPosition();
    m_scroll = {std::clamp(pos.x(), 0, max.x()), std::clamp(pos.y(), 0, max.y())};
}

int32_t CViewGeometry::ToLogical(int64_t v) const { return halvo::ToLogical(v, m_zoom); }
int32_t CViewGeometry::ToLayout(int64_t v) const { return halvo::ToLayout(v, m_zoom); }

QPoint CViewGeometry::LayoutToLogical(LayoutPoint p) const { return {ToLogical(p.x), ToLogical(p.y)}; }

LayoutRect CViewGeometry::LayoutToLogical(const LayoutRect& r) const
{
    return {ToLogical(r.left), ToLogical(r.top), ToLogical(r.right), ToLogical(r.bottom)};
}

LayoutPoint CViewGeometry::LogicalToLayout(QPoint p) const { return {ToLayout(p.x()), ToLayout(p.y())}; }

void CViewGeometry::SetZoom(double zoom) { m_zoom = ClampZoom(zoom); }

bool CViewGeometry::ZoomIn()
{
    const double step = m_zoom > 100.0 ? 30.0 : 10.0;
    double next = m_zoom + step;
    if (next >= kMaxZoom)
        next = kMaxZoom;
    if (next == m_zoom)
        return false;
    ChangeZoom(next);
    return true;
}

bool CViewGeometry::ZoomOut()
{
    const double step = m_zoom > 100.0 ? 30.0 : 10.0;
    double next = m_zoom - step;
    if (next <= kMinZoom)
        next = kMinZoom;
    if (next == m_zoom)
        return false;
    ChangeZoom(next);
    return true;
}

bool CViewGeometry::ZoomTo(double value)
{
    if (std::isnan(value))
        return false;
    const double next = ClampZoom(value);
    if (next == m_zoom)
        return false;
    ChangeZoom(next);
    return true;
}

bool CViewGeometry::ZoomReset()
{
    m_zoom = kDefaultZoom;
    ApplyZoom({0, 0});
    return true;
}

double CViewGeometry::FitZoom(int64_t width, int64_t height, QSize client)
{
    if (width <= 0 || height <= 0 || client.width() <= 0 || client.height() <= 0)
        return kDefaultZoom;
    // Drawn at floor(v * zoom / 100 + 0.5) pixels: the extent plus its border
    // pixel stays inside the client at a whole percent rounded down.
    const double zx = std::floor((client.width() - 1) * 100.0 / double(width));
    const double zy = std::floor((client.height() - 1) * 100.0 / double(height));
    return std::clamp(std::min(zx, zy), kMinZoom, kMaxZoom);
}

bool CViewGeometry::ZoomToFit()
{
    int64_t width = 10;
    int64_t height = 10;
    if (m_doc && m_doc->layout) {
        width = m_doc->layout->extent.width();
        height = m_doc->layout->extent.height();
    }
    const double zoom = FitZoom(width, height, m_client);
    const bool changed = zoom != m_zoom;
    m_zoom = zoom;
    ApplyZoom({0, 0});
    return changed;
}

bool CViewGeometry::OnZoomCommand(int id)
{
    switch (id) {
    case kZoomFitCommand:
        return ZoomToFit();
    case kZoomInCommand:
        return ZoomIn();
    case kZoomOutCommand:
        return ZoomOut();
    case kZoom100Command:
        return ZoomReset();
    default:
        return false;
    }
}

bool CViewGeometry::OnControlWheel(int delta)
{
    if (delta >= -256 && delta <= -1)
        return ZoomOut();
    if (delta >= 0 && delta <= 255)
        return ZoomIn();
    return false;
}

void CViewGeometry::ChangeZoom(double newZoom)
{
    const double z = m_zoom;
    const int cw = m_client.width();
    const int ch = m_client.height();
    const int32_t l0 = RoundHalfUp(-double(m_originX) * 100.0 / z);
    const int32_t t0 = RoundHalfUp(-double(m_originY) * 100.0 / z);
    const int32_t r0 = RoundHalfUp((double(cw) - m_originX) * 100.0 / z);
    const int32_t b0 = RoundHalfUp((double(ch) - m_originY) * 100.0 / z);
    const int32_t cx = int32_t((int64_t(l0) + r0) / 2);
    const int32_t cy = int32_t((int64_t(t0) + b0) / 2);
    const double k = z / newZoom;
    const int32_t left = cx - RoundHalfUp(double(cx - l0) * k);
    const int32_t top = cy - RoundHalfUp(double(cy - t0) * k);
    m_zoom = newZoom;
    ApplyZoom({left, top});
}

int CViewGeometry::shownZoom() const { return RoundHalfUp(m_zoom); }

void CViewGeometry::ApplyZoom(LayoutPoint topLeft)
{
    if (zoomReported)
        zoomReported(shownZoom());

    int64_t width = 10;
    int64_t height = 10;
    if (m_doc && m_doc->layout) {
        width = m_doc->layout->extent.width();
        height = m_doc->layout->extent.height();
    }
    const int32_t w = halvo::ToLogical(width, m_zoom);
    const int32_t h = halvo::ToLogical(height, m_zoom);
    if (m_doc)
        m_doc->SetExtent(w, h);
    else {
        m_extentWidth = w;
        m_extentHeight = h;
    }

    m_originX = PlaceAxis(w, m_client.width(), topLeft.x, m_zoom);
    m_originY = PlaceAxis(h, m_client.height(), topLeft.y, m_zoom);
    SetScrollPosition({-m_originX, -m_originY});
}

void CViewGeometry::OnSize(QSize client)
{
    m_client = client;
    const int32_t w = extentWidth();
    const int32_t h = extentHeight();
    // The framework's size handling: the bars take the new range, which
    // clamps the position.
    SetScrollPosition(m_scroll);
    // An axis that fits is centred; one that scrolls follows its (clamped)
    // position, so the picture and the bar never disagree.
    m_originX = w < client.width() ? (client.width() - w) / 2 : -m_scroll.x();
    m_originY = h < client.height() ? (client.height() - h) / 2 : -m_scroll.y();
}

bool CViewGeometry::OnScrollBy(QPoint delta, bool doScroll)
{
    const QPoint before = m_scroll;
    const QPoint max = maxScrollPosition();
    auto step = [](int pos, int d, int limit) {
        return int(std::clamp<int64_t>(int64_t(pos) + d, 0, limit));
    };
    const QPoint after{step(before.x(), delta.x(), max.x()), step(before.y(), delta.y(), max.y())};
    if (after == before)
        return false;
    if (doScroll) {
        m_scroll = after;
        if (after.x() != before.x())
            m_originX = -after.x();
        if (after.y() != before.y())
            m_originY = -after.y();
    }
    return true;
}

void CViewGeometry::DragScrollTo(QPoint wanted)
{
    const int wx = std::max(0, wanted.x());
    const int wy = std::max(0, wanted.y());
    const QPoint max = maxScrollPosition();
    if (extentWidth() >= m_client.width()) {
        m_scroll.setX(std::min(wx, max.x()));
        m_originX = -std::min(m_scroll.x(), wx);
    }
    if (extentHeight() >= m_client.height()) {
        m_scroll.setY(std::min(wy, max.y()));
        m_originY = -std::min(m_scroll.y(), wy);
    }
}

} // namespace halvo
