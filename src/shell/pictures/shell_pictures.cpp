// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pictures/shell_pictures.h"

#include <QResource>

#include <algorithm>
#include <cstring>

namespace halvo {

namespace {

constexpr ShellPicture kPictures[] = {
    {"ribbon_small", 16, 16, true},
    {"ribbon_large", 32, 32, true},
    {"ribbon_panel", 16, 16, true},
    {"statusbar", 15, 15, true},
    {"app_button", 45, 45, false},
    {"check", 11, 11, false},
    {"check_disabled", 11, 11, false},
    {"area_root", 16, 16, false},
    {"area_entry", 16, 16, false},
    {"area_edit", 16, 16, false},
    {"area_delete", 16, 16, false},
};

constexpr char kMagic[4] = {'H', 'P', 'I', 'C'};
constexpr int kMaxSide = 1 << 14;

} // namespace

std::span<const ShellPicture> ShellPictures()
{
    return kPictures;
}

const ShellPicture* FindShellPicture(QStringView name)
{
    for (const ShellPicture& p : kPictures) {
        if (name == QLatin1StringView(p.name))
            return &p;
    }
    return nullptr;
}

namespace {

constexpr qsizetype kNameSize = 24;
constexpr qsizetype kRecordHeader = kNameSize + 12;

void Append32(QByteArray& out, quint32 v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

quint32 Read32(const char* p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

QByteArray EncodePictureBundle(const std::vector<BakedPicture>& pictures)
{
    QByteArray out;
    out.append(kMagic, sizeof kMagic);
    Append32(out, 1);
    Append32(out, quint32(pictures.size()));
    for (const BakedPicture& p : pictures) {
        const QImage image = p.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QByteArray name = p.name.toLatin1().left(kNameSize - 1);
        name.resize(kNameSize, '\0');
        out.append(name);
        Append32(out, quint32(p.ratioPercent));
        Append32(out, quint32(image.width()));
        Append32(out, quint32(image.height()));
        for (int y = 0; y < image.height(); ++y)
            out.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    }
    return out;
}

std::optional<QImage> FindInPictureBundle(QByteArrayView bundle, QLatin1StringView name, int ratioPercent)
{
    const char* p = bundle.data();
    qsizetype left = bundle.size();
    if (left < 12 || std::memcmp(p, kMagic, sizeof kMagic) != 0 || Read32(p + 4) != 1)
        return std::nullopt;
    quint32 count = Read32(p + 8);
    p += 12;
    left -= 12;
    for (; count > 0; --count) {
        if (left < kRecordHeader)
            return std::nullopt;
        const quint32 w = Read32(p + kNameSize + 4), h = Read32(p + kNameSize + 8);
        if (w > kMaxSide || h > kMaxSide)
            return std::nullopt;
        const qsizetype pixels = qsizetype(w) * h * 4;
        if (left - kRecordHeader < pixels)
            return std::nullopt;
        const QLatin1StringView recordName(p, qsizetype(strnlen(p, kNameSize)));
        if (recordName == name && int(Read32(p + kNameSize)) == ratioPercent) {
            if (w == 0 || h == 0)
                return std::nullopt;
            QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
            if (image.isNull())
                return std::nullopt;
            const char* row = p + kRecordHeader;
            for (int y = 0; y < int(h); ++y, row += w * 4)
                std::memcpy(image.scanLine(y), row, size_t(w) * 4);
            return image;
        }
        p += kRecordHeader + pixels;
        left -= kRecordHeader + pixels;
    }
    return std::nullopt;
}

std::optional<QImage> BakedShellPicture(const ShellPicture& picture, qreal devicePixelRatio)
{
    if (std::find(std::begin(kBakedPictureRatios), std::end(kBakedPictureRatios), devicePixelRatio) ==
        std::end(kBakedPictureRatios))
        return std::nullopt;
    static const QResource resource(QString::fromLatin1(kPictureBundlePath));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return std::nullopt;
    std::optional<QImage> image =
        FindInPictureBundle(QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()),
                            QLatin1StringView(picture.name), qRound(devicePixelRatio * 100));
    if (image)
        image->setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace halvo
