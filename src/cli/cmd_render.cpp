// halvo render: filled in with the drawing layer.
#include "commands.h"

namespace halvo::cli {

int RunRender(const QStringList&) { return Fail(QStringLiteral("render is not available yet")); }

} // namespace halvo::cli
