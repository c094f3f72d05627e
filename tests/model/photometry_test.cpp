#include "photometry_files.h"

#include "model/fixture_photometry.h"
#include "model/photometry.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace halvo;
using namespace halvo::test;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kI0 = 1000 / kPi; // a Lambertian downlight of 1000 lm

// Points off the grids in every quadrant, where the completed table must
// follow the distribution the file was made from.
void ExpectFollows(const PhotometricData& d, const Distribution& f, double tolerance)
{
    for (double c : {7.0, 33.0, 95.0, 141.0, 188.0, 230.0, 275.0, 312.0, 359.0}) {
        for (double g : {0.0, 11.0, 43.0, 67.0, 88.0}) {
            EXPECT_NEAR(d.Intensity(c, g), f(c, g), tolerance * kI0) << "C " << c << " γ " << g;
        }
    }
}

struct SymmetryCase {
    const char* name;
    std::vector<double> horizontal;
    std::function<double(double)> shape; // of C, with the symmetry of the angles
    QString firstLine;
};

class IesSymmetry : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(IesSymmetry, CompletesTheTurnAndKeepsTheFlux)
{
    const SymmetryCase& k = GetParam();
    IesParams s;
    s.firstLine = k.firstLine;
    s.horizontal = k.horizontal;
    s.intensity = ShapedLambertian(kI0, k.shape);
    const PhotometryLoad r = ParseIes(IesFile(s));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const PhotometricData& d = *r.data;
    EXPECT_DOUBLE_EQ(d.c.front(), 0);
    EXPECT_DOUBLE_EQ(d.c.back(), 360);
    EXPECT_NEAR(d.fluxLm / 1000, 1, 0.001);
    EXPECT_NEAR(d.declaredFluxLm, 1000, 1e-9);
    EXPECT_TRUE(d.warnings.isEmpty()) << d.warnings.join(' ').toStdString();
    ExpectFollows(d, s.intensity, 0.01);
}

const double kStep = 7.5;

INSTANTIATE_TEST_SUITE_P(
    Symmetries, IesSymmetry,
    ::testing::Values(
        SymmetryCase{"axial_2002", {0}, [](double) { return 0.0; }, QStringLiteral("IESNA:LM-63-2002")},
        SymmetryCase{"quadrant_2019", Steps(0, 90, kStep), [](double c) { return 0.5 * std::cos(2 * c * kDeg); },
                     QStringLiteral("IES:LM-63-2019")},
        SymmetryCase{"plane0_1986", Steps(0, 180, kStep), [](double c) { return 0.5 * std::cos(c * kDeg); }, QString()},
        SymmetryCase{"plane90_1995", Steps(90, 270, kStep), [](double c) { return 0.5 * std::sin(c * kDeg); },
                     QStringLiteral("IESNA:LM-63-1995")},
        SymmetryCase{"full_2002", Steps(0, 360, kStep),
                     [](double c) { return 0.3 * std::cos(c * kDeg) + 0.2 * std::sin(c * kDeg); },
                     QStringLiteral("IESNA:LM-63-2002")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ies, MultiplierBallastTiltAndAbsolutePhotometry)
{
    IesParams s;
    s.tiltInclude = true;
    s.multiplier = 2.5;
    s.ballastFactor = 0.9;
    s.lamps = 2;
    s.lumensPerLamp = 1000 / 0.9 / 2; // the lamps give 1000 lm at this ballast
    PhotometryLoad r = ParseIes(IesFile(s));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_NEAR(r.data->Intensity(0, 0), kI0, 1e-6 * kI0);
    EXPECT_NEAR(r.data->declaredFluxLm, 1000, 1e-6);
    EXPECT_NEAR(r.data->fluxLm, 1000, 1.0);

    s.lumensPerLamp = -1;
    s.intensity = Isotropic(100);
    s.vertical = Steps(0, 180, 5);
    r = ParseIes(IesFile(s));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.data->declaredFluxLm, 0);
    EXPECT_TRUE(r.data->warnings.isEmpty());
    EXPECT_NEAR(r.data->fluxLm, 4 * kPi * 100, 4 * kPi * 100 * 0.001);
    EXPECT_NEAR(r.data->downwardFluxLm, 2 * kPi * 100, 2 * kPi * 100 * 0.001);
}

TEST(Ies, MoreLightThanTheLampsIsAWarningLessIsTheEfficiency)
{
    IesParams s;
    s.lumensPerLamp = 900; // the table holds 1000 lm: more than the lamps give
    PhotometryLoad r = ParseIes(IesFile(s));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.data->warnings.size(), 1);
    EXPECT_TRUE(r.data->warnings[0].contains(u"ランプ光束")) << r.data->warnings[0].toStdString();

    s.lumensPerLamp = 1400; // a fitting of 71 % efficiency
    r = ParseIes(IesFile(s));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.data->warnings.isEmpty());
}

