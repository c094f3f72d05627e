// SPDX-License-Identifier: GPL-3.0-or-later
// halvo info and halvo resave.
#include "commands.h"

#include "model/export_reader.h"

#include "model/document.h"
#include "model/file_io.h"
#include "model/layout_file.h"
#include "model/symbol_types.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <cstdio>
#include <vector>

namespace halvo::cli {

namespace {

// Writes JSON to standard output as it goes, laid out as QJsonDocument's
// indented form (keys of an object in sorted order, four spaces a level), so
// that no tree of the whole document is built in memory.
class JsonStream {
public:
    JsonStream() { m_buffer.reserve(kFlushAt + 4096); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // Starts a member of the current object; its value follows.
    void Key(const char* key)
    {
        Separate();
        m_buffer += '"';
        m_buffer += key;
        m_buffer += "\": ";
        m_keyed = true;
    }
    void Int(qint64 v)
    {
        Separate();
        m_buffer += QByteArray::number(v);
    }
    void String(const QString& s)
    {
        Separate();
        AppendEscaped(s);
    }
    void Member(const char* key, qint64 v)
    {
        Key(key);
        Int(v);
    }
    void Member(const char* key, const QString& v)
    {
        Key(key);
        String(v);
    }
    void Member(const char* key, const LayoutRect& r)
    {
        Key(key);
        BeginArray();
        for (const int32_t v : {r.left, r.top, r.right, r.bottom})
            Int(v);
        EndArray();
    }
    void Member(const char* key, const LayoutPoint& p)
    {
        Key(key);
        BeginArray();
        Int(p.x);
        Int(p.y);
        EndArray();
    }
    // Writes what is left; false when some of the output could not be written.
    bool Finish()
    {
        m_buffer += '\n';
        Flush();
        return !m_failed;
    }

private:
    static constexpr qsizetype kFlushAt = qsizetype(1) << 16;

    // Before a value or a key: the comma after the previous one and the
    // indent, unless the value belongs to the key just written.
    void Separate()
    {
        if (m_keyed) {
            m_keyed = false;
            return;
        }
        if (m_first.empty())
            return;
        if (!m_first.back())
            m_buffer += ',';
        m_first.back() = false;
        m_buffer += '\n';
        Indent(m_first.size());
        if (m_buffer.size() >= kFlushAt)
            Flush();
    }
    void Open(char c)
    {
        Separate();
        m_buffer += c;
        m_first.push_back(true);
    }
    void Close(char c)
    {
        m_first.pop_back();
        m_buffer += '\n';
        Indent(m_first.size());
        m_buffer += c;
    }
    void Indent(size_t levels) { m_buffer.append(qsizetype(levels) * 4, ' '); }
    void Flush()
    {
        if (!m_buffer.isEmpty() && std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), stdout) !=
                                       size_t(m_buffer.size()))
            m_failed = true;
        m_buffer.clear();
    }
    // The string's UTF-8 with JSON escapes; an unpaired surrogate is written
    // as its escape.
    void AppendEscaped(const QString& s)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        m_buffer += '"';
        const char16_t* c = reinterpret_cast<const char16_t*>(s.utf16());
        const qsizetype n = s.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = c[i];
            if (u >= 0x20 && u < 0x80 && u != u'"' && u != u'\\') {
                m_buffer += char(u);
                continue;
            }
            const char* escape = nullptr;
            switch (u) {
            case u'"': escape = "\\\""; break;
            case u'\\': escape = "\\\\"; break;
            case u'\b': escape = "\\b"; break;
            case u'\f': escape = "\\f"; break;
            case u'\n': escape = "\\n"; break;
            case u'\r': escape = "\\r"; break;
            case u'\t': escape = "\\t"; break;
            default: break;
            }
            if (escape) {
                m_buffer += escape;
            } else if (u < 0x20 || (QChar::isSurrogate(u) && !(QChar::isHighSurrogate(u) && i + 1 < n &&
                                                               QChar::isLowSurrogate(c[i + 1])))) {
                const char e[] = {'\\', 'u', kHex[u >> 12], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15], kHex[u & 15]};
                m_buffer.append(e, 6);
            } else if (QChar::isHighSurrogate(u)) {
                const char16_t pair[2] = {u, c[++i]};
                m_buffer += QStringView(pair, 2).toUtf8();
            } else {
                m_buffer += QStringView(&u, 1).toUtf8();
            }
        }
        m_buffer += '"';
    }

    QByteArray m_buffer;
    std::vector<bool> m_first; // per open container: nothing written in it yet
    bool m_keyed = false;
    bool m_failed = false;
};

