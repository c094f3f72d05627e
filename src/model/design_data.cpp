// SPDX-License-Identifier: GPL-3.0-or-later
#include "design_data.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace halvo {

namespace {

const QString kFormat = QStringLiteral("halvo-design-data");

QString Str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// A finite number, or def for anything else.
double Num(const QJsonObject& o, const char* key, double def = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return def;
    const double d = v.toDouble();
    return std::isfinite(d) ? d : def;
}

bool Bool(const QJsonObject& o, const char* key, bool def = false)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : def;
}

QVector<double> Numbers(const QJsonValue& v)
{
    QVector<double> out;
    const QJsonArray a = v.toArray();
    for (const QJsonValue& e : a) {
        if (out.size() >= kDesignDataMaxTableRows)
            break;
        const double d = e.toDouble(std::nan(""));
        out.push_back(std::isfinite(d) ? d : 0.0);
    }
    return out;
}

QJsonArray ToArray(const double* values, int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(values[i]);
    return a;
}

QJsonArray ToArray(const QVector<double>& values)
{
    QJsonArray a;
    for (double d : values)
        a.append(d);
    return a;
}

void ReadTriple(const QJsonValue& v, double (&out)[3])
{
    const QJsonArray a = v.toArray();
    if (a.size() != 3)
        return;
    for (int i = 0; i < 3; ++i) {
        const double d = a[i].toDouble(std::nan(""));
        if (std::isfinite(d))
            out[i] = d;
    }
}

QJsonObject Sub(const QJsonObject& o, const QString& key)
{
    return o.value(key).toObject();
}

UfTable ReadUf(const QJsonObject& o)
{
    UfTable t;
    t.ri = Numbers(o.value(QLatin1String("ri")));
    const QJsonArray sets = o.value(QLatin1String("sets")).toArray();
    for (const QJsonValue& sv : sets) {
        if (t.sets.size() >= kDesignDataMaxTableRows)
            break;
        const QJsonObject so = sv.toObject();
        UfSet s;
        ReadTriple(so.value(QLatin1String("reflectances")), s.reflectances);
        s.uf = Numbers(so.value(QLatin1String("uf")));
        t.sets.push_back(s);
    }
    return t;
}

// Writes the table into o, keeping unknown keys of the table object and of
// each set that stays at its place.
QJsonObject WriteUf(QJsonObject o, const UfTable& t)
{
    o.insert(QStringLiteral("ri"), ToArray(t.ri));
    const QJsonArray oldSets = o.value(QLatin1String("sets")).toArray();
    QJsonArray sets;
    for (qsizetype i = 0; i < t.sets.size(); ++i) {
        QJsonObject so = i < oldSets.size() ? oldSets[i].toObject() : QJsonObject();
        so.insert(QStringLiteral("reflectances"), ToArray(t.sets[i].reflectances, 3));
        so.insert(QStringLiteral("uf"), ToArray(t.sets[i].uf));
        sets.append(so);
    }
    o.insert(QStringLiteral("sets"), sets);
    return o;
}

// The deepest nesting of objects and arrays in JSON text, counted without
// parsing (strings skipped), so that a hostile file cannot drive the parser
// deep; stops counting once beyond limit.
int NestingDepth(const QByteArray& bytes, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return deepest;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

QString AsideName(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    return aside;
}

} // namespace

QString DesignDataPath(const QString& layoutPath)
{
    const qsizetype slash = layoutPath.lastIndexOf(u'/');
    QString stem = layoutPath.mid(slash + 1);
    if (stem.endsWith(QStringLiteral(".hed"), Qt::CaseInsensitive))
        stem.chop(4);
    return layoutPath.left(slash + 1) + stem + QStringLiteral(".design.json");
}

bool DesignData::isEmpty() const
{
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        if (it.key() != u"format" && it.key() != u"version")
            return false;
    }
    return true;
}

