// halvo schedule: the fixture schedule of a layout.
#include "commands.h"

#include "drawing/fixture_schedule.h"
#include "drawing/lighting_figures.h"
#include "model/document.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace halvo::cli {

int RunSchedule(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool csv = args.removeAll(QStringLiteral("--csv")) > 0;
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    if ((csv && json) || args.size() != 1 || IsOption(args[0]))
        return UsageError();
    CHalvoEditorDoc doc;
    const LoadResult r = doc.OnOpenDocument(args[0], true, DamagedDesignData::Keep);
    if (!r.ok())
        return Fail(LoadFailureMessage(r));
    const FixtureSchedule schedule = BuildFixtureSchedule(doc);
    QByteArray bytes;
    if (csv) {
        bytes = FixtureScheduleCsv(schedule);
    } else if (json) {
        // The counts, and the lighting figures of each area under "lighting".
        QJsonObject root = QJsonDocument::fromJson(FixtureScheduleJson(schedule)).object();
        root.insert(QStringLiteral("lighting"),
                    QJsonDocument::fromJson(LightingFiguresJson(BuildLightingFigures(doc))).object());
        bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else {
        bytes = (FixtureScheduleText(schedule) + QStringLiteral("\n照度 (光束法)\n") +
                 LightingFiguresText(BuildLightingFigures(doc)))
                    .toUtf8();
    }
    return FinishOutput(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()));
}

} // namespace halvo::cli
