// halvo illuminance: direct illuminance per area from the fittings'
// photometric files, at given points, and as a false-colour picture.
#include "commands.h"

#include "drawing/area_geometry.h"
#include "drawing/illuminance.h"
#include "drawing/illuminance_paint.h"
#include "drawing/render_limit.h"
#include "drawing/view_geometry.h"
#include "drawing/view_paint.h"
#include "model/document.h"
#include "model/fixture_photometry.h"
#include "model/layout_file.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace halvo::cli {

namespace {

struct IlluminanceArgs {
    QString input;
    std::vector<std::pair<int, QString>> photometry;
    std::optional<double> mountingHeightM, workPlaneM;
    std::vector<QPointF> atMm;
    QString png;
    bool json = false;
};

std::optional<double> Metres(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > 1000)
        return std::nullopt;
    return v;
}

std::optional<IlluminanceArgs> ParseArgs(const QStringList& args)
{
    IlluminanceArgs r;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"--json") {
            r.json = true;
        } else if (a == u"--photometry" && hasValue) {
            const QString v = args[++i];
            const qsizetype eq = v.indexOf(u'=');
            bool ok = false;
            const int type = v.left(eq).toInt(&ok);
            if (eq <= 0 || !ok || type < 0 || type >= kSymbolTypeCount || eq + 1 >= v.size())
                return std::nullopt;
            r.photometry.emplace_back(type, v.mid(eq + 1));
        } else if (a == u"--mounting-height" && hasValue) {
            if (!(r.mountingHeightM = Metres(args[++i])))
                return std::nullopt;
        } else if (a == u"--work-plane" && hasValue) {
            if (!(r.workPlaneM = Metres(args[++i])))
                return std::nullopt;
        } else if (a == u"--at" && hasValue) {
            const QStringList xy = args[++i].split(u',');
            bool okX = false, okY = false;
            const double x = xy.value(0).toDouble(&okX), y = xy.value(1).toDouble(&okY);
            if (xy.size() != 2 || !okX || !okY || !std::isfinite(x) || !std::isfinite(y))
                return std::nullopt;
            r.atMm.emplace_back(x, y);
        } else if (a == u"--png" && hasValue) {
            r.png = args[++i];
        } else if (IsOption(a)) {
            return std::nullopt;
        } else {
            files << a;
        }
    }
    if (files.size() != 1)
        return std::nullopt;
    r.input = files[0];
    return r;
}

QString Lux(double v) { return QString::number(v, 'f', 1); }