TitleBlock DesignData::titleBlock() const
{
    const QJsonObject o = Sub(m_json, QStringLiteral("title_block"));
    TitleBlock t;
    t.owner = Str(o, "owner");
    t.drawingNumber = Str(o, "drawing_number");
    t.dateOfIssue = Str(o, "date_of_issue");
    t.sheet = Str(o, "sheet");
    t.title = Str(o, "title");
    t.approver = Str(o, "approver");
    t.creator = Str(o, "creator");
    t.documentType = Str(o, "document_type");
    t.revision = Str(o, "revision");
    t.northArrow = Bool(o, "north_arrow");
    t.northAngleDeg = Num(o, "north_angle_deg");
    return t;
}

void DesignData::setTitleBlock(const TitleBlock& t)
{
    QJsonObject o = Sub(m_json, QStringLiteral("title_block"));
    o.insert(QStringLiteral("owner"), t.owner);
    o.insert(QStringLiteral("drawing_number"), t.drawingNumber);
    o.insert(QStringLiteral("date_of_issue"), t.dateOfIssue);
    o.insert(QStringLiteral("sheet"), t.sheet);
    o.insert(QStringLiteral("title"), t.title);
    o.insert(QStringLiteral("approver"), t.approver);
    o.insert(QStringLiteral("creator"), t.creator);
    o.insert(QStringLiteral("document_type"), t.documentType);
    o.insert(QStringLiteral("revision"), t.revision);
    o.insert(QStringLiteral("north_arrow"), t.northArrow);
    o.insert(QStringLiteral("north_angle_deg"), t.northAngleDeg);
    m_json.insert(QStringLiteral("title_block"), o);
}

SheetSettings DesignData::sheet() const
{
    const QJsonObject o = Sub(m_json, QStringLiteral("sheet"));
    SheetSettings s;
    if (o.value(QLatin1String("paper")).isString())
        s.paper = Str(o, "paper");
    s.landscape = Bool(o, "landscape", true);
    s.scale = int(Num(o, "scale", 100));
    if (o.value(QLatin1String("extent")).isString())
        s.extent = Str(o, "extent");
    s.grid = Bool(o, "grid");
    return s;
}

void DesignData::setSheet(const SheetSettings& s)
{
    QJsonObject o = Sub(m_json, QStringLiteral("sheet"));
    o.insert(QStringLiteral("paper"), s.paper);
    o.insert(QStringLiteral("landscape"), s.landscape);
    o.insert(QStringLiteral("scale"), s.scale);
    o.insert(QStringLiteral("extent"), s.extent);
    o.insert(QStringLiteral("grid"), s.grid);
    m_json.insert(QStringLiteral("sheet"), o);
}

std::optional<FixtureData> DesignData::fixture(int type) const
{
    const QJsonValue v = Sub(m_json, QStringLiteral("fixtures")).value(QString::number(type));
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    FixtureData f;
    f.name = Str(o, "name");
    f.model = Str(o, "model");
    f.kind = Str(o, "kind");
    f.fluxLm = Num(o, "flux_lm");
    f.powerW = Num(o, "power_w");
    f.cctK = Num(o, "cct_k");
    f.mountingHeightM = Num(o, "mounting_height_m");
    f.shr = Num(o, "shr");
    f.uf = ReadUf(Sub(o, QStringLiteral("uf")));
    f.photometry = Str(o, "photometry");
    return f;
}

void DesignData::setFixture(int type, const FixtureData& f)
{
    QJsonObject all = Sub(m_json, QStringLiteral("fixtures"));
    const QString key = QString::number(type);
    QJsonObject o = Sub(all, key);
    o.insert(QStringLiteral("name"), f.name);
    o.insert(QStringLiteral("model"), f.model);
    o.insert(QStringLiteral("kind"), f.kind);
    o.insert(QStringLiteral("flux_lm"), f.fluxLm);
    o.insert(QStringLiteral("power_w"), f.powerW);
    o.insert(QStringLiteral("cct_k"), f.cctK);
    o.insert(QStringLiteral("mounting_height_m"), f.mountingHeightM);
    o.insert(QStringLiteral("shr"), f.shr);
    o.insert(QStringLiteral("uf"), WriteUf(Sub(o, QStringLiteral("uf")), f.uf));
    if (f.photometry.isEmpty())
        o.remove(QStringLiteral("photometry"));
    else
        o.insert(QStringLiteral("photometry"), f.photometry);
    all.insert(key, o);
    m_json.insert(QStringLiteral("fixtures"), all);
}

