#include "photometry_files.h"

#include "model/design_data.h"
#include "model/document.h"
#include "model/fixture_photometry.h"
#include "tools/aids/illuminance_service.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvo {
namespace {

// A room with one downlight whose type has an attached file.
struct ServiceFixture : ::testing::Test {
    ServiceFixture()
    {
        layout.extent = {0, 0, 400, 320};
        doc.layout = &layout;
        layout.document = &doc;
        CDrawObj* room = doc.AddObject(std::make_unique<CDrawRect>(LayoutRect{0, 0, 400, 320}, DrawShape::rect));
        room->name = QStringLiteral("会議室");
        doc.InsertSymbolAtHead({120, 160, 0, 2, 0});
        const QString ies = dir.filePath(QStringLiteral("d.ies"));
        QFile f(ies);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::IesFile({}));
        f.close();
        DesignData data;
        EXPECT_TRUE(AttachPhotometry(layout.filePath, 2, ies, data).ok());
        doc.setDesignData(data);
    }
    QTemporaryDir dir;
    CItem_Layout layout{dir.filePath(QStringLiteral("Room_01.hed"))};
    CHalvoEditorDoc doc;
};

TEST_F(ServiceFixture, FollowsTheDocumentAndItsDesignData)
{
    CIlluminanceService& s = CIlluminanceService::Of(doc);
    EXPECT_EQ(&CIlluminanceService::Of(doc), &s);
    QSignalSpy updated(&s, &CIlluminanceService::updated);
    s.UpdateNow();
    ASSERT_EQ(s.plan().results().size(), 1u);
    EXPECT_EQ(s.plan().results()[0].fittings, 1);
    EXPECT_EQ(updated.count(), 1);
    const double before = s.plan().results()[0].averageLux;

    // A moved fitting: the change waits for the burst to end, then the room follows.
    IndexedSymbol moved{0, doc.symbols[0]};
    moved.symbol.x = 200;
    doc.WriteSymbols(std::span(&moved, 1));
    EXPECT_TRUE(s.pending());
    s.UpdateNow();
    EXPECT_EQ(updated.count(), 2);
    EXPECT_NE(s.plan().results()[0].averageLux, before);

    // The attached file gone: no light, and the reason is kept.
    QFile::remove(dir.filePath(QStringLiteral("Room_01.photometry/type2.ies")));
    DesignData data = doc.designData();
    FixtureData f = *data.fixture(2);
    f.mountingHeightM = 3;
    data.setFixture(2, f);
    doc.setDesignData(data);
    s.UpdateNow();
    EXPECT_FALSE(s.hasPhotometry());
    EXPECT_TRUE(s.plan().results().empty());
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.messages()[0].contains(u"タイプ 2")) << s.messages()[0].toStdString();
}

} // namespace
} // namespace halvo
