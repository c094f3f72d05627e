#include "shell/ribbon_images.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <memory>

static void InitShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace halvo {

namespace {

struct StripInfo {
    const char* file;
    int size;  // image width and height
};

StripInfo Info(RibbonStrip strip)
{
    switch (strip) {
    case RibbonStrip::Small:
        return {":/shell/ribbon_small.svg", 16};
    case RibbonStrip::Large:
        return {":/shell/ribbon_large.svg", 32};
    case RibbonStrip::Panel:
        return {":/shell/ribbon_panel.svg", 16};
    case RibbonStrip::StatusBar:
        return {":/shell/statusbar.svg", 15};
    }
    return {":/shell/ribbon_small.svg", 16};
}

QSvgRenderer* Renderer(const QString& file)
{
    EnsureShellResources();
    static std::map<QString, std::unique_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(file);
    if (it == renderers.end())
        it = renderers.emplace(file, std::make_unique<QSvgRenderer>(file)).first;
    return it->second->isValid() ? it->second.get() : nullptr;
}

QPixmap Render(QSvgRenderer* r, const QRectF& viewBox, int w, int h, qreal dpr)
{
    QPixmap pm(qRound(w * dpr), qRound(h * dpr));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    r->setViewBox(viewBox);
    r->render(&p);
    p.end();
    pm.setDevicePixelRatio(dpr);
    return pm;
}

}  // namespace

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
    const StripInfo info = Info(strip);
    QSvgRenderer* r = Renderer(QString::fromLatin1(info.file));
    if (!r)
        return 0;
    return r->defaultSize().width() / info.size;
}

QPixmap RibbonStripImage(RibbonStrip strip, int index, qreal devicePixelRatio)
{
    const StripInfo info = Info(strip);
    const int count = RibbonStripCount(strip);
    if (index < 0 || index >= count)
        return QPixmap();
    // Each strip is drawn once per pixel ratio and its images cut from it:
    // drawing the whole document for every image made the start slow.
    static std::map<std::pair<int, int>, QPixmap> strips;
    const std::pair<int, int> key{int(strip), qRound(devicePixelRatio * 100)};
    auto it = strips.find(key);
    if (it == strips.end()) {
        QSvgRenderer* r = Renderer(QString::fromLatin1(info.file));
        it = strips.emplace(key, Render(r, QRectF(0, 0, count * info.size, info.size), count * info.size,
                                        info.size, devicePixelRatio)).first;
    }
    const int side = qRound(info.size * devicePixelRatio);
    QPixmap image = it->second.copy(index * side, 0, side, side);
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
    if (QSvgRenderer* r = Renderer(resource)) {
        const QRectF whole = r->viewBoxF();
        for (qreal dpr : RibbonImageRatios())
            icon.addPixmap(Render(r, whole, size, size, dpr));
    }
    return icons.emplace(key, icon).first->second;
}

QPixmap ApplicationButtonImage(qreal devicePixelRatio)
{
    // Drawn once per pixel ratio: the window icon and the button share it.
    static std::map<int, QPixmap> images;
    const int key = qRound(devicePixelRatio * 100);
    auto it = images.find(key);
    if (it == images.end()) {
        QSvgRenderer* r = Renderer(QStringLiteral(":/shell/app_button.svg"));
        if (!r)
            return QPixmap();
        it = images.emplace(key, Render(r, QRectF(0, 0, 45, 45), 45, 45, devicePixelRatio)).first;
    }
    return it->second;
}

}  // namespace halvo
