#include "shell/lighting_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace halvo {

namespace {

const QString kFixturesKey = QStringLiteral("LightingDesign/FixtureDefaults");
const QString kRoomTypesKey = QStringLiteral("LightingDesign/RoomTypes");

QByteArray Stored(const QSettings& settings, const QString& key)
{
    const QByteArray bytes = settings.value(key).toString().toUtf8();
    return bytes.size() > kMaxLightingSetting ? QByteArray() : bytes;
}

} // namespace

DesignData FixtureDefaults(const QSettings& settings)
{
    const QByteArray stored = Stored(settings, kFixturesKey);
    if (stored.isEmpty())
        return {};
    // Checked as a design-data file holding only fixtures.
    const DesignDataParse parsed = ParseDesignData(
        QByteArray(R"({"format":"halvo-design-data","version":1,"fixtures":)") + stored + '}');
    if (!parsed.error.isEmpty())
        return {};
    DesignData out;
    for (int type = 0; type < 16; ++type) {
        if (const std::optional<FixtureData> f = parsed.data.fixture(type))
            out.setFixture(type, *f);
    }
    return out;
}

void SaveFixtureDefaults(QSettings& settings, const DesignData& fixtures)
{
    const QJsonObject all = fixtures.json().value(QLatin1String("fixtures")).toObject();
    settings.setValue(kFixturesKey, QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

QVector<RoomType> RoomTypeTable(const QSettings& settings)
{
    const QByteArray stored = Stored(settings, kRoomTypesKey);
    const QJsonDocument doc = QJsonDocument::fromJson(stored);
    const QVector<RoomType> types = doc.isArray() ? RoomTypesFromJson(doc.array()) : QVector<RoomType>();
    return types.isEmpty() ? DefaultRoomTypes() : types;
}

void SaveRoomTypeTable(QSettings& settings, const QVector<RoomType>& types)
{
    settings.setValue(kRoomTypesKey,
                      QString::fromUtf8(QJsonDocument(RoomTypesToJson(types)).toJson(QJsonDocument::Compact)));
}

} // namespace halvo
