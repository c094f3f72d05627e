// SPDX-License-Identifier: GPL-3.0-or-later
#include "photometry.h"

#include "file_io.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvo {

namespace {

constexpr double kAngleTolerance = 1e-3; // degrees
constexpr double kRad = std::numbers::pi / 180.0;

// ---- text ---------------------------------------------------------------

struct Line {
    QByteArray text; // trimmed
    int number = 0;  // from 1
};

// The file's lines, or an error when the file or a line is too long.
std::optional<std::vector<Line>> SplitLines(QByteArrayView bytes, QString* error)
{
    if (bytes.size() > kMaxPhotometryFileBytes) {
        *error = QCoreApplication::translate("Photometry", "配光ファイルが大きすぎます (上限 %1 MiB)。").arg(kMaxPhotometryFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    std::vector<Line> lines;
    qsizetype start = 0;
    int number = 1;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const bool end = i == n;
        const char ch = end ? '\n' : bytes[i];
        if (ch != '\n' && ch != '\r')
            continue;
        if (i - start > kMaxPhotometryLineChars) {
            *error = QCoreApplication::translate("Photometry", "配光ファイルの %1 行目が長すぎます (上限 %2 文字)。").arg(number).arg(kMaxPhotometryLineChars);
            return std::nullopt;
        }
        if (!(end && i == start))
            lines.push_back({QByteArray(bytes.data() + start, i - start).trimmed(), number});
        if (ch == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
        ++number;
    }
    return lines;
}

QString Truncated(int line)
{
    return QCoreApplication::translate("Photometry", "配光ファイルが途中で終わっています (%1 行目のあと)。").arg(line);
}

QString BadNumber(int line, const QByteArray& token)
{
    return QCoreApplication::translate("Photometry", "配光ファイルの %1 行目の「%2」は数値として読めません。")
        .arg(line)
        .arg(QString::fromLatin1(token.left(40)));
}

std::optional<double> ToNumber(QByteArray token, bool commaDecimal)
{
    if (commaDecimal)
        token.replace(',', '.');
    bool ok = false;
    const double v = token.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Numbers separated by white space (and commas in IES files) across lines.
class TokenReader {
public:
    TokenReader(const std::vector<Line>& lines, std::size_t firstLine, bool commaSeparates)
        : m_lines(lines), m_line(firstLine), m_commas(commaSeparates)
    {
    }

    // The next number, or an error message in *error.
    std::optional<double> Next(QString* error)
    {
        while (m_tokens.empty() || m_token >= m_tokens.size()) {
            if (m_line >= m_lines.size()) {
                *error = Truncated(m_lines.empty() ? 0 : m_lines.back().number);
                return std::nullopt;
            }
            QByteArray text = m_lines[m_line].text;
            if (m_commas)
                text.replace(',', ' ');
            m_tokens = text.simplified().split(' ');
            m_tokens.removeAll(QByteArray());
            m_token = 0;
            m_current = m_lines[m_line].number;
            ++m_line;
        }
        const QByteArray& token = m_tokens[m_token++];
        auto v = ToNumber(token, !m_commas);
        if (!v)
            *error = BadNumber(m_current, token);
        return v;
    }
    int line() const { return m_current; }

private:
    const std::vector<Line>& m_lines;
    std::size_t m_line;
    bool m_commas;
    QList<QByteArray> m_tokens;
    qsizetype m_token = 0;
    int m_current = 0;
};

// ---- checks ---------------------------------------------------------------

QString CountError(const char* what, double count, int cap)
{
    return QCoreApplication::translate("Photometry", "配光ファイルの%1の数 %2 は読めません (上限 %3)。").arg(QCoreApplication::translate("Photometry", what)).arg(count).arg(cap);
}

std::optional<int> Count(double v, int minimum, int cap)
{
    if (v != std::floor(v) || v < minimum || v > cap)
        return std::nullopt;
    return int(v);
}

// Ascending angles within [lo, hi].
bool AnglesOk(const std::vector<double>& a, double lo, double hi)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < lo - kAngleTolerance || a[i] > hi + kAngleTolerance)
            return false;
        if (i > 0 && !(a[i] > a[i - 1]))
            return false;
    }
    return true;
}

bool Near(double a, double b) { return std::abs(a - b) <= kAngleTolerance; }

// ---- symmetry ---------------------------------------------------------------

enum class Mirror {
    None,      // the planes given are all there is (a full turn)
    Axial,     // one plane for every C
    About0,    // symmetric about the C0-C180 plane
    About90,   // symmetric about the C90-C270 plane
    BothPlanes // symmetric about both
};

// Completes planes given at angles srcC (rows of intensities) to every C of a
// full turn by the mirror, and stores them in d.c and d.cd.
void Complete(const std::vector<double>& srcC, const std::vector<std::vector<double>>& rows, Mirror mirror,
              PhotometricData& d)
{
    struct Plane {
        double c;
        std::size_t row;
    };
    std::vector<Plane> planes;
    auto add = [&](double c, std::size_t row) {
        c = std::fmod(c, 360.0);
        if (c < -kAngleTolerance)
            c += 360.0;
        if (Near(c, 0.0) || Near(c, 360.0)) {
            planes.push_back({0.0, row});
            planes.push_back({360.0, row});
            return;
        }
        planes.push_back({c, row});
    };
    for (std::size_t i = 0; i < srcC.size(); ++i) {
        const double a = srcC[i];
        switch (mirror) {
        case Mirror::Axial:
            add(0.0, i);
            break;
        case Mirror::None:
            add(a, i);
            break;
        case Mirror::About0:
            add(a, i);
            add(360.0 - a, i);
            break;
        case Mirror::About90:
            add(a, i);
            add(180.0 - a + 360.0, i);
            break;
        case Mirror::BothPlanes:
            add(a, i);
            add(180.0 - a, i);
            add(180.0 + a, i);
            add(360.0 - a, i);
            break;
        }
    }
    std::stable_sort(planes.begin(), planes.end(), [](const Plane& x, const Plane& y) { return x.c < y.c; });
    std::vector<Plane> unique;
    for (const Plane& p : planes) {
        if (unique.empty() || !Near(unique.back().c, p.c))
            unique.push_back(p);
    }
    d.c.clear();
    d.cd.clear();
    for (const Plane& p : unique) {
        d.c.push_back(p.c);
        d.cd.insert(d.cd.end(), rows[p.row].begin(), rows[p.row].end());
    }
}

// The γ weights of the flux integral for values that vary linearly between
// the angles: ∫ I(γ) sinγ dγ = Σ w_j I_j, exact for that interpolation.
std::vector<double> GammaWeights(const std::vector<double>& gamma, double upTo)
{
    std::vector<double> w(gamma.size(), 0.0);
    for (std::size_t j = 0; j + 1 < gamma.size(); ++j) {
        const double g0 = gamma[j] * kRad;
        const double g1full = gamma[j + 1] * kRad;
        if (gamma[j] >= upTo)
            break;
        const double g1 = std::min(gamma[j + 1], upTo) * kRad;
        const double span = g1full - g0;
        // On [g0, g1] (g1 may stop short of the next angle) with
        // I = I0 (g1full - γ)/span + I1 (γ - g0)/span.
        const double intSin = std::cos(g0) - std::cos(g1);
        const double intGammaMinusG0 = std::sin(g1) - std::sin(g0) - (g1 - g0) * std::cos(g1);
        const double b = intGammaMinusG0 / span;
        const double a = intSin - b;
        w[j] += a;
        w[j + 1] += b;
    }
    return w;
}

// The C weights: the trapezoid rule over the full turn, in radians.
std::vector<double> CWeights(const std::vector<double>& c)
{
    std::vector<double> w(c.size(), 0.0);
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        const double half = (c[i + 1] - c[i]) * kRad * 0.5;
        w[i] += half;
        w[i + 1] += half;
    }
    return w;
}

