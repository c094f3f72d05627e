// SPDX-License-Identifier: GPL-3.0-or-later
#include "lighting_tables.h"

#include "symbol_types.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <cmath>

namespace halvo {

QString FixtureKindOfType(int type)
{
    if (type < 0 || type >= kSymbolTypeCount)
        return {};
    if (type <= 2)
        return QStringLiteral("downlight");
    if (type <= 4)
        return QStringLiteral("panel");
    if (type <= 12)
        return QStringLiteral("tube");
    return QStringLiteral("device");
}

bool GivesLight(const FixtureData& fixture)
{
    return fixture.kind != u"device" && !fixture.kind.isEmpty();
}

UfTable DefaultUfTable(const QString& kind)
{
    UfTable t;
    t.ri = {0.6, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};
    // Typical curves: a downlight sends most of its flux straight down, an
    // open tube fitting much to the walls and the ceiling.
    QVector<double> bright, middle, dark;
    if (kind == u"downlight") {
        bright = {0.61, 0.70, 0.76, 0.82, 0.86, 0.91, 0.94, 0.95, 0.97, 0.98};
        middle = {0.58, 0.67, 0.73, 0.79, 0.83, 0.88, 0.91, 0.93, 0.95, 0.96};
        dark = {0.52, 0.61, 0.67, 0.73, 0.77, 0.83, 0.86, 0.88, 0.91, 0.93};
    } else if (kind == u"panel") {
        bright = {0.48, 0.56, 0.62, 0.68, 0.72, 0.78, 0.82, 0.85, 0.89, 0.91};
        middle = {0.45, 0.53, 0.59, 0.65, 0.69, 0.75, 0.79, 0.82, 0.86, 0.88};
        dark = {0.39, 0.47, 0.53, 0.59, 0.63, 0.69, 0.73, 0.76, 0.80, 0.83};
    } else if (kind == u"tube") {
        bright = {0.40, 0.48, 0.54, 0.60, 0.65, 0.71, 0.75, 0.79, 0.83, 0.86};
        middle = {0.36, 0.44, 0.50, 0.56, 0.61, 0.67, 0.71, 0.75, 0.79, 0.82};
        dark = {0.28, 0.36, 0.42, 0.48, 0.53, 0.59, 0.64, 0.68, 0.73, 0.76};
    } else {
        return {};
    }
    UfSet a{{0.8, 0.5, 0.3}, bright};
    UfSet b{{0.7, 0.5, 0.2}, middle};
    UfSet c{{0.5, 0.3, 0.1}, dark};
    t.sets = {a, b, c};
    return t;
}

FixtureData DefaultFixture(int type)
{
    FixtureData f;
    f.kind = FixtureKindOfType(type);
    f.name = SymbolTypeName(type);
    if (f.kind.isEmpty())
        return f;
    struct Values {
        double flux, power, shr;
    };
    // Flux and power of a typical fitting of each size; the tube types keep
    // the wattage their names give.
    static const Values kValues[kSymbolTypeCount] = {
        {1000, 9, 1.3},
        {1000, 9, 1.3},
        {2500, 20, 1.3},
        {3000, 25, 1.4},
        {4000, 32, 1.4},
        {3000, 40, 1.5},
        {9000, 110, 1.5},
        {3000, 40, 1.5},
        {9000, 110, 1.5},
        {6000, 80, 1.5},
        {18000, 220, 1.5},
        {6000, 80, 1.5},
        {18000, 220, 1.5},
        {0, 0, 0},
        {0, 0, 0},
        {0, 0, 0},
    };
    const Values& v = kValues[type];
    f.fluxLm = v.flux;
    f.powerW = v.power;
    f.shr = v.shr;
    if (f.kind != u"device") {
        f.cctK = 4000;
        f.uf = DefaultUfTable(f.kind);
    }
    return f;
}

FixtureData EffectiveFixture(const DesignData& data, int type)
{
    if (std::optional<FixtureData> own = data.fixture(type))
        return *own;
    return DefaultFixture(type);
}

namespace {

// The built-in room types (Japanese and European values, each with its
// source). Their names and sources are data of the settings and the design
// data, Japanese in every language; the interface shows them translated.
struct BuiltInRoomType {
    const char* key;
    const char* name;
    double lux;
    const char* source;
};
constexpr BuiltInRoomType kBuiltInRoomTypes[] = {
    {"office", QT_TRANSLATE_NOOP("LightingTables", "事務室"), 500,
     QT_TRANSLATE_NOOP("LightingTables", "EN 12464-1 事務所: 筆記・読書・データ処理")},
    {"office_jis", QT_TRANSLATE_NOOP("LightingTables", "事務室 (JIS)"), 750,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 事務所: 事務室")},
    {"meeting", QT_TRANSLATE_NOOP("LightingTables", "会議室"), 500,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 / EN 12464-1 会議室")},
    {"drawing", QT_TRANSLATE_NOOP("LightingTables", "設計室・製図室"), 750,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 設計室・製図室 / EN 12464-1 製図")},
    {"corridor", QT_TRANSLATE_NOOP("LightingTables", "廊下・通路"), 100,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 / EN 12464-1 通路")},
    {"stairs", QT_TRANSLATE_NOOP("LightingTables", "階段"), 150,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 / EN 12464-1 階段")},
    {"storage", QT_TRANSLATE_NOOP("LightingTables", "倉庫"), 100,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 倉庫 / EN 12464-1 倉庫・貯蔵室")},
    {"storage_used", QT_TRANSLATE_NOOP("LightingTables", "倉庫 (常時使用)"), 200,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 倉庫 (常時使用する場合)")},
    {"entrance", QT_TRANSLATE_NOOP("LightingTables", "出入口"), 100,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 出入口")},
    {"entrance_hall", QT_TRANSLATE_NOOP("LightingTables", "エントランス"), 200,
     QT_TRANSLATE_NOOP("LightingTables", "目安 (規格の値ではありません)")},
    {"toilets", QT_TRANSLATE_NOOP("LightingTables", "便所・洗面所"), 200,
     QT_TRANSLATE_NOOP("LightingTables", "JIS Z 9110:2010 / EN 12464-1 便所")},
};

const BuiltInRoomType* BuiltIn(const QString& key)
{
    for (const BuiltInRoomType& b : kBuiltInRoomTypes) {
        if (key == QLatin1String(b.key))
            return &b;
    }
    return nullptr;
}

// A built-in text as the interface shows it, or the text as it is.
QString Shown(const QString& text, const char* builtIn)
{
    return text == QString::fromUtf8(builtIn) ? QCoreApplication::translate("LightingTables", builtIn) : text;
}

// The built-in text for its translation, or the text as it is.
QString Stored(const QString& text, const char* builtIn)
{
    return text == QCoreApplication::translate("LightingTables", builtIn) ? QString::fromUtf8(builtIn) : text;
}

} // namespace

RoomType RoomTypeShown(const RoomType& type)
{
    RoomType shown = type;
    if (const BuiltInRoomType* b = BuiltIn(type.key)) {
        shown.name = Shown(type.name, b->name);
        shown.source = Shown(type.source, b->source);
    }
    return shown;
}

RoomType RoomTypeStored(const RoomType& shown)
{
    RoomType stored = shown;
    if (const BuiltInRoomType* b = BuiltIn(shown.key)) {
        stored.name = Stored(shown.name, b->name);
        stored.source = Stored(shown.source, b->source);
    }
    return stored;
}

QVector<RoomType> DefaultRoomTypes()
{
    QVector<RoomType> types;
    for (const BuiltInRoomType& b : kBuiltInRoomTypes)
        types.push_back({QString::fromLatin1(b.key), QString::fromUtf8(b.name), b.lux, QString::fromUtf8(b.source)});
    return types;
}

QJsonArray RoomTypesToJson(const QVector<RoomType>& types)
{
    QJsonArray a;
    for (const RoomType& t : types) {
        a.append(QJsonObject{{QStringLiteral("key"), t.key},
                             {QStringLiteral("name"), t.name},
                             {QStringLiteral("lux"), t.lux},
                             {QStringLiteral("source"), t.source}});
    }
    return a;
}

QVector<RoomType> RoomTypesFromJson(const QJsonArray& array)
{
    QVector<RoomType> out;
    for (const QJsonValue& v : array) {
        if (out.size() >= kMaxRoomTypes)
            break;
        const QJsonObject o = v.toObject();
        RoomType t{o.value(QLatin1String("key")).toString(), o.value(QLatin1String("name")).toString(),
                   o.value(QLatin1String("lux")).toDouble(), o.value(QLatin1String("source")).toString()};
        if (t.key.isEmpty() || !(t.lux > 0) || !std::isfinite(t.lux))
            continue;
        if (t.name.isEmpty())
            t.name = t.key;
        out.push_back(t);
    }
    return out;
}

std::optional<RoomType> FindRoomType(const QVector<RoomType>& types, const QString& key)
{
    for (const RoomType& t : types) {
        if (t.key == key)
            return t;
    }
    return std::nullopt;
}

QString FixtureDataProblem(const FixtureData& f)
{
    const double values[] = {f.fluxLm, f.powerW, f.cctK, f.mountingHeightM, f.shr};
    for (double v : values) {
        if (!std::isfinite(v) || v < 0)
            return QCoreApplication::translate("LightingTables", "光束、消費電力、色温度、取付高さ、SHR は 0 以上の数にしてください");
    }
    if (GivesLight(f) && !(f.fluxLm > 0))
        return QCoreApplication::translate("LightingTables", "照明器具の光束は 0 より大きくしてください");
    const UfTable& t = f.uf;
    for (qsizetype i = 0; i < t.ri.size(); ++i) {
        if (!(t.ri[i] > 0) || (i > 0 && !(t.ri[i] > t.ri[i - 1])))
            return QCoreApplication::translate("LightingTables", "照明率表の室指数は 0 より大きく、小さい順に並べてください");
    }
    for (const UfSet& set : t.sets) {
        if (set.uf.size() != t.ri.size())
            return QCoreApplication::translate("LightingTables", "照明率表の各列には室指数と同じ数の値が必要です");
        for (double uf : set.uf) {
            if (!(uf > 0 && uf <= 1))
                return QCoreApplication::translate("LightingTables", "照明率は 0 より大きく 1 以下にしてください");
        }
        for (double r : set.reflectances) {
            if (!(r >= 0 && r < 1))
                return QCoreApplication::translate("LightingTables", "反射率は 0 以上 1 未満にしてください");
        }
    }
    return {};
}

QString RoomDataProblem(const RoomData& r)
{
    if (!std::isfinite(r.targetLux) || r.targetLux < 0)
        return QCoreApplication::translate("LightingTables", "目標照度は 0 以上にしてください");
    if (!std::isfinite(r.ceilingHeightM) || r.ceilingHeightM < 0 || !std::isfinite(r.workPlaneM) ||
        r.workPlaneM < 0)
        return QCoreApplication::translate("LightingTables", "高さは 0 以上にしてください");
    if (r.ceilingHeightM > 0 && r.workPlaneM >= r.ceilingHeightM)
        return QCoreApplication::translate("LightingTables", "作業面は天井より低くしてください");
    for (double v : r.reflectances) {
        if (!(v >= 0 && v < 1))
            return QCoreApplication::translate("LightingTables", "反射率は 0 以上 1 未満にしてください");
    }
    if (!(r.mf > 0 && r.mf <= 1))
        return QCoreApplication::translate("LightingTables", "保守率は 0 より大きく 1 以下にしてください");
    return {};
}

RoomData DefaultRoom()
{
    RoomData r;
    r.ceilingHeightM = 2.7;
    return r;
}

} // namespace halvo
