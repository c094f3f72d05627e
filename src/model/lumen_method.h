#pragma once

#include "design_data.h"

#include <cstdint>
#include <optional>

namespace halvo {

// The lumen method: how many fittings a room needs for an average
// illuminance on its work plane, and what the fittings placed give. Every
// function checks its input and answers nothing (a blank figure) where a
// figure would be meaningless: zero or negative sizes, flux or heights, a
// maintenance factor outside (0, 1], non-finite values. None divides by zero.

// Room index RI = 2A / (Hm * P): A the floor area (m²), P its perimeter
// (m), Hm the height of the fittings above the work plane (m). For an
// L x W rectangle it is L W / (Hm (L + W)).
std::optional<double> RoomIndex(double areaM2, double perimeterM, double hmM);

// The utilisation factor of a table at a room index, for the set of
// reflectances (ceiling, walls, floor) nearest to the room's; linear
// between the table's rows, clamped to the first and last row outside
// them. Nothing for an empty or malformed table (rows not ascending, a set
// shorter than the rows, a factor outside (0, 1.5]).
std::optional<double> UtilisationFactor(const UfTable& table, double roomIndex, const double (&reflectances)[3]);

bool ValidMaintenanceFactor(double mf);

// N = ceil(E A / (flux UF MF)): the fittings needed for the maintained
// average illuminance E (lx) over A (m²) with flux lm per fitting. A
// quotient within 1e-9 of a whole number is that number.
std::optional<int64_t> FittingsNeeded(double targetLux, double areaM2, double fluxLm, double uf, double mf);

// E = n flux UF MF / A: the average illuminance n fittings give.
std::optional<double> AverageIlluminance(int64_t n, double fluxLm, double uf, double mf, double areaM2);

// The smallest regular grid of columns x rows over an L x W room (m) that
// holds at least needed fittings and keeps the spacing L/columns and
// W/rows (a wall offset of half the spacing) at most maxSpacing (SHR * Hm).
// Among grids of the same count, the one with the squarest spacing.
struct LumenGrid {
    int64_t columns = 0;
    int64_t rows = 0;
    double spacingX = 0; // m
    double spacingY = 0; // m
    int64_t count() const { return columns * rows; }
};
// At most this many fittings are planned for one room.
inline constexpr int64_t kMaxPlannedFittings = 100000;
std::optional<LumenGrid> ShrGrid(double lengthM, double widthM, int64_t needed, double maxSpacingM);

// The height of the fittings above the work plane: the fitting's mounting
// height, or where it has none the room's ceiling height, less the work plane.
std::optional<double> MountingHeightAboveWorkPlane(const FixtureData& fixture, const RoomData& room);

} // namespace halvo
