// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Photometric files written by the tests from distributions whose flux is
// known in closed form, in both formats and every symmetry they have.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace halvo::test {

inline constexpr double kDeg = std::numbers::pi / 180.0;

// Intensity in candela by (C, γ) in degrees.
using Distribution = std::function<double(double c, double gamma)>;

// I0 cosγ below the fitting, nothing above: a flux of π I0.
inline Distribution Lambertian(double i0)
{
    return [i0](double, double g) { return g <= 90 ? i0 * std::max(0.0, std::cos(g * kDeg)) : 0.0; };
}
// I0 everywhere: a flux of 4π I0.
inline Distribution Isotropic(double i0)
{
    return [i0](double, double) { return i0; };
}
// A Lambertian downlight whose intensity varies with C by the factor
// 1 + shape(C), where shape integrates to zero over a turn: a flux of π I0.
inline Distribution ShapedLambertian(double i0, std::function<double(double)> shape)
{
    return [i0, shape](double c, double g) {
        return g <= 90 ? i0 * std::max(0.0, std::cos(g * kDeg)) * (1.0 + shape(c)) : 0.0;
    };
}

inline std::vector<double> Steps(double from, double to, double step)
{
    std::vector<double> a;
    const int n = int(std::lround((to - from) / step));
    for (int i = 0; i <= n; ++i)
        a.push_back(from + step * i);
    return a;
}

struct IesParams {
    QString firstLine = QStringLiteral("IESNA:LM-63-2002"); // empty: the 1986 form without one
    bool tiltInclude = false;
    std::vector<double> horizontal = {0};
    std::vector<double> vertical = Steps(0, 90, 2.5);
    Distribution intensity = Lambertian(1000 / std::numbers::pi);
    int lamps = 1;
    double lumensPerLamp = 1000; // -1: absolute photometry
    double multiplier = 1;
    double ballastFactor = 1;
};

inline QByteArray Number(double v) { return QByteArray::number(v, 'g', 10); }

// An IES file whose values, times the multiplier and the ballast factor, are
// the distribution.
inline QByteArray IesFile(const IesParams& s)
{
    QByteArray out;
    if (!s.firstLine.isEmpty())
        out += s.firstLine.toLatin1() + "\r\n";
    out += "[TEST] synthetic\r\n[MANUFAC] Halvo tests\r\n[LUMINAIRE] test fitting\r\n";
    if (s.tiltInclude)
        out += "TILT=INCLUDE\r\n1\r\n3\r\n0 45 90\r\n1 0.95 0.9\r\n";
    else
        out += "TILT=NONE\r\n";
    out += QByteArray::number(s.lamps) + " " + Number(s.lumensPerLamp) + " " + Number(s.multiplier) + " " + QByteArray::number(qsizetype(s.vertical.size())) + " " + QByteArray::number(qsizetype(s.horizontal.size())) + " 1 2 0.6 0.6 0.1\r\n";
    out += Number(s.ballastFactor) + " 1 40\r\n";
    auto list = [&](const std::vector<double>& a) {
        QByteArray line;
        for (std::size_t i = 0; i < a.size(); ++i) {
            line += Number(a[i]) + (i % 10 == 9 || i + 1 == a.size() ? "\r\n" : " ");
        }
        out += line;
    };
    list(s.vertical);
    list(s.horizontal);
    const double scale = s.multiplier * s.ballastFactor;
    for (double c : s.horizontal) {
        std::vector<double> row;
        for (double g : s.vertical)
            row.push_back(s.intensity(c, g) / scale);
        list(row);
    }
    return out;
}

struct LdtParams {
    int isym = 1;
    int mc = 36;                                                  // C planes over the turn
    double dg = 2.5;                                              // γ step
    double gammaTo = 90;                                          // last γ
    Distribution intensity = Lambertian(1000 / std::numbers::pi); // cd for the lamp flux below
    double lampFlux = 1000;
    double lorPercent = 100;
    int lampCount = 1; // negative: absolute photometry
};

// A EULUMDAT file: the distribution in cd/klm of the lamp flux.
inline QByteArray LdtFile(const LdtParams& s)
{
    const double dc = 360.0 / s.mc;
    const std::vector<double> c = Steps(0, 360 - dc, dc);
    const std::vector<double> g = Steps(0, s.gammaTo, s.dg);
    QList<QByteArray> l;
    l << "Halvo tests"
      << "1" << QByteArray::number(s.isym) << QByteArray::number(s.mc) << Number(dc)
      << QByteArray::number(qsizetype(g.size())) << Number(s.dg) << "report"
      << "test fitting"
      << "T-1"
      << "t.ldt"
      << "2026"
      << "600"
      << "600"
      << "100"
      << "560"
      << "560"
      << "0"
      << "0"
      << "0"
      << "0"
      << "100"
      << Number(s.lorPercent) << "1"
      << "0"
      << "1" << QByteArray::number(s.lampCount) << "LED" << Number(s.lampFlux)
      << "4000"
      << "80"
      << "40";
    for (int k = 0; k < 10; ++k)
        l << "0.5";
    for (double a : c)
        l << Number(a);
    for (double a : g)
        l << Number(a);
    std::vector<int> planes;
    const int n = s.mc;
    switch (s.isym) {
    case 0:
        for (int k = 0; k < n; ++k)
            planes.push_back(k);
        break;
    case 1: planes.push_back(0); break;
    case 2:
        for (int k = 0; k <= n / 2; ++k)
            planes.push_back(k);
        break;
    case 3:
        for (int k = 0; k <= n / 2; ++k)
            planes.push_back((3 * n / 4 + k) % n);
        break;
    default:
        for (int k = 0; k <= n / 4; ++k)
            planes.push_back(k);
        break;
    }
    const double perKlm = 1000.0 / s.lampFlux;
    for (int k : planes) {
        for (double a : g)
            l << Number(s.intensity(c[std::size_t(k)], a) * perKlm);
    }
    return l.join("\r\n") + "\r\n";
}

} // namespace halvo::test
