// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/plan_import.h"

#include "drawing/pdf_pages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

const QColor kPlanInk(0x40, 0x40, 0x40);

QString PdfErrorMessage(CPdfPages::LoadError error)
{
    switch (error) {
    case CPdfPages::LoadError::Protected:
        return QCoreApplication::translate("PlanImport", "パスワードで保護された PDF ファイルは読み込めません。");
    case CPdfPages::LoadError::NotFound:
        return QCoreApplication::translate("PlanImport", "PDF ファイルを開けません。");
    default:
        return QCoreApplication::translate("PlanImport", "PDF ファイルが壊れています。");
    }
}

// Opens a PDF document after the size check; the message on failure (doc
// stays null when the PDF module is missing).
QString OpenPdf(std::unique_ptr<CPdfPages>& doc, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QCoreApplication::translate("PlanImport", "PDF ファイルを開けません。");
    if (info.size() > kPdfMaxFileBytes)
        return QCoreApplication::translate("PlanImport", "PDF ファイルが大きすぎます (%1 MB まで)。").arg(kPdfMaxFileBytes / (1024 * 1024));
    QString missing;
    doc = NewPdfPages(&missing);
    if (!doc)
        return QCoreApplication::translate("PlanImport", "PDF を読む部品が見つかりません: %1").arg(missing);
    const CPdfPages::LoadError error = doc->Load(path);
    if (error != CPdfPages::LoadError::None)
        return PdfErrorMessage(error);
    if (doc->PageCount() <= 0)
        return QCoreApplication::translate("PlanImport", "PDF ファイルにページがありません。");
    return {};
}

QString PageSizeMessage(QSizeF size)
{
    if (!(size.width() > 0 && size.height() > 0) || size.width() > kPdfMaxPagePoints ||
        size.height() > kPdfMaxPagePoints)
        return QCoreApplication::translate("PlanImport", "PDF のページの大きさが正しくありません。");
    return {};
}

// A rendered page over white (pages may leave their background transparent).
QImage RenderOnWhite(CPdfPages& doc, int page, QSize size)
{
    QImage rendered = doc.Render(page, size);
    if (rendered.isNull())
        return {};
    QImage out(rendered.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, rendered);
    return out;
}

} // namespace

int FitPixelsPerMetre(double widthMetres, double heightMetres, QSize maxSize, int margin)
{
    const double w = std::max(0.0, widthMetres);
    const double h = std::max(0.0, heightMetres);
    double fit = kPlanMaxPixelsPerMetre;
    if (w > 0)
        fit = std::min(fit, (maxSize.width() - 2 * margin - 1) / w);
    if (h > 0)
        fit = std::min(fit, (maxSize.height() - 2 * margin - 1) / h);
    if (!(fit >= 1))
        return 0;
    return int(std::floor(fit));
}

