// halvo schedule: the fixture schedule of a layout.
#include "commands.h"

#include "drawing/fixture_schedule.h"
#include "model/document.h"
#include "model/file_io.h"

#include <cerrno>
#include <cstdio>

namespace halvo::cli {

int RunSchedule(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool csv = args.removeAll(QStringLiteral("--csv")) > 0;
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    if ((csv && json) || args.size() != 1 || (args[0].startsWith(u'-') && args[0] != u"-"))
        return UsageError();
    CHalvoEditorDoc doc;
    const LoadResult r = doc.OnOpenDocument(args[0], true);
    if (!r.ok())
        return Fail(LoadFailureMessage(r));
    const FixtureSchedule schedule = BuildFixtureSchedule(doc);
    const QByteArray bytes = csv    ? FixtureScheduleCsv(schedule)
                             : json ? FixtureScheduleJson(schedule)
                                    : FixtureScheduleText(schedule).toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
                         std::fflush(stdout) == 0 && !std::ferror(stdout);
    // Output that could not be written (a full disk, a closed pipe) is a failure.
    if (!written)
        return Fail(QStringLiteral("出力を書き込めませんでした。%1").arg(FileErrorReason(errno)));
    return 0;
}

} // namespace halvo::cli
