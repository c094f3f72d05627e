// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ribbon_images.h"

#include "model/lazy_module.h"
#include "shell/pictures/shell_pictures.h"
#include "shell/pictures/svg_render.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <map>

static void InitShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace halvo {

namespace {

const ShellPicture& StripPicture(RibbonStrip strip)
{
    const char16_t* name = u"ribbon_small";
    switch (strip) {
    case RibbonStrip::Small:
        break;
    case RibbonStrip::Large:
        name = u"ribbon_large";
        break;
    case RibbonStrip::Panel:
        name = u"ribbon_panel";
        break;
    case RibbonStrip::StatusBar:
        name = u"statusbar";
        break;
    }
    return *FindShellPicture(QStringView(name));
}

// The SVG of a picture drawn whole at a pixel ratio, or, with no picture, an
// SVG resource drawn at size x size; null when it cannot be read. QtSvg is
// in a module of its own, loaded on the first call: only ratios the build did
// not draw need it, so the start does not load it.
QImage DrawSvgResource(const QString& resource, const ShellPicture* picture, int size, qreal devicePixelRatio)
{
    using Draw = void (*)(QImage*, const QString&, const ShellPicture*, int, qreal);
    QImage image;
    QString error;
    if (const auto draw = reinterpret_cast<Draw>(LazyModuleEntry("halvo_svg.so", HALVO_SVG_MODULE_ENTRY, &error)))
        draw(&image, resource, picture, size, devicePixelRatio);
    else
        qWarning("halvo: cannot draw %s: %s", qPrintable(resource), qPrintable(error));
    return image;
}

} // namespace

QPixmap ShellPicturePixmap(const ShellPicture& picture, qreal devicePixelRatio)
{
    // Drawn once per ratio: from the pictures the build drew, else from the SVG.
    static std::map<std::pair<const ShellPicture*, int>, QPixmap> pictures;
    const std::pair<const ShellPicture*, int> key{&picture, qRound(devicePixelRatio * 100)};
    auto it = pictures.find(key);
    if (it == pictures.end()) {
        EnsureShellResources();
        QPixmap pm;
        if (std::optional<QImage> baked = BakedShellPicture(picture, devicePixelRatio))
            pm = QPixmap::fromImage(*baked);
        else
            pm = QPixmap::fromImage(DrawSvgResource(
                QStringLiteral(":/shell/%1.svg").arg(QLatin1StringView(picture.name)), &picture, 0, devicePixelRatio));
        it = pictures.emplace(key, pm).first;
    }
    return it->second;
}

void EnsureShellResources()
{
    static const bool initialised = [] {
        InitShellResources();
        return true;
    }();
    (void)initialised;
}

int RibbonStripCount(RibbonStrip strip)
{
    const ShellPicture& picture = StripPicture(strip);
    const QPixmap whole = ShellPicturePixmap(picture, 1.0);
    return whole.isNull() ? 0 : whole.width() / picture.cellWidth;
}

QPixmap RibbonStripImage(RibbonStrip strip, int index, qreal devicePixelRatio)
{
    const ShellPicture& picture = StripPicture(strip);
    const int count = RibbonStripCount(strip);
    if (index < 0 || index >= count)
        return QPixmap();
    // Each strip is drawn once per pixel ratio and its images cut from it.
    const QPixmap whole = ShellPicturePixmap(picture, devicePixelRatio);
    const int side = qRound(picture.cellWidth * devicePixelRatio);
    QPixmap image = whole.copy(index * side, 0, side, side);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QList<qreal> RibbonImageRatios()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        const bool high = std::any_of(screens.begin(), screens.end(),
                                      [](const QScreen* s) { return s->devicePixelRatio() > 1.0; });
        if (!screens.isEmpty() && !high)
            return {1.0};
    }
    return {1.0, 2.0};
}

QIcon RibbonIcon(int smallImage, int largeImage)
{
    QIcon icon;
    for (qreal dpr : RibbonImageRatios()) {
        const QPixmap s = RibbonStripImage(RibbonStrip::Small, smallImage, dpr);
        if (!s.isNull())
            icon.addPixmap(s);
        const QPixmap l = RibbonStripImage(RibbonStrip::Large, largeImage, dpr);
        if (!l.isNull())
            icon.addPixmap(l);
    }
    return icon;
}

QIcon ShellSvgIcon(const QString& resource, int size)
{
    static std::map<std::pair<QString, int>, QIcon> icons;
    const std::pair<QString, int> key{resource, size};
    auto it = icons.find(key);
    if (it != icons.end())
        return it->second;
    QIcon icon;
    const QString name = resource.section(u'/', -1).section(u'.', 0, 0);
    const ShellPicture* picture = FindShellPicture(name);
    if (picture && picture->cellWidth == size && picture->cellHeight == size) {
        for (qreal dpr : RibbonImageRatios())
            icon.addPixmap(ShellPicturePixmap(*picture, dpr));
    } else {
        EnsureShellResources();
        for (qreal dpr : RibbonImageRatios()) {
            const QImage image = DrawSvgResource(resource, nullptr, size, dpr);
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icons.emplace(key, icon).first->second;
}

QPixmap ApplicationButtonImage(qreal devicePixelRatio)
{
    // The window icon and the button share it.
    return ShellPicturePixmap(*FindShellPicture(u"app_button"), devicePixelRatio);
}

} // namespace halvo
