// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/fixture_photometry.h"
#include "model/photometry.h"
#include "model/symbol_types.h"

#include <QPointF>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace halvo {

class CHalvoEditorDoc;

// Direct illuminance on the work plane from fittings with photometric data:
// E = I(C, γ) cos³γ / h² summed over the fittings, where h is the height of
// the fitting above the work plane. Only light that falls straight from a
// fitting counts (no reflections, no shadows).
//
// Plan coordinates are metres, x to the right and y down as on the layout.
// A fitting's C = 0° plane lies along x on the plan for a symbol at angle 0
// (along y for the types that are drawn lying along y), C grows
// counter-clockwise seen from above, and the symbol's angle turns it
// clockwise on the plan as it turns the drawn symbol.
struct LightSource {
    double x = 0, y = 0;
    double angleDeg = 0; // the symbol's angle plus the type's own turn
    double heightM = 0;  // above the work plane; a fitting at or below it gives nothing
    const PhotometricData* photometry = nullptr;
};

// The illuminance in lux that one fitting gives at (x, y).
double DirectIlluminance(const LightSource& s, double x, double y);

// The share of a fitting's downward flux that may fall beyond its cut-off
// distance: the fittings farther from a point than their cut-off are left
// out of its sum.
constexpr double kDefaultCutoffShare = 0.005;

// Fittings sorted into a grid of cells, each with its cut-off distance, so
// that a point visits only the fittings that reach it.
class LightField {
public:
    explicit LightField(std::vector<LightSource> sources, double cutoffShare = kDefaultCutoffShare);
    // The illuminance at (x, y) from the fittings whose cut-off reaches it.
    double At(double x, double y) const;
    // The plain sum over every fitting, cut-off or not.
    double AtEverySource(double x, double y) const;
    const std::vector<LightSource>& sources() const { return m_sources; }

private:
    std::vector<LightSource> m_sources; // in cell order
    std::vector<double> m_reach2;       // squared cut-off distance of each
    double m_left = 0, m_top = 0, m_cell = 1, m_maxReach = 0;
    int m_columns = 0, m_rows = 0;
    std::vector<int> m_start; // per cell, into m_sources; one more at the end
};

// The largest spacing of calculation points for a side of d metres:
// p = 0.2 × 5^log10(d), at most 10 m.
double GridSpacing(double d);

// A grid of points at the centres of nx by ny equal cells over a box.
struct PointGrid {
    double left = 0, top = 0, stepX = 0, stepY = 0;
    int nx = 0, ny = 0;
    QPointF Point(int ix, int iy) const { return {left + (ix + 0.5) * stepX, top + (iy + 0.5) * stepY}; }
};

// The calculation grid of a box (metres) by the spacing rule: d is the
// longer side, or the shorter when the longer is twice it or more; each
// side gets the smallest whole number of cells not wider than the spacing.
// At most kMaxGridPoints points: beyond, the spacing grows.
constexpr int kMaxGridPoints = 100000;
PointGrid MeasurementGrid(double left, double top, double width, double height);

// The band along the walls that the statistics leave out.
constexpr double kWallBandM = 0.5;

// What the calculation of a layout needs beyond the layout itself.
struct IlluminanceSettings {
    std::array<std::shared_ptr<const PhotometricData>, kSymbolTypeCount> photometry{};
    // Mounting height of the fittings above the floor, by type (0: the
    // default).
    std::array<double, kSymbolTypeCount> mountingHeightM{};
    double defaultMountingHeightM = 2.7;
    double workPlaneM = 0.85;
    std::map<QString, double> areaWorkPlaneM; // by area name, where the room says
    std::map<QString, double> areaCeilingM;   // the mounting height of types without one there
    std::map<QString, double> targetLux;      // by area name
    double cutoffShare = kDefaultCutoffShare;
    // Cells of the picture's raster: at least this side, and at most
    // pictureCells cells per area.
    double pictureCellM = 0.25;
    int pictureCells = 20000;
};

// A raster of illuminance over an area's box, for the picture: values at
// the centres of cells (layout units), over the whole box (the picture masks
// what lies outside the area).
struct LuxRaster {
    double left = 0, top = 0, cell = 1; // layout units
    int nx = 0, ny = 0;
    std::vector<float> lux; // row by row from the top
    float At(int ix, int iy) const { return lux[std::size_t(iy) * std::size_t(nx) + std::size_t(ix)]; }
};

struct LuxPoint {
    QPointF position; // layout units
    double lux = 0;
};

struct AreaIlluminance {
    QString name;
    int objectIndex = -1;
    int fittings = 0;             // fittings that light it
    std::vector<LuxPoint> points; // the calculation grid
    double averageLux = 0, minLux = 0, maxLux = 0, u0 = 0;
    double targetLux = 0; // 0: none set
    bool belowTarget() const { return targetLux > 0 && !points.empty() && averageLux < targetLux; }
    LuxRaster raster; // filled when the picture is asked for
};

// The settings that a layout's design data gives: the attached photometry,
// each type's mounting height, each room's work plane, ceiling and target.
IlluminanceSettings SettingsFromDesignData(const DesignData& data, const AttachedPhotometry& photometry);

// Which fittings light which area: a fitting lights the area it lies in
// (the one the fixture schedule counts it under), the areas that enclose
// that one, and every area inside any of these (the task areas of a room),
// walls being taken to stop light between rooms. An area encloses another
// when its box holds the other's and it holds the other's centre. The key
// changes whenever the area's result would.
struct AreaLightSet {
    int objectIndex = -1;
    std::vector<std::size_t> symbols; // head indices
    std::size_t key = 0;
};
std::vector<AreaLightSet> AreaLightSets(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings);

// The results of every area of the layout, sorted as the area list sorts
// them; picture asks for the rasters as well. Areas are computed in
// parallel.
std::vector<AreaIlluminance> ComputeAreaIlluminance(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                                                    bool picture);
// One area's result (objectIndex in the document's objects) from its light set.
AreaIlluminance ComputeOneArea(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                               const AreaLightSet& set, bool picture);

// The illuminance at points given in layout units, each lit as the area it
// lies in (a point in no area by the fittings in no area).
std::vector<double> IlluminanceAtPoints(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                                        const std::vector<QPointF>& points);

// The light sources of the given symbols (head indices) as they light an
// area (its work plane and ceiling; an empty name for none).
std::vector<LightSource> SourcesOf(const CHalvoEditorDoc& doc, const IlluminanceSettings& settings,
                                   const std::vector<std::size_t>& symbols, const QString& area);

} // namespace halvo
