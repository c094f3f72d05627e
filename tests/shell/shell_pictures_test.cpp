// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pictures/svg_render.h"
#include "shell/ribbon_images.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSvgRenderer>

#include <cstring>

using namespace halvo;

namespace {

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "shell_pictures_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

QImage Premultiplied(const QPixmap& pm)
{
    return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage DrawnFromSvg(const ShellPicture& picture, qreal ratio)
{
    EnsureShellResources();
    QSvgRenderer svg(QStringLiteral(":/shell/%1.svg").arg(QLatin1StringView(picture.name)));
    return RenderShellPicture(picture, svg, ratio);
}

} // namespace

// The build's pictures are the pixels the SVG gives, exactly, so the looks
// are the same whichever way a picture comes.
TEST(ShellPictures, BakedPicturesAreTheSvgDrawnExactly)
{
    EnsureApplication();
    for (const ShellPicture& picture : ShellPictures()) {
        for (qreal ratio : kBakedPictureRatios) {
            SCOPED_TRACE(testing::Message() << picture.name << " @" << ratio);
            const std::optional<QImage> baked = BakedShellPicture(picture, ratio);
            ASSERT_TRUE(baked.has_value());
            const QImage drawn = DrawnFromSvg(picture, ratio);
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(baked->size(), drawn.size());
            EXPECT_EQ(baked->devicePixelRatio(), ratio);
            EXPECT_EQ(*baked, drawn);
            EXPECT_EQ(Premultiplied(ShellPicturePixmap(picture, ratio)), drawn);
        }
    }
}

TEST(ShellPictures, OtherRatiosAreDrawnFromTheSvg)
{
    EnsureApplication();
    const ShellPicture& button = *FindShellPicture(u"app_button");
    EXPECT_FALSE(BakedShellPicture(button, 1.5).has_value());
    const QPixmap pm = ShellPicturePixmap(button, 1.5);
    EXPECT_EQ(pm.size(), QSize(68, 68));
    EXPECT_EQ(pm.devicePixelRatio(), 1.5);
    EXPECT_EQ(Premultiplied(pm), DrawnFromSvg(button, 1.5));
}

TEST(ShellPictures, BundleFindsByNameAndRatioAndRefusesDamage)
{
    EnsureApplication();
    QImage a(3, 2, QImage::Format_ARGB32_Premultiplied);
    a.fill(qRgba(10, 20, 30, 40));
    QImage b(1, 4, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::red);
    const QByteArray bundle = EncodePictureBundle({{QStringLiteral("one"), 100, a}, {QStringLiteral("two"), 200, b}});

    EXPECT_EQ(FindInPictureBundle(bundle, QLatin1StringView("one"), 100), std::optional<QImage>(a));
    EXPECT_EQ(FindInPictureBundle(bundle, QLatin1StringView("two"), 200), std::optional<QImage>(b));
    EXPECT_FALSE(FindInPictureBundle(bundle, QLatin1StringView("two"), 100));
    EXPECT_FALSE(FindInPictureBundle(bundle, QLatin1StringView("three"), 100));

    // Cut anywhere, or with a wrong tag, it gives nothing rather than reading past its end.
    for (qsizetype size = 0; size < bundle.size(); ++size)
        EXPECT_FALSE(FindInPictureBundle(QByteArrayView(bundle).first(size), QLatin1StringView("two"), 200)) << size;
    QByteArray wrongTag = bundle;
    wrongTag[0] = 'X';
    EXPECT_FALSE(FindInPictureBundle(wrongTag, QLatin1StringView("one"), 100));
    QByteArray huge = bundle;
    const quint32 side = 1u << 20;
    std::memcpy(huge.data() + 12 + 24 + 4, &side, sizeof side); // the first picture's width
    EXPECT_FALSE(FindInPictureBundle(huge, QLatin1StringView("two"), 200));
}