// The whole document as JSON, keys in sorted order.
bool WriteDocumentJson(const CHalvoEditorDoc& doc)
{
    JsonStream j;
    j.BeginObject();
    j.Member("extent", doc.storedExtent);
    j.Member("extentHeight", doc.extentHeight);
    j.Member("extentWidth", doc.extentWidth);
    j.Member("gridColour", doc.gridColour);
    j.Member("gridLineType", doc.gridLineType);
    j.Member("gridSizeX", doc.gridSizeX);
    j.Member("gridSizeY", doc.gridSizeY);
    j.Member("gridVisible", doc.gridVisible);
    j.Member("imagePath", doc.storedImagePath);
    j.Member("name", doc.storedName);
    j.Member("nextAreaNumber", doc.nextAreaNumber);
    j.Key("objects");
    j.BeginArray();
    for (const auto& obj : doc.objects) {
        j.BeginObject();
        j.Member("class", QString::fromLatin1(obj->className()));
        j.Member("colour", obj->colour);
        if (obj->drawClass() == DrawClass::Line) {
            j.Key("items");
            j.BeginArray();
            for (const CDrawLineItem& item : static_cast<const CDrawLine&>(*obj).items) {
                j.BeginObject();
                j.Member("end", item.end);
                j.Member("endFixed", item.endFixed);
                j.Member("isArc", item.isArc);
                j.Member("start", item.start);
                j.Member("through", item.through);
                j.EndObject();
            }
            j.EndArray();
        }
        j.Member("kind", obj->kind);
        j.Member("name", obj->name);
        j.Member("position", obj->position);
        j.EndObject();
    }
    j.EndArray();
    j.Member("showBackground", doc.showBackground);
    j.Key("symbols");
    j.BeginArray();
    for (const CItem_Symbol& s : doc.symbols) {
        j.BeginObject();
        j.Member("angle", s.angle);
        j.Member("colour", s.colour);
        j.Member("type", s.type);
        j.Member("x", s.x);
        j.Member("y", s.y);
        j.EndObject();
    }
    j.EndArray();
    j.Member("unitsPerMetre", doc.unitsPerMetre);
    j.EndObject();
    return j.Finish();
}