void DesignData::removeFixture(int type)
{
    QJsonObject all = Sub(m_json, QStringLiteral("fixtures"));
    if (!all.contains(QString::number(type)))
        return;
    all.remove(QString::number(type));
    m_json.insert(QStringLiteral("fixtures"), all);
}

std::optional<RoomData> DesignData::room(const QString& areaName) const
{
    const QJsonValue v = Sub(m_json, QStringLiteral("rooms")).value(areaName);
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    RoomData r;
    r.roomType = Str(o, "room_type");
    r.targetLux = Num(o, "target_lux");
    r.ceilingHeightM = Num(o, "ceiling_height_m");
    r.workPlaneM = Num(o, "work_plane_m", r.workPlaneM);
    ReadTriple(o.value(QLatin1String("reflectances")), r.reflectances);
    r.mf = Num(o, "mf", r.mf);
    return r;
}

void DesignData::setRoom(const QString& areaName, const RoomData& r)
{
    QJsonObject all = Sub(m_json, QStringLiteral("rooms"));
    QJsonObject o = Sub(all, areaName);
    o.insert(QStringLiteral("room_type"), r.roomType);
    o.insert(QStringLiteral("target_lux"), r.targetLux);
    o.insert(QStringLiteral("ceiling_height_m"), r.ceilingHeightM);
    o.insert(QStringLiteral("work_plane_m"), r.workPlaneM);
    o.insert(QStringLiteral("reflectances"), ToArray(r.reflectances, 3));
    o.insert(QStringLiteral("mf"), r.mf);
    all.insert(areaName, o);
    m_json.insert(QStringLiteral("rooms"), all);
}

void DesignData::renameRoom(const QString& from, const QString& to)
{
    QJsonObject all = Sub(m_json, QStringLiteral("rooms"));
    if (from == to || !all.contains(from))
        return;
    const QJsonValue v = all.take(from);
    all.insert(to, v);
    m_json.insert(QStringLiteral("rooms"), all);
}

void DesignData::removeRoom(const QString& areaName)
{
    QJsonObject all = Sub(m_json, QStringLiteral("rooms"));
    if (!all.contains(areaName))
        return;
    all.remove(areaName);
    m_json.insert(QStringLiteral("rooms"), all);
}

QStringList DesignData::roomNames() const
{
    return Sub(m_json, QStringLiteral("rooms")).keys();
}

QJsonObject DesignData::json() const
{
    QJsonObject o = m_json;
    o.insert(QStringLiteral("format"), kFormat);
    if (!o.value(QLatin1String("version")).isDouble())
        o.insert(QStringLiteral("version"), kDesignDataVersion);
    return o;
}

DesignData DesignData::fromJson(const QJsonObject& o)
{
    DesignData d;
    d.m_json = o;
    return d;
}

