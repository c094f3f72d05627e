#include "fixture_photometry.h"

#include "file_io.h"

#include <QDir>
#include <QFileInfo>

namespace halvo {

namespace {

QString LayoutFolder(const QString& layoutPath) { return QFileInfo(layoutPath).absolutePath(); }

QString Stem(const QString& layoutPath)
{
    QString stem = QFileInfo(layoutPath).fileName();
    if (stem.endsWith(QStringLiteral(".hed"), Qt::CaseInsensitive))
        stem.chop(4);
    return stem;
}

bool StaysInside(const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(u'/') || relative.startsWith(u'\\'))
        return false;
    const QStringList parts = QString(relative).replace(u'\\', u'/').split(u'/');
    return !parts.contains(QStringLiteral(".."));
}

} // namespace

QString PhotometryFolder(const QString& layoutPath)
{
    return LayoutFolder(layoutPath) + u'/' + Stem(layoutPath) + QStringLiteral(".photometry");
}

AttachResult AttachPhotometry(const QString& layoutPath, int type, const QString& sourceFile, DesignData& data)
{
    AttachResult out;
    if (type < 0 || type >= kSymbolTypeCount) {
        out.error = QStringLiteral("シンボルのタイプ %1 はありません。").arg(type);
        return out;
    }
    QByteArray bytes;
    if (QFileInfo(sourceFile).size() > kMaxPhotometryFileBytes) {
        out.error = QStringLiteral("配光ファイルが大きすぎます (上限 %1 MiB)。").arg(kMaxPhotometryFileBytes / (1024 * 1024));
        return out;
    }
    if (const FileResult r = ReadRegularFile(sourceFile, bytes); !r) {
        out.error = QStringLiteral("配光ファイル %1 を読み込めませんでした。%2").arg(QDir::toNativeSeparators(sourceFile), r.reason);
        return out;
    }
    const PhotometryLoad load = ParsePhotometry(bytes);
    if (!load.ok()) {
        out.error = load.error;
        return out;
    }
    out.warnings = load.data->warnings;
    const QString folder = PhotometryFolder(layoutPath);
    if (!QDir().mkpath(folder)) {
        out.error = QStringLiteral("フォルダー %1 を作れませんでした。").arg(QDir::toNativeSeparators(folder));
        return out;
    }
    const QString name = QStringLiteral("type%1.%2")
                             .arg(type)
                             .arg(load.data->format == PhotometricData::Format::Ies ? QStringLiteral("ies") : QStringLiteral("ldt"));
    if (const FileResult r = WriteFileAtomically(folder + u'/' + name, bytes); !r) {
        out.error = r.message;
        return out;
    }
    out.relativePath = Stem(layoutPath) + QStringLiteral(".photometry/") + name;
    FixtureData fixture = data.fixture(type).value_or(FixtureData{});
    fixture.photometry = out.relativePath;
    data.setFixture(type, fixture);
    return out;
}

AttachedPhotometry LoadAttachedPhotometry(const QString& layoutPath, const DesignData& data)
{
    AttachedPhotometry out;
    for (int type = 0; type < kSymbolTypeCount; ++type) {
        const std::optional<FixtureData> fixture = data.fixture(type);
        if (!fixture || fixture->photometry.isEmpty())
            continue;
        const QString label = QStringLiteral("タイプ %1").arg(type);
        if (!StaysInside(fixture->photometry)) {
            out.messages << QStringLiteral("%1: 配光ファイルの場所 %2 はレイアウトのフォルダーの外なので読みません。").arg(label, fixture->photometry);
            continue;
        }
        PhotometryLoad load = LoadPhotometryFile(LayoutFolder(layoutPath) + u'/' + fixture->photometry);
        if (!load.ok()) {
            out.messages << QStringLiteral("%1: %2").arg(label, load.error);
            continue;
        }
        for (const QString& w : load.data->warnings)
            out.messages << QStringLiteral("%1: %2").arg(label, w);
        out.byType[std::size_t(type)] = std::make_shared<const PhotometricData>(std::move(*load.data));
    }
    return out;
}

} // namespace halvo
