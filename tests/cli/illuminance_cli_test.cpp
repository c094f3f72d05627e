// halvo illuminance, run as a user would.
#include "cli_process.h"
#include "photometry_files.h"

#include "model/design_data.h"
#include "model/document.h"
#include "model/fixture_photometry.h"
#include "model/layout_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvo {
namespace {

using test::CliRun;
using test::RunHalvo;

constexpr double kI0 = 1000 / std::numbers::pi; // the Lambertian test fitting

// A 10 m × 8 m room at 40 units per metre with one downlight (type 2) at
// (4 m, 3 m).
QByteArray Room()
{
    CItem_Layout layout(QStringLiteral("/plans/Room_01.hed"));
    layout.name = QStringLiteral("Room_01");
    layout.extent = {0, 0, 480, 400};
    CHalvoEditorDoc doc;
    doc.layout = &layout;
    CDrawObj* obj = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 400, 320}, DrawShape::rect));
    obj->name = QStringLiteral("会議室");
    doc.InsertSymbolAtHead({120, 160, 0x00FF0000, 2, 0});
    const QByteArray bytes = WriteLayout(doc);
    doc.layout = nullptr;
    return bytes;
}

// E below a Lambertian fitting h above the plane at horizontal distance d.
double Lambert(double h, double d) { return kI0 * h * h / std::pow(h * h + d * d, 2); }

class IlluminanceCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout = dir.filePath(QStringLiteral("Room_01.hed"));
        ies = dir.filePath(QStringLiteral("down.ies"));
        for (auto [path, bytes] : {std::pair{layout, Room()}, std::pair{ies, test::IesFile({})}}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    }
    QJsonObject Json(const QStringList& extra)
    {
        const CliRun r = RunHalvo(QStringList{QStringLiteral("illuminance"), layout, QStringLiteral("--json")} + extra);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
    QTemporaryDir dir;
    QString layout, ies;
};

TEST_F(IlluminanceCli, PointsAndAreasFromAFileOnTheCommandLine)
{
    const QJsonObject o = Json({QStringLiteral("--photometry"), QStringLiteral("2=") + ies, QStringLiteral("--mounting-height"),
                                QStringLiteral("2.85"), QStringLiteral("--work-plane"), QStringLiteral("0.85"),
                                QStringLiteral("--at"), QStringLiteral("4000,3000"), QStringLiteral("--at"),
                                QStringLiteral("7000,7000")});
    const QJsonArray at = o[QStringLiteral("points")].toArray();
    ASSERT_EQ(at.size(), 2);
    EXPECT_NEAR(at[0][QStringLiteral("x_mm")].toDouble(), 4000, 1e-6);
    EXPECT_NEAR(at[0][QStringLiteral("lux")].toDouble(), Lambert(2, 0), Lambert(2, 0) * 1e-6);
    EXPECT_NEAR(at[1][QStringLiteral("lux")].toDouble(), Lambert(2, 5), Lambert(2, 5) * 0.005);
    const QJsonArray areas = o[QStringLiteral("areas")].toArray();
    ASSERT_EQ(areas.size(), 1);
    const QJsonObject a = areas[0].toObject();
    EXPECT_EQ(a[QStringLiteral("name")].toString(), QStringLiteral("会議室"));
    const QJsonArray points = a[QStringLiteral("points")].toArray();
    ASSERT_FALSE(points.isEmpty());
    double sum = 0, lo = 1e300;
    for (const QJsonValue& p : points) {
        const double x = p[QStringLiteral("x_mm")].toDouble() / 1000, y = p[QStringLiteral("y_mm")].toDouble() / 1000;
        EXPECT_GE(x, 0.5);
        EXPECT_LE(y, 7.5);
        const double e = Lambert(2, std::hypot(x - 4, y - 3));
        EXPECT_NEAR(p[QStringLiteral("lux")].toDouble(), e, e * 0.005 + 0.01);
        sum += p[QStringLiteral("lux")].toDouble();
        lo = std::min(lo, p[QStringLiteral("lux")].toDouble());
    }
    EXPECT_NEAR(a[QStringLiteral("average_lux")].toDouble(), sum / points.size(), 1e-9);
    EXPECT_NEAR(a[QStringLiteral("min_lux")].toDouble(), lo, 1e-9);
    EXPECT_NEAR(a[QStringLiteral("u0")].toDouble(), lo / (sum / points.size()), 1e-9);
}

TEST_F(IlluminanceCli, DesignDataGivesTheFileAndHeightsAndOptionsOverrideThem)
{
    DesignData data;
    ASSERT_TRUE(AttachPhotometry(layout, 2, ies, data).ok());
    FixtureData f = *data.fixture(2);
    f.mountingHeightM = 3.85;
    data.setFixture(2, f);
    RoomData room;
    room.workPlaneM = 0.85;
    room.targetLux = 500;
    data.setRoom(QStringLiteral("会議室"), room);
    ASSERT_TRUE(SaveDesignData(layout, data).ok());
    QFile::remove(ies); // the copy beside the layout is what is read

    QJsonObject o = Json({QStringLiteral("--at"), QStringLiteral("4000,3000")});
    EXPECT_NEAR(o[QStringLiteral("points")][0][QStringLiteral("lux")].toDouble(), Lambert(3, 0), 1e-6);
    const QJsonObject a = o[QStringLiteral("areas")][0].toObject();
    EXPECT_EQ(a[QStringLiteral("target_lux")].toDouble(), 500);
    EXPECT_TRUE(a[QStringLiteral("below_target")].toBool());

    o = Json({QStringLiteral("--at"), QStringLiteral("4000,3000"), QStringLiteral("--work-plane"), QStringLiteral("1.85")});
    EXPECT_NEAR(o[QStringLiteral("points")][0][QStringLiteral("lux")].toDouble(), Lambert(2, 0), 1e-6);
}

TEST_F(IlluminanceCli, PictureRefusalsAndUsage)
{
    const QString png = dir.filePath(QStringLiteral("plan.png"));
    CliRun r = RunHalvo({QStringLiteral("illuminance"), layout, QStringLiteral("--photometry"), QStringLiteral("2=") + ies,
                         QStringLiteral("--png"), png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("会議室: 平均"))) << r.out.toStdString();
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(24); // the signature and the header chunk: width, height
    ASSERT_EQ(head.size(), 24);
    EXPECT_TRUE(head.startsWith("\x89PNG"));
    auto be32 = [&](int at) { return (uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) | uchar(head[at + 3]); };
    EXPECT_EQ(be32(16), 481);
    EXPECT_EQ(be32(20), 401);

    r = RunHalvo({QStringLiteral("illuminance"), layout});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("配光ファイル"))) << r.err.toStdString();
    r = RunHalvo({QStringLiteral("illuminance"), layout, QStringLiteral("--photometry"), QStringLiteral("2=") + layout});
    EXPECT_EQ(r.exitCode, 1);
    for (const QStringList& bad : {QStringList{QStringLiteral("--at"), QStringLiteral("12")},
                                   QStringList{QStringLiteral("--photometry"), QStringLiteral("16=") + ies},
                                   QStringList{QStringLiteral("--work-plane"), QStringLiteral("-1")}}) {
        r = RunHalvo(QStringList{QStringLiteral("illuminance"), layout} + bad);
        EXPECT_EQ(r.exitCode, 2) << bad.join(' ').toStdString();
    }
}

} // namespace
} // namespace halvo