DesignDataParse ParseDesignData(const QByteArray& bytes)
{
    DesignDataParse out;
    if (bytes.size() > kDesignDataMaxBytes) {
        out.error = QCoreApplication::translate("DesignData", "ファイルが大きすぎます（上限 16 MiB）");
        return out;
    }
    if (NestingDepth(bytes, kDesignDataMaxDepth) > kDesignDataMaxDepth) {
        out.error = QCoreApplication::translate("DesignData", "入れ子が深すぎます（上限 %1 段）").arg(kDesignDataMaxDepth);
        return out;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        out.error = err.error != QJsonParseError::NoError
                        ? QCoreApplication::translate("DesignData", "JSON として読めません（%1 バイト目）").arg(err.offset)
                        : QCoreApplication::translate("DesignData", "JSON のオブジェクトではありません");
        return out;
    }
    const QJsonObject o = doc.object();
    if (o.value(QLatin1String("format")).toString() != kFormat) {
        out.error = QCoreApplication::translate("DesignData", "設計データの形式ではありません");
        return out;
    }
    const QJsonValue version = o.value(QLatin1String("version"));
    if (!version.isDouble() || !(version.toDouble() >= 1)) {
        out.error = QCoreApplication::translate("DesignData", "版の番号がありません");
        return out;
    }
    if (std::floor(version.toDouble()) > kDesignDataVersion) {
        out.error = QCoreApplication::translate("DesignData", "新しい版 (%1) のファイルです").arg(version.toDouble());
        return out;
    }
    if (o.value(QLatin1String("fixtures")).toObject().size() > kDesignDataMaxFixtures) {
        out.error = QCoreApplication::translate("DesignData", "器具データが多すぎます（上限 %1）").arg(kDesignDataMaxFixtures);
        return out;
    }
    if (o.value(QLatin1String("rooms")).toObject().size() > kDesignDataMaxRooms) {
        out.error = QCoreApplication::translate("DesignData", "部屋データが多すぎます（上限 %1）").arg(kDesignDataMaxRooms);
        return out;
    }
    out.data = DesignData::fromJson(o);
    return out;
}

QByteArray SerializeDesignData(const DesignData& data)
{
    return QJsonDocument(data.json()).toJson(QJsonDocument::Indented);
}

DesignDataLoad LoadDesignData(const QString& layoutPath, DamagedDesignData damaged)
{
    DesignDataLoad out;
    const QString path = DesignDataPath(layoutPath);
    const QFileInfo info(path);
    if (!info.exists())
        return out;
    const QString shown = QDir::toNativeSeparators(path);
    QString reason;
    QByteArray bytes;
    if (!info.isFile()) {
        out.warning = QCoreApplication::translate("DesignData", "設計データファイル[%1]はファイルではないため読み込みませんでした。"
                                                                "レイアウトは設計データなしで開きます。")
                          .arg(shown);
        return out;
    }
    if (info.size() > kDesignDataMaxBytes) {
        reason = QCoreApplication::translate("DesignData", "ファイルが大きすぎます（上限 16 MiB）");
    } else if (const FileResult read = ReadRegularFile(path, bytes); !read) {
        out.warning = QCoreApplication::translate("DesignData", "設計データファイル[%1]を読み込めません。%2\n"
                                                                "レイアウトは設計データなしで開きます。")
                          .arg(shown, read.reason);
        return out;
    } else {
        DesignDataParse parsed = ParseDesignData(bytes);
        if (parsed.error.isEmpty()) {
            out.data = std::move(parsed.data);
            return out;
        }
        reason = parsed.error;
    }
    if (damaged == DamagedDesignData::Keep) {
        out.warning = QCoreApplication::translate("DesignData", "設計データファイル[%1]が壊れています（%2）。"
                                                                "設計データなしで読み込みました。")
                          .arg(shown, reason);
        return out;
    }
    const QString aside = AsideName(path);
    if (QFile::rename(path, aside)) {
        out.setAsidePath = aside;
        out.warning = QCoreApplication::translate("DesignData", "設計データファイル[%1]が壊れているため（%2）、[%3]に移しました。"
                                                                "レイアウトは設計データなしで開きます。")
                          .arg(shown, reason, QDir::toNativeSeparators(aside));
    } else {
        out.warning = QCoreApplication::translate("DesignData", "設計データファイル[%1]が壊れています（%2）。移すこともできませんでした。"
                                                                "レイアウトは設計データなしで開きます。")
                          .arg(shown, reason);
    }
    return out;
}

FileResult SaveDesignData(const QString& layoutPath, const DesignData& data)
{
    const QString path = DesignDataPath(layoutPath);
    if (data.isEmpty() && !QFileInfo::exists(path))
        return {};
    return WriteFileAtomically(path, SerializeDesignData(data));
}

} // namespace halvo
