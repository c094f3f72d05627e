// halvo new: a new layout in the Layout folder of the current directory,
// made as the editor's new-layout dialog makes it: the background copy
// first, then the layout file, which is never replaced.
#include "commands.h"

#include "drawing/plan_import.h"
#include "model/document.h"
#include "model/layout_store.h"
#include "tools/dialogs/new_layout.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace halvo::cli {

namespace {

struct NewArgs {
    QString layoutName;
    std::optional<int> preset;
    std::optional<QSize> size;
    QString from;
    std::optional<int> page; // from 1
    int paperScale = 0;
    std::optional<QStringList> layers;
    QString units;
};

std::optional<NewArgs> Parse(const QStringList& args)
{
    NewArgs a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (arg == u"--preset" && hasValue) {
            a.preset = args[++i].toInt(&ok);
        } else if (arg == u"--size" && hasValue) {
            const auto m = QRegularExpression(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$")).match(args[++i]);
            ok = m.hasMatch();
            if (ok)
                a.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (arg == u"--from" && hasValue) {
            a.from = args[++i];
        } else if (arg == u"--page" && hasValue) {
            a.page = args[++i].toInt(&ok);
            ok = ok && *a.page >= 1;
        } else if (arg == u"--paper-scale" && hasValue) {
            a.paperScale = args[++i].toInt(&ok);
            ok = ok && a.paperScale >= 1 && a.paperScale <= 100000;
        } else if (arg == u"--layers" && hasValue) {
            a.layers = args[++i].split(u',', Qt::SkipEmptyParts);
        } else if (arg == u"--units" && hasValue) {
            a.units = args[++i];
        } else if (!IsOption(arg) && a.layoutName.isEmpty()) {
            a.layoutName = arg;
        } else {
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    const int sources = int(a.preset.has_value()) + int(a.size.has_value()) + int(!a.from.isEmpty());
    if (a.layoutName.isEmpty() || sources > 1)
        return std::nullopt;
    // The plan options belong to --from.
    if (a.from.isEmpty() && (a.page || a.paperScale || a.layers || !a.units.isEmpty()))
        return std::nullopt;
    return a;
}

} // namespace

int RunNew(const QStringList& args)
{
    const std::optional<NewArgs> parsed = Parse(args);
    if (!parsed)
        return UsageError();
    const NewArgs& a = *parsed;

    // Fonts for the texts of a DXF drawing; no windowing system is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "halvo";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    // NAME_NN: the name field and the two-digit number.
    const qsizetype cut = a.layoutName.lastIndexOf(u'_');
    NewLayoutRequest r;
    r.baseFolder = QDir::currentPath();
    r.name = cut > 0 ? a.layoutName.left(cut) : QString();
    r.number = cut > 0 ? a.layoutName.mid(cut + 1) : QString();
    if (r.number.size() != 2)
        return Fail(NewLayoutMessage(NewLayoutError::BadName));
    if (a.preset) {
        if (*a.preset < 1 || *a.preset > 10)
            return Fail(QStringLiteral("--preset は 1 から 10 までです。"));
        r.sizeIndex = *a.preset;
    } else if (a.size) {
        if (a.size->width() < kLayoutMinSide || a.size->width() > kLayoutMaxWidth ||
            a.size->height() < kLayoutMinSide || a.size->height() > kLayoutMaxHeight)
            return Fail(QStringLiteral("--size は幅 %1 から %2、高さ %1 から %3 ピクセルです。")
                            .arg(kLayoutMinSide)
                            .arg(kLayoutMaxWidth)
                            .arg(kLayoutMaxHeight));
        r.sizeIndex = 0;
        r.width = a.size->width();
        r.height = a.size->height();
    } else if (!a.from.isEmpty()) {
        r.useImage = true;
        r.imagePath = QFileInfo(a.from).absoluteFilePath();
    } else {
        r.sizeIndex = 0; // the dialog's start values
    }

    QString source = QStringLiteral("白紙");
    if (r.useImage && QFileInfo(r.imagePath).isFile()) {
        const PlanKind kind = PlanKindOf(r.imagePath);
        if (kind == PlanKind::Pdf) {
            r.plan.page = a.page.value_or(1) - 1;
            r.plan.paperScale = a.paperScale;
            source = QStringLiteral("PDF %1 ページ").arg(r.plan.page + 1);
        } else if (a.page || a.paperScale) {
            return Fail(QStringLiteral("--page と --paper-scale は PDF の図面にだけ使えます。"));
        }
        if (kind == PlanKind::Dxf) {
            auto drawing = std::make_shared<DxfDrawing>();
            const DxfResult read = ReadDxfFile(r.imagePath, *drawing);
            if (!read.ok())
                return Fail(read.message);
            for (const QString& note : drawing->notes)
                std::fprintf(stderr, "%s\n", note.toUtf8().constData());
            if (!a.units.isEmpty()) {
                r.plan.units = UnitsFromWord(a.units);
                if (r.plan.units == DxfUnits::Unknown)
                    return Fail(QStringLiteral("単位「%1」はわかりません (mm, cm, m, in, ft)。").arg(a.units));
            } else if (drawing->units == DxfUnits::Unknown) {
                return Fail(QStringLiteral("図面に単位がありません。--units で指定してください (mm, cm, m, in, ft)。"));
            }
            if (a.layers) {
                r.plan.layers.assign(drawing->layers.size(), false);
                for (const QString& wanted : *a.layers) {
                    bool found = false;
                    for (size_t i = 0; i < drawing->layers.size(); ++i) {
                        if (drawing->layers[i].name.compare(wanted, Qt::CaseInsensitive) == 0) {
                            r.plan.layers[i] = true;
                            found = true;
                        }
                    }
                    if (!found)
                        return Fail(QStringLiteral("画層「%1」は図面にありません。").arg(wanted));
                }
            }
            const DxfUnits units = r.plan.units != DxfUnits::Unknown ? r.plan.units : drawing->units;
            source = QStringLiteral("DXF %1").arg(UnitsWord(units));
            r.plan.dxf = std::move(drawing);
        } else if (!a.units.isEmpty() || a.layers) {
            return Fail(QStringLiteral("--layers と --units は DXF の図面にだけ使えます。"));
        }
    }

    if (!QDir().mkpath(LayoutFolderPath(r.baseFolder)))
        return Fail(QStringLiteral("フォルダー %1 を作成できません。").arg(LayoutFolderPath(r.baseFolder)));
    const NewLayoutPlan plan = PrepareNewLayout(r);
    if (!plan.ok())
        return Fail(NewLayoutMessage(plan));

    // The layout file: made empty and new, so that one made meanwhile is
    // never replaced, then written as the editor saves it.
    if (!CreateEmptyLayoutFile(plan.filePath)) {
        QFile::remove(plan.imageCopyPath);
        return Fail(NewLayoutMessage(NewLayoutError::CannotCreate));
    }
    CHalvoEditorDoc doc;
    CItem_Layout layout(plan.filePath);
    layout.name = plan.layoutName;
    layout.imagePath = plan.imageCopyPath;
    layout.extent = plan.extent;
    doc.layout = &layout;
    doc.UpdateExtent();
    if (plan.unitsPerMetre > 0)
        doc.unitsPerMetre = plan.unitsPerMetre;
    doc.MarkModified();
    QString error;
    const bool saved = doc.SaveLayout(&error);
    doc.layout = nullptr;
    if (!saved) {
        QFile::remove(plan.filePath);
        QFile::remove(plan.imageCopyPath);
        return Fail(error);
    }

    const QDir base(r.baseFolder);
    QString text = QStringLiteral("%1\n%2\n大きさ %3 x %4 ピクセル (%5)\n")
                       .arg(base.relativeFilePath(plan.filePath), base.relativeFilePath(plan.imageCopyPath))
                       .arg(plan.extent.width())
                       .arg(plan.extent.height())
                       .arg(source);
    if (plan.unitsPerMetre > 0)
        text += QStringLiteral("縮尺 %1 単位/m (図面から)\n").arg(plan.unitsPerMetre);
    else
        text += QStringLiteral("縮尺 %1 単位/m (既定値。スケールツールで合わせてください)\n").arg(doc.unitsPerMetre);
    const QByteArray out = text.toUtf8();
    return FinishOutput(std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()));
}

} // namespace halvo::cli
