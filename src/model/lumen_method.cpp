#include "lumen_method.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvo {

namespace {

bool Positive(double v)
{
    return std::isfinite(v) && v > 0;
}

// ceil, with a quotient a hair above a whole number taken as that number
// (250 x 200 / (5440 x 0.69 x 0.63) is 21.14, but 2 x 3 / 3 may come out as
// 2.0000000000000004).
double CeilTolerant(double q)
{
    const double whole = std::round(q);
    if (std::abs(q - whole) <= 1e-9 * std::max(1.0, whole))
        return whole;
    return std::ceil(q);
}

} // namespace

std::optional<double> RoomIndex(double areaM2, double perimeterM, double hmM)
{
    if (!Positive(areaM2) || !Positive(perimeterM) || !Positive(hmM))
        return std::nullopt;
    const double ri = 2 * areaM2 / (hmM * perimeterM);
    return std::isfinite(ri) ? std::optional(ri) : std::nullopt;
}

std::optional<double> UtilisationFactor(const UfTable& table, double roomIndex, const double (&reflectances)[3])
{
    if (table.isEmpty() || !std::isfinite(roomIndex))
        return std::nullopt;
    const QVector<double>& ri = table.ri;
    for (qsizetype i = 0; i < ri.size(); ++i) {
        if (!std::isfinite(ri[i]) || (i > 0 && !(ri[i] > ri[i - 1])))
            return std::nullopt;
    }
    // The set whose reflectances lie nearest to the room's.
    const UfSet* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const UfSet& set : table.sets) {
        double d = 0;
        for (int k = 0; k < 3; ++k)
            d += (set.reflectances[k] - reflectances[k]) * (set.reflectances[k] - reflectances[k]);
        if (d < bestDistance) {
            bestDistance = d;
            best = &set;
        }
    }
    if (!best || best->uf.size() < ri.size())
        return std::nullopt;
    const QVector<double>& uf = best->uf;
    for (qsizetype i = 0; i < ri.size(); ++i) {
        if (!(uf[i] > 0 && uf[i] <= 1))
            return std::nullopt;
    }
    if (roomIndex <= ri.front())
        return uf.front();
    if (roomIndex >= ri.back())
        return uf[ri.size() - 1];
    const auto upper = std::upper_bound(ri.begin(), ri.end(), roomIndex);
    const qsizetype j = upper - ri.begin(); // ri[j - 1] <= roomIndex < ri[j]
    const double t = (roomIndex - ri[j - 1]) / (ri[j] - ri[j - 1]);
    return uf[j - 1] + t * (uf[j] - uf[j - 1]);
}

bool ValidMaintenanceFactor(double mf)
{
    return std::isfinite(mf) && mf > 0 && mf <= 1;
}

std::optional<int64_t> FittingsNeeded(double targetLux, double areaM2, double fluxLm, double uf, double mf)
{
    if (!Positive(targetLux) || !Positive(areaM2) || !Positive(fluxLm) || !(Positive(uf) && uf <= 1) ||
        !ValidMaintenanceFactor(mf))
        return std::nullopt;
    const double n = CeilTolerant(targetLux * areaM2 / (fluxLm * uf * mf));
    if (!std::isfinite(n) || n > double(std::numeric_limits<int64_t>::max() / 2))
        return std::nullopt;
    return int64_t(n);
}

std::optional<double> AverageIlluminance(int64_t n, double fluxLm, double uf, double mf, double areaM2)
{
    if (n < 0 || !Positive(fluxLm) || !(Positive(uf) && uf <= 1) || !ValidMaintenanceFactor(mf) ||
        !Positive(areaM2))
        return std::nullopt;
    const double e = double(n) * fluxLm * uf * mf / areaM2;
    return std::isfinite(e) ? std::optional(e) : std::nullopt;
}

std::optional<LumenGrid> ShrGrid(double lengthM, double widthM, int64_t needed, double maxSpacingM)
{
    if (!Positive(lengthM) || !Positive(widthM) || !Positive(maxSpacingM) || needed < 1 ||
        needed > kMaxPlannedFittings)
        return std::nullopt;
    // The fewest columns and rows that keep the spacing within the limit.
    const double minColumns = CeilTolerant(lengthM / maxSpacingM);
    const double minRows = CeilTolerant(widthM / maxSpacingM);
    if (!(minColumns * minRows <= double(kMaxPlannedFittings)))
        return std::nullopt;
    const int64_t c0 = std::max<int64_t>(1, int64_t(minColumns));
    const int64_t r0 = std::max<int64_t>(1, int64_t(minRows));
    // Beyond max(c0, needed) columns every grid holds more than the one
    // with that many columns and r0 rows.
    std::optional<LumenGrid> best;
    double bestSkew = 0;
    for (int64_t c = c0; c <= std::max(c0, needed); ++c) {
        const int64_t r = std::max(r0, (needed + c - 1) / c);
        LumenGrid g{c, r, lengthM / double(c), widthM / double(r)};
        const double skew = std::abs(std::log(g.spacingX / g.spacingY));
        if (!best || g.count() < best->count() || (g.count() == best->count() && skew < bestSkew)) {
            best = g;
            bestSkew = skew;
        }
    }
    return best;
}

std::optional<double> MountingHeightAboveWorkPlane(const FixtureData& fixture, const RoomData& room)
{
    const double mounting = fixture.mountingHeightM > 0 ? fixture.mountingHeightM : room.ceilingHeightM;
    if (!Positive(mounting) || !std::isfinite(room.workPlaneM) || room.workPlaneM < 0)
        return std::nullopt;
    const double hm = mounting - room.workPlaneM;
    return Positive(hm) ? std::optional(hm) : std::nullopt;
}

} // namespace halvo