PlanImage RasterizeDxf(const DxfDrawing& drawing, const std::vector<bool>& shown, DxfUnits units,
                       const ImportProgress& progress)
{
    PlanImage out;
    const double mpu = MetresPerUnit(units);
    if (mpu <= 0) {
        out.message = QCoreApplication::translate("PlanImport", "図面の単位がわかりません。単位 (mm, cm, m, inch, feet) を選んでください。");
        return out;
    }
    // Nothing on the shown layers, or a single point, has no size to fit.
    const QRectF e = drawing.Extents(shown);
    const double widthM = e.width() * mpu;
    const double heightM = e.height() * mpu;
    if (!(widthM > 0 || heightM > 0)) {
        out.message = QCoreApplication::translate("PlanImport", "選んだ画層に描画できる図形がありません。");
        return out;
    }
    const int ppm = FitPixelsPerMetre(widthM, heightM);
    if (ppm <= 0) {
        out.message = QCoreApplication::translate("PlanImport", "図面が大きすぎます (%1 m × %2 m)。幅 %3 m、高さ %4 m までの図面にしてください。")
                          .arg(widthM, 0, 'g', 4)
                          .arg(heightM, 0, 'g', 4)
                          .arg(kPlanMaxSize.width() - 2 * kPlanMarginPixels - 1)
                          .arg(kPlanMaxSize.height() - 2 * kPlanMarginPixels - 1);
        return out;
    }
    const double k = mpu * ppm; // pixels per drawing unit
    // (A thousandth of a pixel over is the drawing's rounding, not its size.)
    const int width = int(std::ceil(widthM * ppm - 1e-3)) + 2 * kPlanMarginPixels + 1;
    const int height = int(std::ceil(heightM * ppm - 1e-3)) + 2 * kPlanMarginPixels + 1;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        out.message = QCoreApplication::translate("PlanImport", "背景イメージを作成できません。");
        return out;
    }
    image.fill(Qt::white);
    // A drawing point maps to a pixel centre: x right, y down.
    const double x0 = e.left(), y1 = e.bottom();
    auto map = [&](const QPointF& p) {
        return QPointF(kPlanMarginPixels + 0.5 + (p.x() - x0) * k, kPlanMarginPixels + 0.5 + (y1 - p.y()) * k);
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kPlanInk, 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPolygonF poly;
    const size_t total = drawing.paths.size() + drawing.texts.size();
    size_t done = 0;
    for (const DxfPath& path : drawing.paths) {
        if ((++done & 0x1FFF) == 0 && progress && !progress(double(done) / double(total))) {
            out.message = QCoreApplication::translate("PlanImport", "読み込みを中止しました。");
            return out;
        }
        const std::span<const QPointF> points = drawing.Points(path);
        if (!DxfDrawing::Shown(shown, path.layer, path.insertLayer) || points.empty())
            continue;
        poly.resize(qsizetype(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            poly[qsizetype(i)] = map(points[i]);
        if (path.closed)
            painter.drawPolygon(poly);
        else
            painter.drawPolyline(poly);
    }
    // Texts: the height is the capital height; smaller than 3 pixels or
    // larger than the image, they are left out.
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    for (const DxfText& t : drawing.texts) {
        if (!DxfDrawing::Shown(shown, t.layer, t.insertLayer))
            continue;
        const double px = t.height * k;
        if (!(px >= 3) || px > height)
            continue;
        font.setPixelSize(std::max(1, int(std::lround(px / 0.72))));
        painter.setFont(font);
        const QFontMetricsF fm(font);
        const double w = fm.horizontalAdvance(t.text);
        double dx = 0, dy = 0;
        if (t.hAlign == 1 || t.hAlign >= 3)
            dx = -w / 2;
        else if (t.hAlign == 2)
            dx = -w;
        if (t.vAlign == 1)
            dy = -fm.descent();
        else if (t.vAlign == 2)
            dy = px / 2;
        else if (t.vAlign == 3)
            dy = px;
        painter.save();
        painter.translate(map(t.position));
        painter.rotate(-t.angle);
        painter.drawText(QPointF(dx, dy), t.text);
        painter.restore();
    }
    painter.end();
    out.image = std::move(image);
    out.unitsPerMetre = ppm;
    return out;
}

PdfInfo InspectPdf(const QString& path)
{
    PdfInfo info;
    std::unique_ptr<CPdfPages> doc;
    info.message = OpenPdf(doc, path);
    if (!info.ok())
        return info;
    info.pageCount = doc->PageCount();
    for (int i = 0; i < info.pageCount; ++i)
        info.pageSizes.push_back(doc->PagePointSize(i));
    return info;
}

QImage PdfThumbnail(const QString& path, int page, QSize box)
{
    std::unique_ptr<CPdfPages> doc;
    if (!OpenPdf(doc, path).isEmpty() || page < 0 || page >= doc->PageCount())
        return {};
    const QSizeF pts = doc->PagePointSize(page);
    if (!PageSizeMessage(pts).isEmpty())
        return {};
    const QSize size = pts.scaled(QSizeF(box), Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
    return RenderOnWhite(*doc, page, size);
}

double PdfPixelsPerMetre(double dpi, int paperScale)
{
    return dpi / 25.4 * 1000.0 / paperScale;
}

PlanImage RenderPdfPage(const QString& path, int page, int paperScale)
{
    PlanImage out;
    std::unique_ptr<CPdfPages> doc;
    out.message = OpenPdf(doc, path);
    if (!out.ok())
        return out;
    if (page < 0 || page >= doc->PageCount()) {
        out.message = QCoreApplication::translate("PlanImport", "PDF にページ %1 はありません (%2 ページまで)。").arg(page + 1).arg(doc->PageCount());
        return out;
    }
    const QSizeF pts = doc->PagePointSize(page);
    out.message = PageSizeMessage(pts);
    if (!out.ok())
        return out;
    const double inchesW = pts.width() / 72.0, inchesH = pts.height() / 72.0;
    double dpi = std::min(kPlanMaxSize.width() / inchesW, kPlanMaxSize.height() / inchesH);
    if (paperScale > 0) {
        // The page's width in metres of the plan, and the whole number of
        // pixels per metre that fits; the resolution follows from it.
        const double metresPerInch = 0.0254 * paperScale;
        const int ppm = int(std::floor(dpi / metresPerInch));
        if (ppm < 1) {
            out.message = QCoreApplication::translate("PlanImport", "縮尺 1:%1 ではページが大きすぎます。").arg(paperScale);
            return out;
        }
        dpi = ppm * metresPerInch;
        out.unitsPerMetre = ppm;
    }
    const QSize size(std::clamp(int(std::floor(inchesW * dpi + 1e-6)), 1, kPlanMaxSize.width()),
                     std::clamp(int(std::floor(inchesH * dpi + 1e-6)), 1, kPlanMaxSize.height()));
    out.image = RenderOnWhite(*doc, page, size);
    if (out.image.isNull()) {
        out.unitsPerMetre = 0;
        out.message = QCoreApplication::translate("PlanImport", "PDF のページを描画できません。");
    }
    return out;
}

PlanKind PlanKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return PlanKind::Pdf;
    if (suffix == u"dxf")
        return PlanKind::Dxf;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PlanKind::Image;
    const QByteArray head = file.read(4096);
    if (head.startsWith("%PDF-"))
        return PlanKind::Pdf;
    if (LooksLikeDxf(head))
        return PlanKind::Dxf;
    return PlanKind::Image;
}

} // namespace halvo