double Integrate(const PhotometricData& d, double gammaUpTo)
{
    const std::vector<double> wc = CWeights(d.c);
    const std::vector<double> wg = GammaWeights(d.gamma, gammaUpTo);
    const std::size_t ng = d.gamma.size();
    double sum = 0;
    for (std::size_t i = 0; i < d.c.size(); ++i) {
        double row = 0;
        for (std::size_t j = 0; j < ng; ++j)
            row += wg[j] * d.cd[i * ng + j];
        sum += wc[i] * row;
    }
    return sum;
}

double EvenStep(const std::vector<double>& a)
{
    if (a.size() < 2)
        return 0;
    const double step = (a.back() - a.front()) / double(a.size() - 1);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - (a.front() + step * double(i))) > 1e-9)
            return 0;
    }
    return step;
}

// The interval [i, i + 1] of a that holds v (a ascending, v within range).
std::size_t IntervalOf(const std::vector<double>& a, double step, double v)
{
    std::size_t i;
    if (step > 0) {
        i = std::size_t(std::max(0.0, (v - a.front()) / step));
    } else {
        i = std::size_t(std::upper_bound(a.begin(), a.end(), v) - a.begin());
        i = i == 0 ? 0 : i - 1;
    }
    return std::min(i, a.size() - 2);
}

