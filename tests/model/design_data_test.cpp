// The design-data file beside a layout: round trip, keys of later versions
// kept, damaged files set aside without blocking the open, caps on input.
#include "file_bytes.h"

#include "model/design_data.h"
#include "model/document.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace halvo;
using halvo::test::ReadAll;
using halvo::test::WriteAll;

namespace {

class DesignDataFile : public ::testing::Test {
protected:
    QString layoutPath() const { return dir.filePath(QStringLiteral("Office_05.hed")); }
    QString designPath() const { return dir.filePath(QStringLiteral("Office_05.design.json")); }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir dir;
};

DesignData Sample()
{
    DesignData d;
    TitleBlock t;
    t.owner = QStringLiteral("施主");
    t.drawingNumber = QStringLiteral("E-101");
    t.northArrow = true;
    t.northAngleDeg = 30;
    d.setTitleBlock(t);
    SheetSettings s;
    s.paper = QStringLiteral("A1");
    s.scale = 0;
    s.extent = QStringLiteral("areas");
    d.setSheet(s);
    FixtureData f;
    f.name = QStringLiteral("ダウンライト");
    f.kind = QStringLiteral("downlight");
    f.fluxLm = 2000;
    f.powerW = 18.5;
    f.cctK = 4000;
    f.mountingHeightM = 2.7;
    f.shr = 1.2;
    f.uf.ri = {0.6, 1.0, 2.0};
    UfSet set;
    set.uf = {0.5, 0.6, 0.75};
    f.uf.sets = {set};
    f.photometry = QStringLiteral("Office_05.photometry/type0.ies");
    d.setFixture(0, f);
    RoomData r;
    r.roomType = QStringLiteral("office");
    r.targetLux = 500;
    r.ceilingHeightM = 2.7;
    r.reflectances[1] = 0.3;
    r.mf = 0.67;
    d.setRoom(QStringLiteral("事務室"), r);
    return d;
}

} // namespace

TEST(DesignDataPathTest, BesideTheLayoutWithTheStemOfItsName)
{
    const struct {
        const char* layout;
        const char* design;
    } cases[] = {
        {"Layout/Office_05.hed", "Layout/Office_05.design.json"},
        {"/a/b/Hall_31.HED", "/a/b/Hall_31.design.json"},
        {"plain.hed", "plain.design.json"},
        {"/a.b/noext", "/a.b/noext.design.json"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesignDataPath(QString::fromUtf8(c.layout)), QString::fromUtf8(c.design)) << c.layout;
}

TEST_F(DesignDataFile, RoundTripKeepsEveryTypedValue)
{
    const DesignData d = Sample();
    ASSERT_TRUE(SaveDesignData(layoutPath(), d).ok());
    const DesignDataLoad back = LoadDesignData(layoutPath());
    EXPECT_TRUE(back.warning.isEmpty());
    EXPECT_EQ(back.data, d);
    EXPECT_EQ(back.data.titleBlock(), d.titleBlock());
    EXPECT_EQ(back.data.sheet(), d.sheet());
    EXPECT_EQ(back.data.fixture(0), d.fixture(0));
    EXPECT_FALSE(back.data.fixture(1).has_value());
    EXPECT_EQ(back.data.room(QStringLiteral("事務室"))->mf, 0.67);
    EXPECT_EQ(back.data.room(QStringLiteral("事務室"))->reflectances[1], 0.3);
    const QJsonObject o = QJsonDocument::fromJson(ReadAll(designPath())).object();
    EXPECT_EQ(o[u"format"].toString(), QStringLiteral("halvo-design-data"));
    EXPECT_EQ(o[u"version"].toInt(), 1);
    EXPECT_EQ(o[u"fixtures"][u"0"][u"flux_lm"].toDouble(), 2000);
}

// Keys written by a later version survive an edit of the known ones, at the
// top level and inside the known objects.
TEST_F(DesignDataFile, UnknownKeysSurviveLoadEditAndSave)
{
    WriteAll(designPath(), R"({"format":"halvo-design-data","version":1.2,
        "future":{"x":[1,2]},
        "title_block":{"owner":"A","stamp":"red"},
        "fixtures":{"3":{"name":"P","flux_lm":3600,"beam":"wide",
                         "uf":{"ri":[1,2],"sets":[{"reflectances":[0.7,0.5,0.2],"uf":[0.5,0.6],"note":"n"}],"src":"lab"}}},
        "rooms":{"R1":{"target_lux":300,"glare":19}}})");
    DesignDataLoad load = LoadDesignData(layoutPath());
    ASSERT_TRUE(load.warning.isEmpty()) << load.warning.toStdString();
    DesignData d = load.data;
    FixtureData f = *d.fixture(3);
    EXPECT_EQ(f.fluxLm, 3600);
    f.fluxLm = 4000;
    d.setFixture(3, f);
    RoomData r = *d.room(QStringLiteral("R1"));
    r.targetLux = 500;
    d.setRoom(QStringLiteral("R1"), r);
    TitleBlock t = d.titleBlock();
    t.owner = QStringLiteral("B");
    d.setTitleBlock(t);
    d.renameRoom(QStringLiteral("R1"), QStringLiteral("R2"));
    ASSERT_TRUE(SaveDesignData(layoutPath(), d).ok());

    const QJsonObject o = QJsonDocument::fromJson(ReadAll(designPath())).object();
    EXPECT_EQ(o[u"version"].toDouble(), 1.2);
    EXPECT_EQ(o[u"future"][u"x"].toArray().size(), 2);
    EXPECT_EQ(o[u"title_block"][u"stamp"].toString(), QStringLiteral("red"));
    EXPECT_EQ(o[u"title_block"][u"owner"].toString(), QStringLiteral("B"));
    const QJsonObject fixture = o[u"fixtures"][u"3"].toObject();
    EXPECT_EQ(fixture[u"beam"].toString(), QStringLiteral("wide"));
    EXPECT_EQ(fixture[u"flux_lm"].toDouble(), 4000);
    EXPECT_EQ(fixture[u"uf"][u"src"].toString(), QStringLiteral("lab"));
    EXPECT_EQ(fixture[u"uf"][u"sets"][0][u"note"].toString(), QStringLiteral("n"));
    EXPECT_EQ(o[u"rooms"][u"R2"][u"glare"].toInt(), 19);
    EXPECT_EQ(o[u"rooms"][u"R2"][u"target_lux"].toDouble(), 500);
    EXPECT_FALSE(o[u"rooms"].toObject().contains(u"R1"));
}

