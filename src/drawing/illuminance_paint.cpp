// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/illuminance_paint.h"

#include "drawing/area_geometry.h"
#include "drawing/parallel.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

constexpr double kLadder[] = {25, 50, 100, 150, 200, 300, 500, 750, 1000, 1500, 2000, 3000, 5000, 7500, 10000,
                              15000, 20000, 30000, 50000, 75000, 100000};
constexpr std::size_t kMaxBands = 10;
constexpr int kBandAlpha = 0xB0;

QString LuxText(double v) { return QString::number(v, 'f', 0); }

} // namespace

int LuxBands::BandOf(double lux) const
{
    return int(std::upper_bound(limits.begin(), limits.end(), lux) - limits.begin());
}

LuxBands LuxBandsFor(double maxLux)
{
    LuxBands b;
    for (double v : kLadder) {
        if (v <= maxLux)
            b.limits.push_back(v);
    }
    if (b.limits.size() > kMaxBands)
        b.limits.erase(b.limits.begin(), b.limits.end() - kMaxBands);
    if (b.limits.empty())
        b.limits.push_back(kLadder[0]);
    const std::size_t n = b.limits.size() + 1;
    for (std::size_t i = 0; i < n; ++i) {
        // Hue from blue (240°) for the darkest band to red (0°) for the brightest.
        const double t = n == 1 ? 1.0 : double(i) / double(n - 1);
        b.colours.push_back(QColor::fromHsvF(float((1.0 - t) * 240.0 / 360.0), 0.85f, 0.95f, kBandAlpha / 255.0f).rgba());
    }
    return b;
}

std::vector<QLineF> IsoluxLines(const LuxRaster& r, double level)
{
    std::vector<QLineF> out;
    auto at = [&](int ix, int iy) { return double(r.At(ix, iy)); };
    auto centre = [&](double ix, double iy) { return QPointF(r.left + (ix + 0.5) * r.cell, r.top + (iy + 0.5) * r.cell); };
    // The point on the edge between two corners where the value crosses level.
    auto cross = [&](double ax, double ay, double va, double bx, double by, double vb) {
        const double t = va == vb ? 0.5 : std::clamp((level - va) / (vb - va), 0.0, 1.0);
        return centre(ax + (bx - ax) * t, ay + (by - ay) * t);
    };
    for (int iy = 0; iy + 1 < r.ny; ++iy) {
        for (int ix = 0; ix + 1 < r.nx; ++ix) {
            const double v0 = at(ix, iy), v1 = at(ix + 1, iy), v2 = at(ix + 1, iy + 1), v3 = at(ix, iy + 1);
            if (std::isnan(v0) || std::isnan(v1) || std::isnan(v2) || std::isnan(v3))
                continue;
            const int code = (v0 >= level ? 1 : 0) | (v1 >= level ? 2 : 0) | (v2 >= level ? 4 : 0) | (v3 >= level ? 8 : 0);
            if (code == 0 || code == 15)
                continue;
            // Edges: top (0-1), right (1-2), bottom (3-2), left (0-3).
            const QPointF top = cross(ix, iy, v0, ix + 1, iy, v1);
            const QPointF right = cross(ix + 1, iy, v1, ix + 1, iy + 1, v2);
            const QPointF bottom = cross(ix, iy + 1, v3, ix + 1, iy + 1, v2);
            const QPointF left = cross(ix, iy, v0, ix, iy + 1, v3);
            const bool centreHigh = (v0 + v1 + v2 + v3) / 4 >= level;
            switch (code) {
            case 1:
            case 14: out.emplace_back(left, top); break;
            case 2:
            case 13: out.emplace_back(top, right); break;
            case 3:
            case 12: out.emplace_back(left, right); break;
            case 4:
            case 11: out.emplace_back(right, bottom); break;
            case 6:
            case 9: out.emplace_back(top, bottom); break;
            case 7:
            case 8: out.emplace_back(left, bottom); break;
            case 5: // corners 0 and 2 high
                if (centreHigh) {
                    out.emplace_back(left, bottom);
                    out.emplace_back(top, right);
                } else {
                    out.emplace_back(left, top);
                    out.emplace_back(right, bottom);
                }
                break;
            case 10: // corners 1 and 3 high
                if (centreHigh) {
                    out.emplace_back(left, top);
                    out.emplace_back(right, bottom);
                } else {
                    out.emplace_back(top, right);
                    out.emplace_back(left, bottom);
                }
                break;
            default:
                break;
            }
        }
    }
    return out;
}

