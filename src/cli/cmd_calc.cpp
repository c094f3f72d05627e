// halvo calc: the lumen-method figures of each area.
#include "commands.h"

#include "drawing/lighting_figures.h"
#include "model/document.h"

#include <cmath>
#include <cstdio>

namespace halvo::cli {

namespace {

struct NumberOption {
    const char* name;
    std::optional<double>* target;
    const char16_t* rule; // why a value is refused
    bool (*valid)(double);
};

} // namespace

int RunCalc(const QStringList& argsIn)
{
    CalcOverrides overrides;
    std::optional<QString> areaName;
    bool json = false;
    QStringList files;
    const NumberOption options[] = {
        {"--lux", &overrides.lux, u"--lux は 0 より大きい照度 (lx) です", [](double v) { return v > 0; }},
        {"--flux", &overrides.fluxLm, u"--flux は 0 より大きい光束 (lm) です", [](double v) { return v > 0; }},
        {"--uf", &overrides.uf, u"--uf は 0 より大きく 1 以下です", [](double v) { return v > 0 && v <= 1; }},
        {"--mf", &overrides.mf, u"--mf は 0 より大きく 1 以下です", [](double v) { return v > 0 && v <= 1; }},
    };
    for (qsizetype i = 0; i < argsIn.size(); ++i) {
        const QString& arg = argsIn[i];
        if (arg == u"--json") {
            json = true;
            continue;
        }
        if (arg == u"--area") {
            if (++i >= argsIn.size())
                return UsageError();
            areaName = argsIn[i];
            continue;
        }
        const NumberOption* option = nullptr;
        for (const NumberOption& o : options) {
            if (arg == QLatin1String(o.name))
                option = &o;
        }
        if (option) {
            if (++i >= argsIn.size())
                return UsageError();
            bool ok = false;
            const double v = argsIn[i].toDouble(&ok);
            if (!ok || !std::isfinite(v) || !option->valid(v)) {
                Fail(QString::fromUtf16(option->rule));
                return 2;
            }
            *option->target = v;
            continue;
        }
        if (IsOption(arg))
            return UsageError();
        files << arg;
    }
    if (files.size() != 1)
        return UsageError();
    CHalvoEditorDoc doc;
    const LoadResult r = doc.OnOpenDocument(files[0], true, DamagedDesignData::Keep);
    if (!r.ok())
        return Fail(LoadFailureMessage(r));
    if (!doc.designDataWarning().isEmpty()) {
        const QByteArray text = (doc.designDataWarning() + u'\n').toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    }
    LightingFigures figures = BuildLightingFigures(doc, overrides);
    if (areaName) {
        std::erase_if(figures.areas, [&](const AreaLighting& a) { return a.name != *areaName; });
        if (figures.areas.empty())
            return Fail(QStringLiteral("エリア[%1]がありません").arg(*areaName));
        // The totals are those of the one area.
        const AreaLighting& a = figures.areas.front();
        figures.areaM2 = a.areaM2.value_or(0);
        figures.placed = a.placed;
        figures.needed = a.needed.value_or(0);
        figures.watts = a.watts.value_or(0);
        figures.wattsPerM2 = a.wattsPerM2;
        figures.marked = (a.belowTarget || a.breaksShr) ? 1 : 0;
    }
    const QByteArray bytes = json ? LightingFiguresJson(figures) : LightingFiguresText(figures).toUtf8();
    return FinishOutput(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()));
}

} // namespace halvo::cli
