// halvo info and halvo resave.
#include "commands.h"

#include "model/document.h"
#include "model/layout_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cstdio>

namespace halvo::cli {

namespace {

const char* const kPaletteTexts[16] = {
    "Φ 100", "Φ 100", "Φ 200", "□ 450", "□ 600", "40W 1灯 (1.2M)", "110W 1灯 (2.4M)",
    "40W 1灯 (1.2M)", "110W 1灯 (2.4M)", "40W 2灯 (1.2M)", "110W 2灯 (2.4M)",
    "40W 2灯 (1.2M)", "110W 2灯 (2.4M)", "Tri", "Sensor", "Gateway",
};

QJsonArray Json(const LayoutRect& r) { return {qint64(r.left), qint64(r.top), qint64(r.right), qint64(r.bottom)}; }
QJsonArray Json(const LayoutPoint& p) { return {qint64(p.x), qint64(p.y)}; }

QJsonObject DocumentJson(const CHalvoEditorDoc& doc)
{
    QJsonObject o;
    o[u"imagePath"] = doc.storedImagePath;
    o[u"name"] = doc.storedName;
    o[u"extent"] = Json(doc.storedExtent);
    o[u"gridSizeX"] = qint64(doc.gridSizeX);
    o[u"gridSizeY"] = qint64(doc.gridSizeY);
    o[u"gridColour"] = qint64(doc.gridColour);
    o[u"extentWidth"] = qint64(doc.extentWidth);
    o[u"extentHeight"] = qint64(doc.extentHeight);
    o[u"gridLineType"] = qint64(doc.gridLineType);
    o[u"unitsPerMetre"] = qint64(doc.unitsPerMetre);
    o[u"nextAreaNumber"] = qint64(doc.nextAreaNumber);
    o[u"showBackground"] = qint64(doc.showBackground);
    o[u"gridVisible"] = qint64(doc.gridVisible);
    QJsonArray objects;
    for (const auto& obj : doc.objects) {
        QJsonObject j;
        j[u"class"] = QString::fromLatin1(obj->className());
        j[u"name"] = obj->name;
        j[u"position"] = Json(obj->position);
        j[u"kind"] = qint64(obj->kind);
        j[u"colour"] = qint64(obj->colour);
        if (obj->drawClass() == DrawClass::Line) {
            QJsonArray items;
            for (const CDrawLineItem& item : static_cast<const CDrawLine&>(*obj).items) {
                items.append(QJsonObject{{QStringLiteral("endFixed"), qint64(item.endFixed)},
                                         {QStringLiteral("isArc"), qint64(item.isArc)},
                                         {QStringLiteral("start"), Json(item.start)},
                                         {QStringLiteral("end"), Json(item.end)},
                                         {QStringLiteral("through"), Json(item.through)}});
            }
            j[u"items"] = items;
        }
        objects.append(j);
    }
    o[u"objects"] = objects;
    QJsonArray symbols;
    for (const CItem_Symbol& s : doc.symbols) {
        symbols.append(QJsonObject{{QStringLiteral("x"), qint64(s.x)},
                                   {QStringLiteral("y"), qint64(s.y)},
                                   {QStringLiteral("colour"), qint64(s.colour)},
                                   {QStringLiteral("type"), qint64(s.type)},
                                   {QStringLiteral("angle"), qint64(s.angle)}});
    }
    o[u"symbols"] = symbols;
    return o;
}

void PrintSummary(const CHalvoEditorDoc& doc)
{
    const LayoutRect& e = doc.storedExtent;
    int areas = 0;
    for (const auto& obj : doc.objects)
        areas += IsAreaKind(obj->kind) ? 1 : 0;
    QMap<int32_t, int> byType;
    for (const CItem_Symbol& s : doc.symbols)
        ++byType[s.type];
    QString out;
    out += QStringLiteral("layout:  %1\n").arg(doc.storedName.isEmpty() ? QStringLiteral("(unnamed)") : doc.storedName);
    out += QStringLiteral("size:    %1 x %2\n").arg(e.width()).arg(e.height());
    out += QStringLiteral("scale:   %1 units per metre\n").arg(doc.unitsPerMetre);
    if (!doc.storedImagePath.isEmpty())
        out += QStringLiteral("image:   %1\n").arg(doc.storedImagePath);
    out += QStringLiteral("areas:   %1\n").arg(areas);
    out += QStringLiteral("symbols: %1\n").arg(doc.symbols.size());
    for (auto it = byType.cbegin(); it != byType.cend(); ++it) {
        const QString text = it.key() >= 0 && it.key() < 16 ? QString::fromUtf8(kPaletteTexts[it.key()])
                                                            : QStringLiteral("unknown");
        out += QStringLiteral("  type %1 %2: %3\n").arg(it.key(), 2).arg(text).arg(it.value());
    }
    std::fputs(out.toUtf8().constData(), stdout);
}

} // namespace

int RunInfo(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    if (args.size() != 1 || args[0].startsWith(u'-'))
        return UsageError();
    CHalvoEditorDoc doc;
    const LoadResult r = doc.OnOpenDocument(args[0]);
    if (!r.ok())
        return Fail(LoadFailureMessage(r));
    if (json) {
        const QByteArray text = QJsonDocument(DocumentJson(doc)).toJson(QJsonDocument::Indented);
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } else {
        PrintSummary(doc);
    }
    // Output that could not be written (a full disk, a closed pipe) is a failure.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Fail(QStringLiteral("cannot write the output"));
    return 0;
}

int RunResave(const QStringList& args)
{
    if (args.size() != 2)
        return UsageError();
    OpenedLayout opened = OpenLayoutFile(args[0]);
    if (!opened.result.ok())
        return Fail(LoadFailureMessage(opened.result));
    // A save writes the file even though nothing was changed here.
    opened.document->SetModifiedFlag(true);
    QString error;
    if (!opened.document->OnSaveDocument(args[1], &error))
        return Fail(QStringLiteral("cannot write %1: %2").arg(args[1], error));
    return 0;
}

} // namespace halvo::cli