class LdtSymmetry : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(LdtSymmetry, CompletesTheTurnAndKeepsTheFlux)
{
    const SymmetryCase& k = GetParam();
    LdtParams s;
    s.isym = int(k.horizontal.front()); // the case's Isym
    s.mc = 48;
    s.intensity = ShapedLambertian(kI0 * 0.8, k.shape);
    s.lorPercent = 80;
    s.lampFlux = 1000;
    const PhotometryLoad r = ParseEulumdat(LdtFile(s));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const PhotometricData& d = *r.data;
    EXPECT_EQ(d.format, PhotometricData::Format::Eulumdat);
    EXPECT_DOUBLE_EQ(d.c.back(), 360);
    EXPECT_NEAR(d.declaredFluxLm, 800, 1e-9);
    EXPECT_NEAR(d.fluxLm / 800, 1, 0.001);
    EXPECT_TRUE(d.warnings.isEmpty()) << d.warnings.join(' ').toStdString();
    ExpectFollows(d, s.intensity, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Symmetries, LdtSymmetry,
    ::testing::Values(
        SymmetryCase{"isym0", {0}, [](double c) { return 0.3 * std::cos(c * kDeg) + 0.2 * std::sin(c * kDeg); }, {}},
        SymmetryCase{"isym1", {1}, [](double) { return 0.0; }, {}},
        SymmetryCase{"isym2", {2}, [](double c) { return 0.5 * std::cos(c * kDeg); }, {}},
        SymmetryCase{"isym3", {3}, [](double c) { return 0.5 * std::sin(c * kDeg); }, {}},
        SymmetryCase{"isym4", {4}, [](double c) { return 0.5 * std::cos(2 * c * kDeg); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Eulumdat, ScalesByTheLampFluxAndWarnsOfAMismatch)
{
    LdtParams s;
    s.lampFlux = 3000;
    s.intensity = Lambertian(3000 / kPi);
    s.lorPercent = 100;
    PhotometryLoad r = ParsePhotometry(LdtFile(s));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_NEAR(r.data->Intensity(0, 0), 3000 / kPi, 1e-6);
    EXPECT_TRUE(r.data->warnings.isEmpty());

    s.lorPercent = 70; // the table gives 100 % of the lamps' flux
    r = ParsePhotometry(LdtFile(s));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.data->warnings.size(), 1);
    EXPECT_TRUE(r.data->warnings[0].contains(u"器具光束"));
}

TEST(Photometry, CutoffLeavesTheAskedShareOfTheDownwardFlux)
{
    // A Lambertian fitting sends cos²γc of its downward flux beyond γc.
    const PhotometricData d = *ParseIes(IesFile({})).data;
    const double gc = d.CutoffGamma(0.01);
    EXPECT_NEAR(std::cos(gc * kDeg), 0.1, 0.002);
    EXPECT_EQ(d.CutoffGamma(0), 90);
}

// Every prefix of a good file is either refused or read, never a crash or
// a hang; a prefix that stops before the last value is refused.
TEST(Photometry, EveryPrefixIsRefusedOrRead)
{
    IesParams ies;
    ies.horizontal = Steps(0, 90, 22.5);
    ies.vertical = Steps(0, 90, 15);
    ies.tiltInclude = true;
    LdtParams ldt;
    ldt.isym = 4;
    ldt.mc = 8;
    ldt.dg = 15;
    for (const QByteArray& file : {IesFile(ies), LdtFile(ldt)}) {
        const qsizetype lastValue = file.trimmed().lastIndexOf('\n') + 1;
        for (qsizetype n = 0; n < file.size(); ++n) {
            const PhotometryLoad r = ParsePhotometry(QByteArrayView(file.constData(), n));
            if (n < lastValue) {
                EXPECT_FALSE(r.ok()) << "prefix " << n;
            } else if (!r.ok()) {
                EXPECT_FALSE(r.error.isEmpty());
            }
        }
        EXPECT_TRUE(ParsePhotometry(file).ok());
    }
}

TEST(Photometry, HostileFilesAreRefusedWithAReason)
{
    const QByteArray good = IesFile({});
    auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray b = good;
        b.replace(from, to);
        return b;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char16_t* says;
    };
    const QByteArray header = "1 1000 1 37 1 1 2";
    const Case cases[] = {
        {"vertical count", replaced(header, "1 1000 1 999999999 1 1 2"), u"鉛直角"},
        {"horizontal count", replaced(header, "1 1000 1 37 -4 1 2"), u"水平角"},
        {"values", replaced(header, "1 1000 1 1800 1800 1 2"), u"多すぎます"},
        {"lamps", replaced(header, "1e9 1000 1 37 1 1 2"), u"ランプ"},
        {"type B", replaced(header, "1 1000 1 37 1 2 2"), u"タイプ C"},
        {"not a number", replaced("0 2.5 5", "0 nan 5"), u"数値"},
        {"negative", replaced("\r\n" + Number(kI0) + " ", "\r\n-5 "), u"負の値"},
        {"no tilt", replaced("TILT=NONE", "TILT-NONE"), u"TILT"},
        {"symmetry", replaced("\r\n0\r\n" + Number(kI0), "\r\n45\r\n" + Number(kI0)), u"対称性"},
        {"line", good + QByteArray(kMaxPhotometryLineChars + 1, '1'), u"長すぎます"},
        {"size", good + QByteArray(kMaxPhotometryFileBytes, '\n'), u"大きすぎます"},
    };
    for (const Case& k : cases) {
        const PhotometryLoad r = ParsePhotometry(k.bytes);
        EXPECT_FALSE(r.ok()) << k.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf16(k.says))) << k.name << ": " << r.error.toStdString();
    }

