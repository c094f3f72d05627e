// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dialogs/new_layout.h"

#include "drawing/image_decode.h"
#include "drawing/plan_import.h"
#include "model/file_io.h"
#include "model/layout_store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace halvo {

namespace {

// Preset sides in centimetres, turned into layout units as 2 × (cm ÷ 5).
constexpr int Units(int centimetres)
{
    return 2 * (centimetres / 5);
}

struct Preset {
    const char16_t* text;
    int widthCm;
    int heightCm;
};

constexpr Preset kPresets[] = {
    {u"[01] Layout 20M X 20M", 2000, 2000},
    {u"[02] Layout 20M X 10M", 2000, 1000},
    {u"[03] Layout 20M X 5M", 2000, 500},
    {u"[04] Layout 15M X 15M", 1500, 1500},
    {u"[05] Layout 15M X 7.5M", 1500, 750},
    {u"[06] Layout 15M X 3.25M", 1500, 325},
    {u"[07] Layout 10M X 10M", 1000, 1000},
    {u"[08] Layout 10M X 5M", 1000, 500},
    {u"[09] Layout 10M X 2.5M", 1000, 250},
    {u"[10] Layout 5M  X 5M", 500, 500},
};

} // namespace

QStringList LayoutSizeEntries()
{
    QStringList entries;
    for (const Preset& p : kPresets)
        entries << QString::fromUtf16(p.text);
    entries.prepend(QCoreApplication::translate("NewLayout", "直接入力"));
    return entries;
}

QSize LayoutPresetSize(int index, double width, double height)
{
    if (index == 0)
        return QSize(static_cast<int>(std::trunc(width)), static_cast<int>(std::trunc(height)));
    if (index >= 1 && index <= 9) {
        const Preset& p = kPresets[index - 1];
        return QSize(Units(p.widthCm), Units(p.heightCm));
    }
    return QSize(kLayoutMinSide, kLayoutMinSide);
}

QSize FitImageSize(QSize image)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= kLayoutMaxWidth && h <= kLayoutMaxHeight)
        return image;
    const double u = static_cast<double>(h) / kLayoutMaxHeight;
    const double v = static_cast<double>(w) / kLayoutMaxWidth;
    if (u <= v)
        return QSize(kLayoutMaxWidth, static_cast<int>(std::trunc(h / v)));
    return QSize(static_cast<int>(std::trunc(w / u)), kLayoutMaxHeight);
}

QString NewLayoutMessage(const NewLayoutPlan& plan)
{
    if (plan.error == NewLayoutError::BadPlan)
        return plan.detail;
    QString text = NewLayoutMessage(plan.error, plan.layoutName, plan.imageCopyPath);
    if (plan.error == NewLayoutError::CopyFailed && !plan.detail.isEmpty())
        text += u'\n' + plan.detail;
    return text;
}

QString NewLayoutMessage(NewLayoutError error, const QString& layoutName, const QString& copyPath)
{
    switch (error) {
    case NewLayoutError::None:
        return {};
    case NewLayoutError::BadName:
        return QCoreApplication::translate("NewLayout", "有効なlayoutの名前を入力して下さい.");
    case NewLayoutError::NameInUse:
        return QCoreApplication::translate("NewLayout", "[%1]の名前も持つlayoutが既に使用中です.").arg(layoutName);
    case NewLayoutError::NoImagePath:
        return QCoreApplication::translate("NewLayout", "イメージファイルを選んでください.");
    case NewLayoutError::ImageMissing:
        return QCoreApplication::translate("NewLayout", "イメージファイルを探すことが出来ません.");
    case NewLayoutError::BadImage:
        return QCoreApplication::translate("NewLayout", "有効なイメージファイルではありません");
    case NewLayoutError::CopyFailed:
        return QCoreApplication::translate("NewLayout", "背景ファイル[%1]を保存できません.").arg(copyPath);
    case NewLayoutError::CannotCreate:
        return QCoreApplication::translate("NewLayout", "新しいレイアウトファイルを作成できません");
    case NewLayoutError::BadPlan:
        return QCoreApplication::translate("NewLayout", "図面を読み込めません。");
    }
    return {};
}