QString ValueError()
{
    return QCoreApplication::translate("Photometry", "配光ファイルの光度値に負の値か大きすぎる値 (上限 %1) があります。").arg(kMaxPhotometryValue);
}

PhotometryLoad Refuse(const QString& message) { return PhotometryLoad{std::nullopt, message}; }

} // namespace

// ---- the table ------------------------------------------------------------------

double PhotometricData::Intensity(double cDeg, double gammaDeg) const
{
    if (gamma.empty() || c.size() < 2)
        return 0;
    if (gammaDeg < gamma.front() - 1e-9 || gammaDeg > gamma.back() + 1e-9)
        return 0;
    const std::size_t ng = gamma.size();
    double tg = 0;
    std::size_t j = 0;
    if (ng >= 2) {
        j = IntervalOf(gamma, gammaStep, gammaDeg);
        tg = std::clamp((gammaDeg - gamma[j]) / (gamma[j + 1] - gamma[j]), 0.0, 1.0);
    }
    double cc = std::fmod(cDeg, 360.0);
    if (cc < 0)
        cc += 360.0;
    const std::size_t i = IntervalOf(c, cStep, cc);
    const double tc = std::clamp((cc - c[i]) / (c[i + 1] - c[i]), 0.0, 1.0);
    const double* r0 = cd.data() + i * ng + j;
    const double* r1 = r0 + ng;
    if (ng < 2)
        return r0[0] * (1 - tc) + r1[0] * tc;
    const double a = r0[0] + (r0[1] - r0[0]) * tg;
    const double b = r1[0] + (r1[1] - r1[0]) * tg;
    return a + (b - a) * tc;
}

double PhotometricData::MaxIntensity() const
{
    return cd.empty() ? 0.0 : *std::max_element(cd.begin(), cd.end());
}