    LdtParams ldt;
    QByteArray absurd = LdtFile(ldt);
    absurd.replace("\r\n36\r\n", "\r\n4000000\r\n");
    const PhotometryLoad r = ParsePhotometry(absurd);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(u"C 面")) << r.error.toStdString();
}

TEST(Photometry, LoadsAFileAndRefusesAFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ldt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(LdtFile({}));
    f.close();
    EXPECT_TRUE(LoadPhotometryFile(path).ok());
    const PhotometryLoad r = LoadPhotometryFile(dir.path());
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
}

} // namespace

namespace {

TEST(FixturePhotometry, AttachCopiesBesideTheLayoutAndLoadsBack)
{
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("Office_05.hed"));
    const QString source = dir.filePath(QStringLiteral("maker file.IES"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(IesFile({}));
    f.close();
    DesignData data;
    FixtureData fixture;
    fixture.name = QStringLiteral("ダウンライト");
    data.setFixture(2, fixture);
    const AttachResult r = AttachPhotometry(layout, 2, source, data);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.relativePath, QStringLiteral("Office_05.photometry/type2.ies"));
    EXPECT_TRUE(QFile::exists(dir.filePath(r.relativePath)));
    EXPECT_EQ(data.fixture(2)->photometry, r.relativePath);
    EXPECT_EQ(data.fixture(2)->name, fixture.name); // the rest of the fixture data stays
    AttachedPhotometry loaded = LoadAttachedPhotometry(layout, data);
    ASSERT_TRUE(loaded.byType[2]);
    EXPECT_NEAR(loaded.byType[2]->fluxLm, 1000, 1);
    EXPECT_TRUE(loaded.messages.isEmpty());

    // Not a photometric file: refused, nothing recorded.
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("hello\n");
    t.close();
    EXPECT_FALSE(AttachPhotometry(layout, 3, text, data).ok());
    EXPECT_FALSE(data.fixture(3).has_value());

    // Design data that points out of the layout's folder is not followed.
    fixture.photometry = QStringLiteral("../elsewhere/type2.ies");
    data.setFixture(2, fixture);
    loaded = LoadAttachedPhotometry(layout, data);
    EXPECT_FALSE(loaded.byType[2]);
    ASSERT_EQ(loaded.messages.size(), 1);
    EXPECT_TRUE(loaded.messages[0].contains(u"外")) << loaded.messages[0].toStdString();
}

} // namespace