bool IsValidLayoutNumber(const QString& number)
{
    // Two digits: an empty position ('?') would put a '?' into the file name.
    if (number.size() < 2 || number.startsWith(u'?'))
        return false;
    if (!number[0].isDigit() || !number[1].isDigit() || number[0].unicode() > u'9' ||
        number[1].unicode() > u'9')
        return false;
    const int n = (number[0].unicode() - u'0') * 10 + (number[1].unicode() - u'0');
    return n >= 0 && n <= 31;
}

QImage DecodeBackgroundImage(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Decoded straight to the size it is fitted to, so that the memory
    // checked against the limit is what the fitted picture takes.
    QImage image = DecodeImage(reader, qint64(kNewLayoutImageLimitMB) << 20, FitImageSize);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    return image;
}

bool WritePngAtomically(const QImage& image, const QString& path, QString* error)
{
    QByteArray png;
    QBuffer buffer(&png);
    QImageWriter writer(&buffer, "png");
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image)) {
        if (error)
            *error = QCoreApplication::translate("NewLayout", "PNG イメージを作成できません。");
        return false;
    }
    const FileResult written = WriteFileAtomically(path, png);
    if (!written && error)
        *error = written.reason;
    return written.ok();
}

PlanImage PreparePlanImage(const QString& path, const PlanOptions& options)
{
    if (PlanKindOf(path) == PlanKind::Pdf)
        return RenderPdfPage(path, options.page, options.paperScale);
    std::shared_ptr<const DxfDrawing> drawing = options.dxf;
    if (!drawing) {
        auto read = std::make_shared<DxfDrawing>();
        const DxfResult result = ReadDxfFile(path, *read, options.progress);
        if (!result.ok()) {
            PlanImage failed;
            failed.message = result.message;
            return failed;
        }
        drawing = std::move(read);
    }
    const DxfUnits units = options.units != DxfUnits::Unknown ? options.units : drawing->units;
    const std::vector<bool> shown = options.layers.empty() ? drawing->LayersOn() : options.layers;
    return RasterizeDxf(*drawing, shown, units, options.progress);
}

NewLayoutPlan PrepareNewLayout(const NewLayoutRequest& r)
{
    NewLayoutPlan plan;
    auto refuse = [&plan](NewLayoutError e) {
        plan.error = e;
        return plan;
    };
    if (!IsValidLayoutNumber(r.number) || !IsUsableLayoutName(r.name))
        return refuse(NewLayoutError::BadName);
    plan.layoutName = r.name + u'_' + r.number.left(2);
    // Without a base folder the layout folder would be "/Layout".
    if (r.baseFolder.isEmpty())
        return refuse(NewLayoutError::CannotCreate);
    plan.filePath = LayoutFilePath(r.baseFolder, plan.layoutName);
    plan.imageCopyPath = BackgroundCopyPath(r.baseFolder, plan.layoutName);
    if (QFileInfo::exists(plan.filePath))
        return refuse(NewLayoutError::NameInUse);

    QImage copy;
    if (!r.useImage) {
        const QSize size = LayoutPresetSize(r.sizeIndex, r.width, r.height);
        copy = QImage(size, QImage::Format_RGB32);
        if (copy.isNull())
            return refuse(NewLayoutError::CopyFailed);
        copy.fill(Qt::white);
    } else {
        if (r.imagePath.isEmpty())
            return refuse(NewLayoutError::NoImagePath);
        if (!QFileInfo(r.imagePath).isFile())
            return refuse(NewLayoutError::ImageMissing);
        if (PlanKindOf(r.imagePath) != PlanKind::Image) {
            PlanImage prepared = PreparePlanImage(r.imagePath, r.plan);
            if (!prepared.ok()) {
                plan.detail = prepared.message;
                return refuse(NewLayoutError::BadPlan);
            }
            copy = std::move(prepared.image);
            plan.unitsPerMetre = prepared.unitsPerMetre;
        } else {
            copy = DecodeBackgroundImage(r.imagePath);
            if (copy.isNull())
                return refuse(NewLayoutError::BadImage);
            const QSize fitted = FitImageSize(copy.size());
            if (fitted != copy.size())
                copy = copy.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (!WritePngAtomically(copy, plan.imageCopyPath, &plan.detail))
        return refuse(NewLayoutError::CopyFailed);
    plan.extent = {0, 0, copy.width(), copy.height()};
    return plan;
}

bool CreateEmptyLayoutFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace halvo
