#pragma once

#include "drawing/illuminance.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QRgb>
#include <QStringList>

#include <vector>

class QPainter;

namespace halvo {

class CAreaShape;

// The stepped bands of the false-colour plan: limits in lux (ascending) and
// one colour more than limits, the first below the first limit.
struct LuxBands {
    std::vector<double> limits;
    std::vector<QRgb> colours;
    int BandOf(double lux) const;
    friend bool operator==(const LuxBands&, const LuxBands&) = default;
};

// Bands from a fixed ladder of round values (25, 50, 100, 150, 200, 300,
// 500, 750, 1000 lx and up), the ten highest at or below maxLux, coloured
// from blue (dark) to red (bright).
LuxBands LuxBandsFor(double maxLux);

// Lines where the illuminance of a raster equals level, by marching squares
// over the cells' centres, in layout units.
std::vector<QLineF> IsoluxLines(const LuxRaster& raster, double level);

// One area's false-colour picture: the bands over its box, transparent
// outside the area, and the isolux lines at the band limits, in layout units.
struct AreaPicture {
    int objectIndex = -1;
    QRectF box;   // layout units
    QImage image; // covers box
    std::vector<QLineF> isolux;
};
// subPixels image pixels per raster cell along each side, fewer when the
// image would exceed maxPixels.
AreaPicture MakeAreaPicture(const AreaIlluminance& result, const CAreaShape& shape, const LuxBands& bands,
                            int subPixels = 4, double maxPixels = 2e6);

// Paints area pictures in logical pixels at zoom (the view's percentage),
// within clip (logical; a null rectangle paints all). Safe to call from
// several threads at once on different painters.
void PaintAreaPictures(QPainter& painter, const std::vector<AreaPicture>& pictures, double zoom, const QRect& clip);

// The title of the plan's legend, "照度 (直接光のみ)".
QString LuxLegendTitle();
// The legend's row texts in lx, one per band, the brightest first.
QStringList LuxBandLabels(const LuxBands& bands);

// The legend: "照度 (直接光のみ)" over a swatch and a range in lx per band,
// the brightest first, with its top-left at topLeft. Returns its rectangle.
QRect PaintLuxLegend(QPainter& painter, QPoint topLeft, const LuxBands& bands);

// The largest maximum of the areas' rasters and points.
double MaxLuxOf(const std::vector<AreaIlluminance>& areas);

} // namespace halvo
