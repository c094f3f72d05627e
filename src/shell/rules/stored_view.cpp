#include "shell/rules/stored_view.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace halvo {

namespace {

const QString kGroup = QStringLiteral("LayoutViews");
constexpr int64_t kMaxCoordinate = int64_t(1) << 24;

} // namespace

QString StoredViewKey(const QString& layoutPath)
{
    const QByteArray path = QFileInfo(layoutPath).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(20));
}

QString StoredViewText(const StoredView& v)
{
    return QStringLiteral("%1,%2,%3,%4").arg(v.zoom).arg(v.topLeft.x).arg(v.topLeft.y).arg(v.seconds);
}

std::optional<StoredView> ParseStoredView(const QString& text)
{
    if (text.size() > 100)
        return std::nullopt;
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    bool ok[4] = {};
    StoredView v;
    v.zoom = parts[0].toDouble(&ok[0]);
    const qlonglong x = parts[1].toLongLong(&ok[1]);
    const qlonglong y = parts[2].toLongLong(&ok[2]);
    v.seconds = parts[3].toLongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !std::isfinite(v.zoom) || v.zoom < 10 || v.zoom > 400 ||
        std::llabs(x) > kMaxCoordinate || std::llabs(y) > kMaxCoordinate)
        return std::nullopt;
    v.topLeft = {int32_t(x), int32_t(y)};
    return v;
}

std::optional<StoredView> LoadStoredView(QSettings& settings, const QString& layoutPath)
{
    const QVariant value = settings.value(kGroup + u'/' + StoredViewKey(layoutPath));
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return ParseStoredView(value.toString());
}

void StoreView(QSettings& settings, const QString& layoutPath, StoredView view)
{
    if (view.seconds == 0)
        view.seconds = QDateTime::currentSecsSinceEpoch();
    settings.beginGroup(kGroup);
    settings.setValue(StoredViewKey(layoutPath), StoredViewText(view));
    const QStringList keys = settings.childKeys();
    if (keys.size() > kMaxStoredViews) {
        std::vector<std::pair<int64_t, QString>> byAge;
        for (const QString& key : keys) {
            const std::optional<StoredView> v = ParseStoredView(settings.value(key).toString());
            byAge.push_back({v ? v->seconds : 0, key});
        }
        std::sort(byAge.begin(), byAge.end());
        for (std::size_t i = 0; i + kMaxStoredViews < byAge.size(); ++i)
            settings.remove(byAge[i].second);
    }
    settings.endGroup();
}

} // namespace halvo
