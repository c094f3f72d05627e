// halvo schedule: the fixture schedule of a layout.
#include "commands.h"

#include "drawing/fixture_schedule.h"
#include "model/document.h"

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
    const QByteArray bytes = csv    ? FixtureScheduleCsv(schedule)
                             : json ? FixtureScheduleJson(schedule)
                                    : FixtureScheduleText(schedule).toUtf8();
    return FinishOutput(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()));
}

} // namespace halvo::cli
