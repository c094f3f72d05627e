// halvo export: filled in with the export file.
#include "commands.h"

namespace halvo::cli {

int RunExport(const QStringList&) { return Fail(QStringLiteral("export is not available yet")); }

} // namespace halvo::cli
