// halvo export: writes the export file and the image copy of a layout file.
#include "commands.h"

#include "drawing/view_images.h"
#include "model/document.h"
#include "model/export_file.h"
#include "model/layout_file.h"

#include <cstdio>

namespace halvo::cli {

// halvo export IN.hed DIR: opens IN as the editor opens a layout and exports
// it into the existing folder DIR; prints the files written.
int RunExport(const QStringList& args)
{
    if (args.size() != 2 || IsOption(args[0]) || args[1].startsWith(u'-'))
        return UsageError();
    const OpenedLayout opened = OpenLayoutFile(args[0], true, DamagedDesignData::Keep);
    if (!opened.result.ok())
        return Fail(LoadFailureMessage(opened.result));
    const ExportResult r = ExportLayout(*opened.document, args[1], DecodesAsImage);
    QString written;
    for (const QString& path : {r.exportPath, r.imagePath}) {
        if (!path.isEmpty())
            written += path + u'\n';
    }
    std::fputs(written.toUtf8().constData(), stdout);
    if (!r.ok())
        return Fail(r.message);
    // Said, not failed: the export file is complete without its image.
    if (!r.missingImage.isEmpty())
        Fail(QStringLiteral("背景ファイル[%1]が見つかりません").arg(r.missingImage));
    return 0;
}

} // namespace halvo::cli