// The false-colour picture at 100 %: the layout with the bands and isolux
// lines under its symbols, and the legend at the top left.
int WritePicture(const QString& path, const CHalvoEditorDoc& doc, const std::vector<AreaIlluminance>& areas)
{
    CHalvoEditorDoc& editable = const_cast<CHalvoEditorDoc&>(doc);
    CViewGeometry view;
    view.SetDocument(&editable);
    view.SetZoom(100);
    view.ApplyZoom({0, 0});
    const QRect whole = LayoutPaintRect(doc);
    if (const QString tooLarge = CheckRenderSize(whole.size(), kDefaultMaxRenderPixels); !tooLarge.isEmpty())
        return Fail(tooLarge);
    QImage image(whole.size(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    const LuxBands bands = LuxBandsFor(MaxLuxOf(areas));
    std::vector<AreaPicture> pictures;
    for (const AreaIlluminance& a : areas) {
        if (const auto shape = CAreaShape::Of(*doc.objects[std::size_t(a.objectIndex)]))
            pictures.push_back(MakeAreaPicture(a, *shape, bands));
    }
    ViewPaintOptions options;
    options.underSymbols = [&](QPainter& p, const QRect& area) { PaintAreaPictures(p, pictures, 100, area); };
    {
        QPainter painter(&image);
        PaintLayout(painter, doc, 100, QRect(), options);
        PaintLuxLegend(painter, QPoint(8, 8), bands);
    }
    return WritePngFile(path, image, 6);
}

} // namespace

int RunIlluminance(const QStringList& args)
{
    const std::optional<IlluminanceArgs> parsed = ParseArgs(args);
    if (!parsed)
        return UsageError();
    // The picture's legend draws text, which needs a GUI application; no
    // window is ever shown.
    static int argc = 1;
    static char name[] = "halvo";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!parsed->png.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    const OpenedLayout opened = OpenLayoutFile(parsed->input, true, DamagedDesignData::Keep);
    if (!opened.result.ok())
        return Fail(LoadFailureMessage(opened.result));
    const CHalvoEditorDoc& doc = *opened.document;
    if (!doc.designDataWarning().isEmpty())
        std::fprintf(stderr, "%s\n", doc.designDataWarning().toUtf8().constData());

    const bool fromFile = parsed->input != u"-";
    AttachedPhotometry attached;
    if (fromFile)
        attached = LoadAttachedPhotometry(parsed->input, doc.designData());
    IlluminanceSettings settings = SettingsFromDesignData(doc.designData(), attached);
    for (const auto& [type, file] : parsed->photometry) {
        PhotometryLoad load = LoadPhotometryFile(file);
        if (!load.ok())
            return Fail(load.error);
        for (const QString& w : load.data->warnings)
            attached.messages << QStringLiteral("タイプ %1: %2").arg(type).arg(w);
        settings.photometry[std::size_t(type)] = std::make_shared<const PhotometricData>(std::move(*load.data));
    }
    for (const QString& m : attached.messages)
        std::fprintf(stderr, "%s\n", m.toUtf8().constData());
    if (parsed->mountingHeightM) {
        settings.mountingHeightM.fill(*parsed->mountingHeightM);
        settings.areaCeilingM.clear();
        settings.defaultMountingHeightM = *parsed->mountingHeightM;
    }
    if (parsed->workPlaneM) {
        settings.workPlaneM = *parsed->workPlaneM;
        settings.areaWorkPlaneM.clear();
    }
    if (std::none_of(settings.photometry.begin(), settings.photometry.end(), [](const auto& p) { return bool(p); }))
        return Fail(QStringLiteral("配光ファイルのあるシンボルのタイプがありません (--photometry TYPE=FILE で指定できます)。"));

    const std::vector<AreaIlluminance> areas = ComputeAreaIlluminance(doc, settings, !parsed->png.isEmpty());
    const double unitsPerMm = double(std::max<int32_t>(1, doc.unitsPerMetre)) / 1000.0;
    std::vector<QPointF> atUnits;
    for (const QPointF& p : parsed->atMm)
        atUnits.push_back(p * unitsPerMm);
    const std::vector<double> atLux = IlluminanceAtPoints(doc, settings, atUnits);

    QByteArray out;
    if (parsed->json) {
        auto point = [&](QPointF units, double lux) {
            return QJsonObject{{QStringLiteral("x_mm"), units.x() / unitsPerMm},
                               {QStringLiteral("y_mm"), units.y() / unitsPerMm},
                               {QStringLiteral("lux"), lux}};
        };
        QJsonArray list;
        for (const AreaIlluminance& a : areas) {
            QJsonArray points;
            for (const LuxPoint& p : a.points)
                points.append(point(p.position, p.lux));
            QJsonObject o{{QStringLiteral("name"), a.name},
                          {QStringLiteral("average_lux"), a.averageLux},
                          {QStringLiteral("min_lux"), a.minLux},
                          {QStringLiteral("max_lux"), a.maxLux},
                          {QStringLiteral("u0"), a.u0},
                          {QStringLiteral("fittings"), a.fittings},
                          {QStringLiteral("points"), points}};
            if (a.targetLux > 0) {
                o.insert(QStringLiteral("target_lux"), a.targetLux);
                o.insert(QStringLiteral("below_target"), a.belowTarget());
            }
            list.append(o);
        }
        QJsonArray at;
        for (std::size_t k = 0; k < atUnits.size(); ++k)
            at.append(point(atUnits[k], atLux[k]));
        out = QJsonDocument(QJsonObject{{QStringLiteral("direct_only"), true},
                                        {QStringLiteral("areas"), list},
                                        {QStringLiteral("points"), at}})
                  .toJson(QJsonDocument::Indented);
    } else {
        QString text = QStringLiteral("照度 (直接光のみ)\n");
        for (const AreaIlluminance& a : areas) {
            text += QStringLiteral("%1: 平均 %2 lx、最小 %3 lx、最大 %4 lx、U0 %5 (%6 点、器具 %7 台)")
                        .arg(a.name, Lux(a.averageLux), Lux(a.minLux), Lux(a.maxLux), QString::number(a.u0, 'f', 2))
                        .arg(a.points.size())
                        .arg(a.fittings);
            if (a.belowTarget())
                text += QStringLiteral("  目標 %1 lx に届きません").arg(Lux(a.targetLux));
            text += u'\n';
        }
        for (std::size_t k = 0; k < atUnits.size(); ++k)
            text += QStringLiteral("(%1, %2) mm: %3 lx\n").arg(parsed->atMm[k].x()).arg(parsed->atMm[k].y()).arg(Lux(atLux[k]));
        out = text.toUtf8();
    }
    if (!parsed->png.isEmpty()) {
        if (const int rc = WritePicture(parsed->png, doc, areas); rc != 0)
            return rc;
    }
    return FinishOutput(std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()));
}

} // namespace halvo::cli