double PhotometricData::CutoffGamma(double fraction) const
{
    if (downwardFluxLm <= 0 || fraction <= 0)
        return 90.0;
    // The flux beyond γ grows as γ falls; find where it reaches the share.
    const double allowed = downwardFluxLm * fraction;
    auto beyond = [&](double g) { return downwardFluxLm - Integrate(*this, g); };
    double lo = 0, hi = 90;
    if (beyond(lo) <= allowed)
        return 0;
    for (int k = 0; k < 40; ++k) {
        const double mid = 0.5 * (lo + hi);
        if (beyond(mid) > allowed)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

void PhotometricData::Finish()
{
    cStep = EvenStep(c);
    gammaStep = EvenStep(gamma);
    fluxLm = Integrate(*this, 180.0);
    downwardFluxLm = Integrate(*this, 90.0);
    if (declaredFluxLm > 0) {
        const double ratio = fluxLm / declaredFluxLm;
        if (declaredIsLampFlux) {
            // The fitting can give at most its lamps' flux.
            if (ratio > 1 + kFluxWarningShare)
                warnings << QCoreApplication::translate("Photometry", "配光から求めた光束 %1 lm がランプ光束 %2 lm を %3 % 上回っています。")
                                .arg(fluxLm, 0, 'f', 0)
                                .arg(declaredFluxLm, 0, 'f', 0)
                                .arg((ratio - 1) * 100, 0, 'f', 1);
        } else if (std::abs(ratio - 1) > kFluxWarningShare) {
            warnings << QCoreApplication::translate("Photometry", "配光から求めた光束 %1 lm が記載の器具光束 %2 lm と %3 % 違います。")
                            .arg(fluxLm, 0, 'f', 0)
                            .arg(declaredFluxLm, 0, 'f', 0)
                            .arg((ratio - 1) * 100, 0, 'f', 1);
        }
    }
}

// ---- IES LM-63 --------------------------------------------------------------------

PhotometryLoad ParseIes(QByteArrayView bytes)
{
    QString error;
    const auto split = SplitLines(bytes, &error);
    if (!split)
        return Refuse(error);
    const std::vector<Line>& lines = *split;
    PhotometricData d;
    d.format = PhotometricData::Format::Ies;
    d.standard = QStringLiteral("LM-63-1986");
    std::size_t li = 0;
    if (!lines.empty()) {
        const QByteArray first = lines[0].text.toUpper();
        if (first.startsWith("IESNA") || first.startsWith("IES:")) {
            const qsizetype at = first.indexOf("LM-63");
            // The 1991 form names itself "IESNA91".
            d.standard = at >= 0                       ? QString::fromLatin1(first.mid(at, 12)).trimmed()
                         : first.startsWith("IESNA91") ? QStringLiteral("LM-63-1991")
                                                       : QStringLiteral("LM-63");
            li = 1;
        }
    }
    bool tiltInclude = false;
    for (; li < lines.size(); ++li) {
        const QByteArray& t = lines[li].text;
        if (t.toUpper().startsWith("TILT") && t.mid(4).trimmed().startsWith('=')) {
            const QByteArray value = t.mid(t.indexOf('=') + 1).trimmed().toUpper();
            if (value == "INCLUDE")
                tiltInclude = true;
            else if (value != "NONE")
                d.warnings << QCoreApplication::translate("Photometry", "別ファイルの TILT (%1) は読まず、傾きなしとして扱います。").arg(QString::fromLatin1(value.left(60)));
            break;
        }
        const QByteArray upper = t.toUpper();
        if (upper.startsWith("[LUMINAIRE]") || upper.startsWith("[LUMCAT]"))
            d.luminaire = QString::fromUtf8(t.mid(t.indexOf(']') + 1).trimmed());
    }
    if (li >= lines.size())
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルに TILT= の行がありません。"));
    TokenReader in(lines, li + 1, true);
    auto next = [&]() { return in.Next(&error); };

    if (tiltInclude) {
        const auto geometry = next();
        const auto pairs = next();
        if (!geometry || !pairs)
            return Refuse(error);
        const auto n = Count(*pairs, 1, kMaxTiltAngles);
        if (!n)
            return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "傾き角"), *pairs, kMaxTiltAngles));
        for (int k = 0; k < 2 * *n; ++k) {
            const auto v = next();
            if (!v)
                return Refuse(error);
            if (*v < (k < *n ? -180.0 : 0.0) || *v > (k < *n ? 180.0 : 100.0))
                return Refuse(QCoreApplication::translate("Photometry", "IES ファイルの TILT の値 %1 は範囲外です (%2 行目)。").arg(*v).arg(in.line()));
        }
    }

    double header[10];
    for (double& h : header) {
        const auto v = next();
        if (!v)
            return Refuse(error);
        h = *v;
    }
    const auto lamps = Count(header[0], 1, kMaxPhotometryLamps);
    if (!lamps)
        return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "ランプ"), header[0], kMaxPhotometryLamps));
    const double lumensPerLamp = header[1];
    const bool absolute = lumensPerLamp < 0;
    if ((absolute && lumensPerLamp != -1) || lumensPerLamp == 0 || lumensPerLamp > kMaxPhotometryValue)
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルのランプ光束 %1 は読めません (正の値、絶対測光は -1)。").arg(lumensPerLamp));
    const double multiplier = header[2];
    if (!(multiplier > 0 && multiplier <= 1e6))
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルの光度の倍率 %1 は読めません。").arg(multiplier));
    const auto nv = Count(header[3], 2, kMaxPhotometryAngles);
    if (!nv)
        return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "鉛直角"), header[3], kMaxPhotometryAngles));
    const auto nh = Count(header[4], 1, kMaxPhotometryAngles);
    if (!nh)
        return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "水平角"), header[4], kMaxPhotometryAngles));
    if (qint64(*nv) * *nh > kMaxPhotometryValues)
        return Refuse(QCoreApplication::translate("Photometry", "配光ファイルの光度値が多すぎます (上限 %1)。").arg(kMaxPhotometryValues));
    if (header[5] != 1)
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルの測光の種類 %1 には対応していません (タイプ C の 1 だけ)。").arg(header[5]));
    double factors[3];
    for (double& f : factors) {
        const auto v = next();
        if (!v)
            return Refuse(error);
        f = *v;
    }
    const double ballast = factors[0];
    if (!(ballast > 0 && ballast <= 10))
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルの安定器係数 %1 は読めません。").arg(ballast));
    // Before 2002 the second figure was the ballast-lamp photometric factor;
    // later it is reserved.
    const bool oldFactor = d.standard.contains(u"1986") || d.standard.contains(u"1991") || d.standard.contains(u"1995");
    const double lampFactor = oldFactor && factors[1] > 0 && factors[1] <= 10 ? factors[1] : 1.0;

    std::vector<double> vertical(*nv), horizontal(*nh);
    for (double& a : vertical) {
        const auto v = next();
        if (!v)
            return Refuse(error);
        a = *v;
    }
    for (double& a : horizontal) {
        const auto v = next();
        if (!v)
            return Refuse(error);
        a = *v;
    }
    if (!AnglesOk(vertical, 0, 180))
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルの鉛直角は 0° から 180° の間で増えていく必要があります。"));
    if (!AnglesOk(horizontal, 0, 360))
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルの水平角は 0° から 360° の間で増えていく必要があります。"));
    Mirror mirror;
    const double h0 = horizontal.front(), h1 = horizontal.back();
    if (*nh == 1 && Near(h0, 0))
        mirror = Mirror::Axial;
    else if (Near(h0, 0) && Near(h1, 90))
        mirror = Mirror::BothPlanes;
    else if (Near(h0, 0) && Near(h1, 180))
        mirror = Mirror::About0;
    else if (Near(h0, 90) && Near(h1, 270))
        mirror = Mirror::About90;
    else if (Near(h0, 0) && h1 > 180)
        mirror = Mirror::None;
    else
        return Refuse(QCoreApplication::translate("Photometry", "IES ファイルの水平角 %1° から %2° の対称性には対応していません。").arg(h0).arg(h1));

    const double scale = multiplier * ballast * lampFactor;
    std::vector<std::vector<double>> rows(*nh, std::vector<double>(*nv));
    for (auto& row : rows) {
        for (double& v : row) {
            const auto x = next();
            if (!x)
                return Refuse(error);
            if (!(*x >= 0 && *x <= kMaxPhotometryValue))
                return Refuse(ValueError());
            v = *x * scale;
        }
    }
    d.gamma = vertical;
    Complete(horizontal, rows, mirror, d);
    if (!absolute) {
        d.declaredFluxLm = *lamps * lumensPerLamp * ballast * lampFactor;
        d.declaredIsLampFlux = true;
    }
    d.Finish();
    return PhotometryLoad{std::move(d), QString()};
}