TEST_F(DesignDataFile, DamagedFilesAreSetAsideWithAReason)
{
    QByteArray deep;
    for (int i = 0; i < 40; ++i)
        deep += "{\"a\":";
    deep += "1";
    for (int i = 0; i < 40; ++i)
        deep += "}";
    QJsonObject rooms;
    for (int i = 0; i <= kDesignDataMaxRooms; ++i)
        rooms.insert(QString::number(i), QJsonObject());
    QJsonObject manyRooms{{"format", "halvo-design-data"}, {"version", 1}, {"rooms", rooms}};
    QJsonObject fixtures;
    for (int i = 0; i <= kDesignDataMaxFixtures; ++i)
        fixtures.insert(QString::number(i), QJsonObject());
    QJsonObject manyFixtures{{"format", "halvo-design-data"}, {"version", 1}, {"fixtures", fixtures}};
    QByteArray huge = R"({"format":"halvo-design-data","version":1,"pad":")";
    huge += QByteArray(kDesignDataMaxBytes, 'x');
    huge += "\"}";
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"format\": ", "JSON として読めません"},
        {"an array", "[1]", "オブジェクトではありません"},
        {"another format", R"({"format":"other","version":1})", "形式ではありません"},
        {"no version", R"({"format":"halvo-design-data"})", "版の番号がありません"},
        {"a newer version", R"({"format":"halvo-design-data","version":2})", "新しい版"},
        {"too deep", deep, "入れ子が深すぎます"},
        {"too many rooms", QJsonDocument(manyRooms).toJson(), "部屋データが多すぎます"},
        {"too many fixtures", QJsonDocument(manyFixtures).toJson(), "器具データが多すぎます"},
        {"over 16 MiB", huge, "大きすぎます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(designPath(), c.bytes);
        const DesignDataLoad load = LoadDesignData(layoutPath());
        EXPECT_TRUE(load.data.isEmpty());
        EXPECT_TRUE(load.warning.contains(QString::fromUtf8(c.reason))) << load.warning.toStdString();
        EXPECT_TRUE(load.warning.contains(QStringLiteral("設計データなしで開きます")));
        EXPECT_FALSE(QFileInfo::exists(designPath()));
        ASSERT_TRUE(QFileInfo::exists(load.setAsidePath));
        EXPECT_TRUE(QFileInfo(load.setAsidePath).fileName().startsWith(QStringLiteral("Office_05.design.json.damaged-")));
        EXPECT_EQ(ReadAll(load.setAsidePath), c.bytes);
        QFile::remove(load.setAsidePath);
    }
}

