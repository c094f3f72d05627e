// halvo render: paints a layout file as the view shows it into a PNG image.
#include "commands.h"

#include "drawing/render_limit.h"
#include "drawing/view_geometry.h"
#include "drawing/view_paint.h"
#include "model/document.h"
#include "model/layout_file.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

namespace halvo::cli {

namespace {

struct RenderArgs {
    QString input;
    QString output;
    double zoom = CViewGeometry::kDefaultZoom;
    qint64 maxPixels = kDefaultMaxRenderPixels;
    // zlib's level for the PNG, 0 (none) to 9 (smallest): 1 by default,
    // which writes several times faster than the usual 6 for files a few
    // per cent larger.
    int compression = 1;
    ViewPaintOptions options;
};

// Empty on wrong usage.
std::optional<RenderArgs> ParseArgs(const QStringList& args)
{
    RenderArgs r;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--zoom") {
            if (++i >= args.size())
                return std::nullopt;
            bool ok = false;
            const double z = args[i].toDouble(&ok);
            if (!ok || !std::isfinite(z))
                return std::nullopt;
            r.zoom = z;
        } else if (a == u"--compression") {
            if (++i >= args.size())
                return std::nullopt;
            bool ok = false;
            const int level = args[i].toInt(&ok);
            if (!ok || level < 0 || level > 9)
                return std::nullopt;
            r.compression = level;
        } else if (a == u"--max-pixels") {
            if (++i >= args.size())
                return std::nullopt;
            bool ok = false;
            r.maxPixels = args[i].toLongLong(&ok);
            if (!ok || r.maxPixels <= 0)
                return std::nullopt;
        } else if (a == u"--snap-marks") {
            r.options.snapMarks = true;
        } else if (a == u"--no-grid") {
            r.options.grid = false;
        } else if (a == u"--no-background") {
            r.options.background = false;
        } else if (IsOption(a)) {
            return std::nullopt;
        } else {
            files << a;
        }
    }
    if (files.size() != 2)
        return std::nullopt;
    r.input = files[0];
    r.output = files[1];
    return r;
}

} // namespace

// halvo render IN.hed OUT.png [--zoom Z] [--max-pixels N] [--compression N] [--snap-marks] [--no-grid] [--no-background]:
// opens IN as the editor opens a layout, sets the zoom (clamped to 10..400)
// and paints the whole layout, border included, so that logical pixel (x, y)
// is image pixel (x, y). A picture above N pixels (400 megapixels unless
// given) is refused before anything is allocated for it; the PNG replaces
// OUT only once it is complete.
int RunRender(const QStringList& args)
{
    const std::optional<RenderArgs> parsed = ParseArgs(args);
    if (!parsed)
        return UsageError();

    // Painting on an image needs no windowing system: no text is drawn, and
    // a core application is enough for the image format plugins.
    static int argc = 1;
    static char name[] = "halvo";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    const OpenedLayout opened = OpenLayoutFile(parsed->input, true, DamagedDesignData::Keep);
    if (!opened.result.ok())
        return Fail(LoadFailureMessage(opened.result));
    CHalvoEditorDoc& doc = *opened.document;

    CViewGeometry view;
    view.SetDocument(&doc);
    view.SetZoom(parsed->zoom);
    view.ApplyZoom({0, 0});

    const QRect whole = LayoutPaintRect(doc);
    if (const QString tooLarge = CheckRenderSize(whole.size(), parsed->maxPixels); !tooLarge.isEmpty())
        return Fail(tooLarge);
    QImage image(whole.size(), QImage::Format_RGB32);
    if (image.isNull()) {
        return Fail(QStringLiteral("メモリが足りません: %1 × %2 ピクセルの画像を確保できませんでした。")
                        .arg(whole.width())
                        .arg(whole.height()));
    }
    // Painted from a thread of the global pool, where PaintLayout draws
    // straight onto the image instead of through a buffer of the same size.
    // Memory that runs out there is reported here.
    bool outOfMemory = false;
    auto paint = [&] {
        try {
            QPainter painter(&image);
            PaintLayout(painter, doc, view.zoom(), QRect(), parsed->options);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    };
    QSemaphore done;
    if (QThreadPool::globalInstance()->tryStart([&] {
            paint();
            done.release();
        }))
        done.acquire();
    else
        paint();
    if (outOfMemory)
        throw std::bad_alloc();
    // The PNG goes to the file band by band as it is made; the file replaces
    // OUT only once it is whole.
    if (const int failed = WritePngFile(parsed->output, image, parsed->compression))
        return failed;
    // The picture is in place: the process ends here, without the joins of
    // the pool's threads and the freeing of the caches and the image one by
    // one, which the system does at once anyway.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace halvo::cli