AreaPicture MakeAreaPicture(const AreaIlluminance& result, const CAreaShape& shape, const LuxBands& bands,
                            int subPixels, double maxPixels)
{
    AreaPicture pic;
    pic.objectIndex = result.objectIndex;
    const LuxRaster& r = result.raster;
    if (r.nx <= 0 || r.ny <= 0)
        return pic;
    pic.box = QRectF(r.left, r.top, r.nx * r.cell, r.ny * r.cell);
    const int sub = int(std::clamp(std::floor(std::sqrt(maxPixels / (double(r.nx) * r.ny))), 1.0,
                                   double(std::max(1, subPixels))));
    const int w = r.nx * sub, h = r.ny * sub;
    pic.image = QImage(w, h, QImage::Format_ARGB32);
    if (pic.image.isNull())
        return pic;
    pic.image.fill(Qt::transparent);
    // Each pixel takes the band of the value interpolated between the four
    // nearest cell centres, inside the area only.
    const double step = 1.0 / sub;
    // The rows are painted on several threads: the bits are taken once here,
    // as the image's own accessors are not made to be called at once.
    uchar* const bits = pic.image.bits();
    const qsizetype bytesPerLine = pic.image.bytesPerLine();
    ParallelFor(h, [&](int py) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + bytesPerLine * py);
        const double gy = (py + 0.5) * step - 0.5; // in cell-centre units
        const int y0 = std::clamp(int(std::floor(gy)), 0, r.ny - 1), y1 = std::min(y0 + 1, r.ny - 1);
        const double ty = std::clamp(gy - y0, 0.0, 1.0);
        const double ly = r.top + (py + 0.5) * step * r.cell;
        for (int px = 0; px < w; ++px) {
            const double lx = r.left + (px + 0.5) * step * r.cell;
            if (!shape.Contains(QPoint(int(std::lround(lx)), int(std::lround(ly)))))
                continue;
            const double gx = (px + 0.5) * step - 0.5;
            const int x0 = std::clamp(int(std::floor(gx)), 0, r.nx - 1), x1 = std::min(x0 + 1, r.nx - 1);
            const double tx = std::clamp(gx - x0, 0.0, 1.0);
            const double a = r.At(x0, y0) + (r.At(x1, y0) - r.At(x0, y0)) * tx;
            const double b = r.At(x0, y1) + (r.At(x1, y1) - r.At(x0, y1)) * tx;
            const double v = a + (b - a) * ty;
            if (std::isnan(v))
                continue;
            line[px] = bands.colours[std::size_t(bands.BandOf(v))];
        }
    });
    for (double level : bands.limits) {
        for (const QLineF& l : IsoluxLines(r, level)) {
            const QPointF mid = (l.p1() + l.p2()) / 2;
            if (shape.Contains(QPoint(int(std::lround(mid.x())), int(std::lround(mid.y())))))
                pic.isolux.push_back(l);
        }
    }
    return pic;
}

void PaintAreaPictures(QPainter& painter, const std::vector<AreaPicture>& pictures, double zoom, const QRect& clip)
{
    const double k = zoom / 100.0;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const AreaPicture& pic : pictures) {
        if (pic.image.isNull())
            continue;
        const QRectF target(pic.box.left() * k, pic.box.top() * k, pic.box.width() * k, pic.box.height() * k);
        if (!clip.isNull() && !target.intersects(QRectF(clip)))
            continue;
        painter.drawImage(target, pic.image);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(40, 40, 40, 200));
    pen.setWidth(0);
    painter.setPen(pen);
    for (const AreaPicture& pic : pictures) {
        std::vector<QLineF> lines;
        lines.reserve(pic.isolux.size());
        for (const QLineF& l : pic.isolux)
            lines.emplace_back(l.p1() * k, l.p2() * k);
        if (!lines.empty())
            painter.drawLines(lines.data(), int(lines.size()));
    }
    painter.restore();
}

QString LuxLegendTitle() { return QCoreApplication::translate("IlluminancePaint", "照度 (直接光のみ)"); }

QStringList LuxBandLabels(const LuxBands& bands)
{
    QStringList labels;
    const std::size_t n = bands.colours.size();
    for (std::size_t i = n; i-- > 0;) {
        if (i == n - 1)
            labels << QCoreApplication::translate("IlluminancePaint", "%1 lx 以上").arg(LuxText(bands.limits.back()));
        else if (i == 0)
            labels << QCoreApplication::translate("IlluminancePaint", "%1 lx 未満").arg(LuxText(bands.limits.front()));
        else
            labels << QStringLiteral("%1 – %2 lx").arg(LuxText(bands.limits[i - 1]), LuxText(bands.limits[i]));
    }
    return labels;
}

QRect PaintLuxLegend(QPainter& painter, QPoint topLeft, const LuxBands& bands)
{
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics fm(font);
    const QString title = LuxLegendTitle();
    const int rowH = fm.height() + 2, swatch = 14, pad = 6;
    const QStringList labels = LuxBandLabels(bands);
    const std::size_t n = bands.colours.size();
    int width = fm.horizontalAdvance(title);
    for (const QString& l : labels)
        width = std::max(width, swatch + pad + fm.horizontalAdvance(l));
    const QRect box(topLeft, QSize(width + 2 * pad, rowH * int(labels.size() + 1) + 2 * pad));
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(QRect(box.left() + pad, box.top() + pad, width, rowH), Qt::AlignLeft | Qt::AlignVCenter, title);
    for (int row = 0; row < labels.size(); ++row) {
        const int y = box.top() + pad + rowH * (row + 1);
        QColor c = QColor::fromRgba(bands.colours[n - 1 - std::size_t(row)]);
        c.setAlpha(255);
        painter.fillRect(QRect(box.left() + pad, y + (rowH - swatch) / 2, swatch, swatch), c);
        painter.drawText(QRect(box.left() + pad + swatch + pad, y, width, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                         labels[row]);
    }
    painter.restore();
    return box;
}

double MaxLuxOf(const std::vector<AreaIlluminance>& areas)
{
    double m = 0;
    for (const AreaIlluminance& a : areas) {
        m = std::max(m, a.maxLux);
        for (float v : a.raster.lux) {
            if (!std::isnan(v))
                m = std::max(m, double(v));
        }
    }
    return m;
}

} // namespace halvo