void PrintSummary(const CHalvoEditorDoc& doc)
{
    const LayoutRect& e = doc.storedExtent;
    int areas = 0;
    for (const auto& obj : doc.objects)
        areas += IsAreaKind(obj->kind) ? 1 : 0;
    // Types are counted one by one up to a bound, so that a file of millions
    // of distinct unknown types costs no map of them all.
    constexpr qsizetype kMaxTypesListed = 64;
    QMap<int32_t, qint64> byType;
    qint64 unlisted = 0;
    for (const CItem_Symbol& s : doc.symbols) {
        if (auto it = byType.find(s.type); it != byType.end())
            ++*it;
        else if (byType.size() < kMaxTypesListed || (s.type >= 0 && s.type < kSymbolTypeCount))
            byType.insert(s.type, 1);
        else
            ++unlisted;
    }
    QString out;
    out += QCoreApplication::translate("CmdLayout", "レイアウト: %1\n").arg(doc.storedName.isEmpty() ? QCoreApplication::translate("CmdLayout", "(名前なし)") : doc.storedName);
    out += QCoreApplication::translate("CmdLayout", "大きさ:     %1 x %2\n").arg(e.width()).arg(e.height());
    out += QCoreApplication::translate("CmdLayout", "スケール:   1 m あたり %1 単位\n").arg(doc.unitsPerMetre);
    if (!doc.storedImagePath.isEmpty())
        out += QCoreApplication::translate("CmdLayout", "背景:       %1\n").arg(doc.storedImagePath);
    out += QCoreApplication::translate("CmdLayout", "エリア:     %1\n").arg(areas);
    out += QCoreApplication::translate("CmdLayout", "シンボル:   %1\n").arg(doc.symbols.size());
    for (auto it = byType.cbegin(); it != byType.cend(); ++it) {
        const QString text = it.key() >= 0 && it.key() < kSymbolTypeCount ? SymbolScheduleShownText(it.key())
                                                                          : QCoreApplication::translate("CmdLayout", "不明");
        out += QCoreApplication::translate("CmdLayout", "  タイプ %1 %2: %3\n").arg(it.key(), 2).arg(text).arg(it.value());
    }
    if (unlisted > 0)
        out += QCoreApplication::translate("CmdLayout", "  その他の不明なタイプ: %1\n").arg(unlisted);
    const QByteArray text = out.toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

// What an export file holds: a summary, or every field as JSON.
int ExportInfo(const QString& path, bool json)
{
    QByteArray bytes;
    if (const FileResult read = ReadRegularFile(path, bytes); !read)
        return Fail(QCoreApplication::translate("CmdLayout", "出力ファイルを読み込めませんでした。%1").arg(read.message));
    const ExportReadResult r = ReadExportBytes(bytes);
    if (!r.ok)
        return Fail(QCoreApplication::translate("CmdLayout", "出力ファイルが壊れています。 (%1 バイト目: %2)").arg(r.offset).arg(r.error));
    const ExportContents& e = r.contents;
    auto hex = [](uint32_t c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); };
    if (json) {
        auto point = [](LayoutPoint p) { return QJsonArray{p.x, p.y}; };
        QJsonArray objects;
        for (const ExportedObject& o : e.objects) {
            QJsonObject obj{{QStringLiteral("name"), o.name},
                            {QStringLiteral("kind"), o.kind},
                            {QStringLiteral("rect"), QJsonArray{o.rect.left, o.rect.top, o.rect.right, o.rect.bottom}},
                            {QStringLiteral("colour"), hex(o.colour)}};
            if (o.kind == 4) {
                QJsonArray pieces;
                for (const ExportedPiece& p : o.pieces)
                    pieces.append(QJsonObject{{QStringLiteral("arc"), p.arc},
                                              {QStringLiteral("start"), point(p.start)},
                                              {QStringLiteral("end"), point(p.end)},
                                              {QStringLiteral("through"), point(p.through)}});
                obj.insert(QStringLiteral("pieces"), pieces);
            }
            objects.append(obj);
        }
        QJsonArray symbols;
        for (const ExportedSymbol& s : e.symbols)
            symbols.append(QJsonObject{{QStringLiteral("x"), s.x},
                                       {QStringLiteral("y"), s.y},
                                       {QStringLiteral("type"), s.type},
                                       {QStringLiteral("colour"), hex(s.colour)},
                                       {QStringLiteral("angle"), s.angle}});
        const QJsonObject root{{QStringLiteral("format"), QStringLiteral("export")},
                               {QStringLiteral("width"), e.width},
                               {QStringLiteral("height"), e.height},
                               {QStringLiteral("units_per_metre"), e.unitsPerMetre},
                               {QStringLiteral("objects"), objects},
                               {QStringLiteral("symbols"), symbols}};
        const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return FinishOutput();
    }
    int areas = 0;
    for (const ExportedObject& o : e.objects)
        areas += o.kind == 4 || o.kind == 5;
    QMap<int32_t, qint64> byType;
    for (const ExportedSymbol& s : e.symbols)
        ++byType[s.type];
    QString out;
    out += QCoreApplication::translate("CmdLayout", "出力ファイル: %1\n").arg(QFileInfo(path).fileName());
    out += QCoreApplication::translate("CmdLayout", "大きさ:       %1 x %2\n").arg(e.width).arg(e.height);
    out += QCoreApplication::translate("CmdLayout", "スケール:     1 m あたり %1 単位\n").arg(e.unitsPerMetre);
    out += QCoreApplication::translate("CmdLayout", "エリア:       %1\n").arg(areas);
    for (const ExportedObject& o : e.objects) {
        if (o.kind == 4 || o.kind == 5)
            out += QStringLiteral("  %1  %2 (%3, %4)-(%5, %6)%7\n")
                       .arg(o.name.isEmpty() ? QCoreApplication::translate("CmdLayout", "(名前なし)") : o.name, hex(o.colour))
                       .arg(o.rect.left)
                       .arg(o.rect.top)
                       .arg(o.rect.right)
                       .arg(o.rect.bottom)
                       .arg(o.kind == 4 ? QCoreApplication::translate("CmdLayout", ", 線 %1 本").arg(o.pieces.size()) : QString());
    }
    out += QCoreApplication::translate("CmdLayout", "シンボル:     %1\n").arg(e.symbols.size());
    for (auto it = byType.cbegin(); it != byType.cend(); ++it)
        out += QCoreApplication::translate("CmdLayout", "  タイプ %1 %2: %3\n").arg(it.key(), 2).arg(SymbolScheduleText(it.key())).arg(it.value());
    const QByteArray text = out.toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return FinishOutput();
}

} // namespace

int RunInfo(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    if (args.size() != 1 || IsOption(args[0]))
        return UsageError();
    if (IsExportFile(args[0]))
        return ExportInfo(args[0], json);
    CHalvoEditorDoc doc;
    const LoadResult r = doc.OnOpenDocument(args[0], true, DamagedDesignData::Keep);
    if (!r.ok())
        return Fail(LoadFailureMessage(r));
    if (json)
        return FinishOutput(WriteDocumentJson(doc));
    PrintSummary(doc);
    return FinishOutput();
}

int RunResave(const QStringList& args)
{
    if (args.size() != 2)
        return UsageError();
    OpenedLayout opened = OpenLayoutFile(args[0], true);
    if (!opened.result.ok())
        return Fail(LoadFailureMessage(opened.result));
    if (const QString& warning = opened.document->designDataWarning(); !warning.isEmpty()) {
        const QByteArray text = (warning + u'\n').toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    }
    // A save writes the file even though nothing was changed here.
    opened.document->SetModifiedFlag(true);
    QString error;
    if (!opened.document->OnSaveDocument(args[1], &error))
        return Fail(error);
    return 0;
}

} // namespace halvo::cli