// ---- EULUMDAT ---------------------------------------------------------------------

PhotometryLoad ParseEulumdat(QByteArrayView bytes)
{
    QString error;
    const auto split = SplitLines(bytes, &error);
    if (!split)
        return Refuse(error);
    const std::vector<Line>& lines = *split;
    auto text = [&](std::size_t i) -> std::optional<QByteArray> {
        if (i >= lines.size())
            return std::nullopt;
        return lines[i].text;
    };
    auto number = [&](std::size_t i) -> std::optional<double> {
        const auto t = text(i);
        if (!t) {
            error = Truncated(lines.empty() ? 0 : lines.back().number);
            return std::nullopt;
        }
        const auto v = ToNumber(t->simplified().split(' ').value(0), true);
        if (!v)
            error = BadNumber(int(i + 1), *t);
        return v;
    };
    PhotometricData d;
    d.format = PhotometricData::Format::Eulumdat;
    d.standard = QStringLiteral("EULUMDAT");
    // Lines (from 1): 3 Isym, 4 Mc, 5 Dc, 6 Ng, 7 Dg, 9 luminaire name,
    // 23 LORL, 24 intensity conversion factor, 26 lamp sets n, then six lines
    // per set, ten direct ratios, Mc C angles, Ng γ angles, the intensities.
    const auto isym = number(2), mc = number(3), ng = number(5);
    if (!isym || !mc || !ng)
        return Refuse(error);
    if (*isym != 0 && *isym != 1 && *isym != 2 && *isym != 3 && *isym != 4)
        return Refuse(QCoreApplication::translate("Photometry", "EULUMDAT ファイルの対称性 Isym %1 は読めません (0 から 4)。").arg(*isym));
    const int sym = int(*isym);
    const auto nc = Count(*mc, 1, kMaxPhotometryAngles);
    if (!nc || (sym >= 2 && *nc % 4 != 0 && sym != 2) || (sym == 2 && *nc % 2 != 0))
        return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "C 面"), *mc, kMaxPhotometryAngles));
    const auto ngamma = Count(*ng, 2, kMaxPhotometryAngles);
    if (!ngamma)
        return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "γ 角"), *ng, kMaxPhotometryAngles));
    if (qint64(*nc) * *ngamma > kMaxPhotometryValues)
        return Refuse(QCoreApplication::translate("Photometry", "配光ファイルの光度値が多すぎます (上限 %1)。").arg(kMaxPhotometryValues));
    if (const auto name = text(8))
        d.luminaire = QString::fromUtf8(*name);
    const auto lorl = number(22), conversion = number(23), sets = number(25);
    if (!lorl || !conversion || !sets)
        return Refuse(error);
    if (!(*lorl >= 0 && *lorl <= 100.5))
        return Refuse(QCoreApplication::translate("Photometry", "EULUMDAT ファイルの器具効率 %1 % は読めません。").arg(*lorl));
    const auto nsets = Count(*sets, 1, 20);
    if (!nsets)
        return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "ランプセット"), *sets, 20));
    const auto lampCount = number(26), lampFlux = number(28);
    if (!lampCount || !lampFlux)
        return Refuse(error);
    if (!(std::abs(*lampCount) >= 1 && std::abs(*lampCount) <= kMaxPhotometryLamps) || !(*lampFlux > 0 && *lampFlux <= kMaxPhotometryValue))
        return Refuse(QCoreApplication::translate("Photometry", "EULUMDAT ファイルのランプの数 %1 か光束 %2 lm が読めません。").arg(*lampCount).arg(*lampFlux));
    // Direct ratios follow the lamp sets; the angles come after them.
    const std::size_t anglesStart = 26 + std::size_t(*nsets) * 6 + 10;
    if (anglesStart > lines.size())
        return Refuse(Truncated(lines.empty() ? 0 : lines.back().number));
    TokenReader in(lines, anglesStart, false);
    std::vector<double> cAngles(*nc), gAngles(*ngamma);
    for (double& a : cAngles) {
        const auto v = in.Next(&error);
        if (!v)
            return Refuse(error);
        a = *v;
    }
    for (double& a : gAngles) {
        const auto v = in.Next(&error);
        if (!v)
            return Refuse(error);
        a = *v;
    }
    if (!AnglesOk(cAngles, 0, 360) || !Near(cAngles.front(), 0))
        return Refuse(QCoreApplication::translate("Photometry", "EULUMDAT ファイルの C 角は 0° から増えていく必要があります。"));
    if (!AnglesOk(gAngles, 0, 180))
        return Refuse(QCoreApplication::translate("Photometry", "EULUMDAT ファイルの γ 角は 0° から 180° の間で増えていく必要があります。"));
    // Which of the Mc planes the file holds.
    std::vector<std::size_t> stored;
    const int n = *nc;
    Mirror mirror = Mirror::None;
    switch (sym) {
    case 0:
        for (int k = 0; k < n; ++k)
            stored.push_back(std::size_t(k));
        break;
    case 1:
        stored.push_back(0);
        mirror = Mirror::Axial;
        break;
    case 2:
        for (int k = 0; k <= n / 2; ++k)
            stored.push_back(std::size_t(k));
        mirror = Mirror::About0;
        break;
    case 3:
        for (int k = 0; k <= n / 2; ++k)
            stored.push_back(std::size_t((3 * n / 4 + k) % n));
        mirror = Mirror::About90;
        break;
    default:
        for (int k = 0; k <= n / 4; ++k)
            stored.push_back(std::size_t(k));
        mirror = Mirror::BothPlanes;
        break;
    }
    const double scale = *lampFlux / 1000.0 * (*conversion > 0 ? *conversion : 1.0);
    std::vector<double> srcC;
    std::vector<std::vector<double>> rows;
    for (std::size_t k : stored) {
        if (k >= cAngles.size())
            return Refuse(CountError(QT_TRANSLATE_NOOP("Photometry", "C 面"), *mc, kMaxPhotometryAngles));
        srcC.push_back(cAngles[k]);
        std::vector<double> row(gAngles.size());
        for (double& v : row) {
            const auto x = in.Next(&error);
            if (!x)
                return Refuse(error);
            if (!(*x >= 0 && *x <= kMaxPhotometryValue))
                return Refuse(ValueError());
            v = *x * scale;
        }
        rows.push_back(std::move(row));
    }
    d.gamma = gAngles;
    Complete(srcC, rows, mirror, d);
    // A negative lamp count marks absolute photometry: the flux given is the
    // fitting's own.
    d.declaredFluxLm = *lampCount < 0 ? *lampFlux : *lampFlux * *lorl / 100.0;
    d.Finish();
    return PhotometryLoad{std::move(d), QString()};
}

PhotometryLoad ParsePhotometry(QByteArrayView bytes)
{
    const QByteArray head = bytes.first(std::min<qsizetype>(bytes.size(), 64 * 1024)).toByteArray().toUpper();
    if (head.trimmed().startsWith("IES") || head.contains("\nTILT=") || head.contains("\rTILT=") || head.contains("\nTILT =") || head.startsWith("TILT"))
        return ParseIes(bytes);
    return ParseEulumdat(bytes);
}

PhotometryLoad LoadPhotometryFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && info.size() > kMaxPhotometryFileBytes)
        return Refuse(QCoreApplication::translate("Photometry", "配光ファイル %1 が大きすぎます (上限 %2 MiB)。").arg(path).arg(kMaxPhotometryFileBytes / (1024 * 1024)));
    QByteArray bytes;
    const FileResult r = ReadRegularFile(path, bytes);
    if (!r)
        return Refuse(QCoreApplication::translate("Photometry", "配光ファイル %1 を読み込めませんでした。%2").arg(path, r.reason));
    PhotometryLoad load = ParsePhotometry(bytes);
    if (!load.ok())
        load.error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), load.error);
    return load;
}

} // namespace halvo
