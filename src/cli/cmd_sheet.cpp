// SPDX-License-Identifier: GPL-3.0-or-later
// halvo sheet: the plan sheet of a layout as a PDF.
#include "commands.h"

#include "drawing/plan_sheet.h"
#include "model/design_data.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/fixture_photometry.h"
#include "model/layout_file.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <optional>

namespace halvo::cli {

namespace {

// The platform's notes (no runtime folder, no session) are no business of
// the command's user; failures come as the command's own messages.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// What the command line says of the sheet; each given option overrides the
// layout's own sheet settings.
struct SheetArgs {
    QString input;
    QString output;
    std::optional<SheetPaper> paper;
    std::optional<bool> landscape;
    std::optional<int> scale;
    std::optional<bool> grid;
    std::optional<bool> illuminance;
    bool areas = false;

    void ApplyTo(SheetOptions& o) const
    {
        o.paper = paper.value_or(o.paper);
        o.landscape = landscape.value_or(o.landscape);
        o.scale = scale.value_or(o.scale);
        o.grid = grid.value_or(o.grid);
        o.illuminance = illuminance.value_or(o.illuminance);
        if (areas)
            o.extent = SheetExtent::Areas;
    }
};

std::optional<SheetArgs> ParseSheetArgs(const QStringList& args)
{
    SheetArgs r;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--paper") {
            if (++i >= args.size())
                return std::nullopt;
            const std::optional<SheetPaper> paper = SheetPaperFromName(args[i]);
            if (!paper)
                return std::nullopt;
            r.paper = *paper;
        } else if (a == u"--scale") {
            if (++i >= args.size())
                return std::nullopt;
            if (args[i] == u"fit") {
                r.scale = 0;
                continue;
            }
            bool ok = false;
            const int n = args[i].toInt(&ok);
            if (!ok || n < 1 || n > 100000)
                return std::nullopt;
            r.scale = n;
        } else if (a == u"--landscape") {
            r.landscape = true;
        } else if (a == u"--portrait") {
            r.landscape = false;
        } else if (a == u"--no-grid") {
            r.grid = false;
        } else if (a == u"--grid") {
            r.grid = true;
        } else if (a == u"--illuminance") {
            r.illuminance = true;
        } else if (a == u"--no-illuminance") {
            r.illuminance = false;
        } else if (a == u"--areas") {
            r.areas = true;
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

// halvo sheet IN.hed OUT.pdf [--paper A4..A0] [--landscape|--portrait] [--scale N|fit] [--grid|--no-grid]
// [--areas] [--illuminance|--no-illuminance]: the layout on a sheet at 1:N
// with its title block, scale bar, legend and fixture schedule, and with
// --illuminance the false-colour plan of the direct illuminance from the
// photometric files attached in the design data. The title block and the sheet settings come
// from the layout's design data (.design.json; a damaged one is reported and
// left where it is), the options override them; without either: A3
// landscape at 1:100, no grid, the whole layout. The PDF replaces OUT only
// once it is complete.
int RunSheet(const QStringList& args)
{
    std::optional<SheetArgs> parsed = ParseSheetArgs(args);
    if (!parsed)
        return UsageError();
    // Text needs fonts, and fonts a GUI application; no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    static int argc = 1;
    static char name[] = "halvo";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    UseMessageLanguage();

    const OpenedLayout opened = OpenLayoutFile(parsed->input, true, DamagedDesignData::Keep);
    if (!opened.result.ok())
        return Fail(LoadFailureMessage(opened.result));
    const CHalvoEditorDoc& doc = *opened.document;
    if (!doc.designDataWarning().isEmpty())
        Fail(doc.designDataWarning());
    SheetOptions options = SheetOptionsFromDesignData(doc.designData());
    parsed->ApplyTo(options);
    // A layout larger than the frame at the chosen scale is cut at the frame:
    // worth a word, not a failure.
    if (const SheetPlan plan = PlanSheet(doc, options); !plan.planFits)
        Fail(QCoreApplication::translate("CmdSheet", "注意: 1:%1 ではレイアウトが図面枠に収まらないため、枠の外は描かれません"
                                                     " (--scale fit で全体を描きます)。")
                 .arg(std::llround(plan.denominator)));
    if (options.illuminance) {
        AttachedPhotometry attached;
        if (parsed->input != u"-")
            attached = LoadAttachedPhotometry(parsed->input, doc.designData());
        for (const QString& m : attached.messages)
            Fail(m);
        options.light = SheetLightOf(doc, SettingsFromDesignData(doc.designData(), attached));
        if (!options.light)
            Fail(QCoreApplication::translate("CmdSheet", "注意: 配光ファイルのあるシンボルのタイプがないため、照度は描きません。"));
    }
    QString error;
    const QByteArray pdf = SheetPdf(doc, options, &error);
    if (pdf.isEmpty())
        return Fail(error);
    if (const FileResult r = WriteFileAtomically(parsed->output, pdf); !r)
        return Fail(r.message);
    return 0;
}

} // namespace halvo::cli