TEST_F(DesignDataFile, ReadOnlyCommandsLeaveADamagedFileInPlace)
{
    WriteAll(designPath(), "nonsense");
    const DesignDataLoad load = LoadDesignData(layoutPath(), DamagedDesignData::Keep);
    EXPECT_FALSE(load.warning.isEmpty());
    EXPECT_EQ(ReadAll(designPath()), QByteArray("nonsense"));
}

TEST_F(DesignDataFile, NoFileIsEmptyDataAndEmptyDataWritesNoFile)
{
    const DesignDataLoad load = LoadDesignData(layoutPath());
    EXPECT_TRUE(load.data.isEmpty());
    EXPECT_TRUE(load.warning.isEmpty());
    ASSERT_TRUE(SaveDesignData(layoutPath(), DesignData()).ok());
    EXPECT_TRUE(Entries().isEmpty());
    // An existing file is rewritten even when emptied, so no stale data stays.
    ASSERT_TRUE(SaveDesignData(layoutPath(), Sample()).ok());
    ASSERT_TRUE(SaveDesignData(layoutPath(), DesignData()).ok());
    EXPECT_TRUE(LoadDesignData(layoutPath()).data.isEmpty());
}

TEST_F(DesignDataFile, WrittenAtomicallyKeepingPermissions)
{
    ASSERT_TRUE(SaveDesignData(layoutPath(), DesignData()).ok());
    WriteAll(designPath(), "{}");
    ASSERT_EQ(::chmod(QFile::encodeName(designPath()).constData(), 0640), 0);
    ASSERT_TRUE(SaveDesignData(layoutPath(), Sample()).ok());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Office_05.design.json")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(designPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(LoadDesignData(layoutPath()).data, Sample());
}

// The document: loaded with the layout, written after it by every save; a
// damaged file never stops the layout from opening.
TEST_F(DesignDataFile, DocumentLoadsAndSavesItBesideTheLayout)
{
    WriteAll(layoutPath(), {});
    ASSERT_TRUE(SaveDesignData(layoutPath(), Sample()).ok());
    CHalvoEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(layoutPath()).ok());
    EXPECT_EQ(doc.designData(), Sample());

    QSignalSpy changed(&doc, &CHalvoEditorDoc::designDataChanged);
    DesignData d = doc.designData();
    d.removeFixture(0);
    doc.setDesignData(d);
    doc.setDesignData(d);
    EXPECT_EQ(changed.count(), 1);
    doc.MarkModified();
    const QString copy = dir.filePath(QStringLiteral("Copy_01.hed"));
    QString error;
    ASSERT_TRUE(doc.OnSaveDocument(copy, &error)) << error.toStdString();
    EXPECT_EQ(LoadDesignData(copy).data, d);
    EXPECT_EQ(LoadDesignData(layoutPath()).data, Sample());

    // A folder where the design file belongs: the save fails and says so,
    // the document stays modified.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Blocked_02.design.json")));
    doc.MarkModified();
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("Blocked_02.hed")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DesignDataFile, DamagedFileDoesNotStopTheLayoutOpening)
{
    WriteAll(layoutPath(), {});
    WriteAll(designPath(), "{\"rooms\": [");
    CHalvoEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(layoutPath()).ok());
    EXPECT_TRUE(doc.designData().isEmpty());
    EXPECT_TRUE(doc.designDataWarning().contains(QStringLiteral("壊れている")));
    EXPECT_FALSE(QFileInfo::exists(designPath()));
    EXPECT_EQ(Entries().filter(QStringLiteral(".damaged-")).size(), 1);
}

TEST(DesignDataRooms, RenamedAreaTakesItsRoomData)
{
    CHalvoEditorDoc doc;
    CDrawObj* area = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 40, 40}, DrawShape::rect));
    DesignData d;
    RoomData r;
    r.targetLux = 750;
    d.setRoom(area->name, r);
    doc.setDesignData(d);
    ASSERT_TRUE(doc.RenameObject(area, QStringLiteral("製図室")));
    EXPECT_FALSE(doc.designData().room(QStringLiteral("Area_0001")).has_value());
    EXPECT_EQ(doc.designData().room(QStringLiteral("製図室"))->targetLux, 750);
}
