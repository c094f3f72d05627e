// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/new_layout_dlg.h"

#include "controls/filename_edit.h"
#include "drawing/plan_import.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "shell/message_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvo {

namespace {

CSpinEdit* PixelEdit(double value, double maximum, const QString& name, QWidget* parent)
{
    auto* spin = new CSpinEdit(parent);
    spin->Setup(1, QStringLiteral(" Pixel"), 0, true, 0, kLayoutMinSide, maximum, 1);
    spin->SetValue(value);
    spin->setAccessibleName(name);
    spin->setMinimumSize(110, 27);
    return spin;
}

// The browse button's picture: an open folder.
QIcon FolderIcon()
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath back;
    back.moveTo(2, 5);
    back.lineTo(7, 5);
    back.lineTo(9, 7);
    back.lineTo(16, 7);
    back.lineTo(16, 16);
    back.lineTo(2, 16);
    back.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(230, 180, 60));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(4, 10);
    front.lineTo(19, 10);
    front.lineTo(16, 16);
    front.lineTo(2, 16);
    front.closeSubpath();
    p.setBrush(QColor(250, 215, 110));
    p.drawPath(front);
    return QIcon(pm);
}

// Units of the list "単位", in list order after "単位を選んでください".
constexpr DxfUnits kUnitsList[] = {DxfUnits::Millimetre, DxfUnits::Centimetre, DxfUnits::Metre, DxfUnits::Inch,
                                   DxfUnits::Foot};

// A progress bar for reading and drawing a plan; the callback keeps the
// window alive and answers the cancel button.
class PlanProgress {
public:
    explicit PlanProgress(QWidget* parent)
        : m_dialog(QCoreApplication::translate("NewLayoutDlg", "図面を読み込んでいます…"), QCoreApplication::translate("NewLayoutDlg", "キャンセル"), 0, 1000, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Halvo Editor"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoReset(false);
        m_dialog.setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "図面の読み込み"));
    }
    ImportProgress callback()
    {
        return [this](double done) {
            m_dialog.setValue(int(done * 1000));
            QCoreApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

CNewLayoutDlg::CNewLayoutDlg(const QString& baseFolder, Create create, QWidget* parent)
    : CHeaderDialog(QCoreApplication::translate("NewLayoutDlg", "新規レイアウト"), parent),
      m_baseFolder(baseFolder),
      m_create(std::move(create))
{
    setObjectName(QStringLiteral("CNewLayoutDlg"));
    auto* box = new QVBoxLayout(body());
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(8);

    // "レイアウト名": name "_" number <00-31>.
    CSxGroupBox* nameGroup = CSxGroupBox::DialogGroup(QCoreApplication::translate("NewLayoutDlg", "レイアウト名"), body());
    auto* nameBox = new QHBoxLayout(nameGroup);
    m_name = new QLineEdit(nameGroup);
    m_name->setMaxLength(64);
    m_name->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "レイアウト名"));
    m_name->setMinimumWidth(220);
    auto* underscore = new QLabel(QStringLiteral("_"), nameGroup);
    m_number = new QLineEdit(nameGroup);
    m_number->setInputMask(QStringLiteral("99;?"));
    m_number->setText(QStringLiteral("00"));
    m_number->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "レイアウト名 <00-31>"));
    m_number->setFixedWidth(m_number->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    auto* range = new QLabel(QStringLiteral("<00-31>"), nameGroup);
    nameBox->addWidget(m_name, 1);
    nameBox->addWidget(underscore);
    nameBox->addWidget(m_number);
    nameBox->addWidget(range);
    box->addWidget(nameGroup);

    // "背景": no image with a size, or an image file.
    CSxGroupBox* backGroup = CSxGroupBox::DialogGroup(QCoreApplication::translate("NewLayoutDlg", "背景"), body());
    auto* backBox = new QVBoxLayout(backGroup);
    m_noImage = new QRadioButton(QCoreApplication::translate("NewLayoutDlg", "イメージファイルなし"), backGroup);
    backBox->addWidget(m_noImage);

    CSxGroupBox* sizeGroup = CSxGroupBox::DialogGroup(QCoreApplication::translate("NewLayoutDlg", "大きさ"), backGroup);
    auto* sizeBox = new QGridLayout(sizeGroup);
    m_sizes = new QComboBox(sizeGroup);
    m_sizes->addItems(LayoutSizeEntries());
    m_sizes->setCurrentIndex(0);
    m_sizes->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "大きさ"));
    m_widthLabel = new QLabel(QCoreApplication::translate("NewLayoutDlg", "幅"), sizeGroup);
    m_width = PixelEdit(1280, kLayoutMaxWidth, QCoreApplication::translate("NewLayoutDlg", "幅"), sizeGroup);
    m_widthLabel->setBuddy(m_width);
    m_heightLabel = new QLabel(QCoreApplication::translate("NewLayoutDlg", "高さ"), sizeGroup);
    m_height = PixelEdit(1024, kLayoutMaxHeight, QCoreApplication::translate("NewLayoutDlg", "高さ"), sizeGroup);
    m_heightLabel->setBuddy(m_height);
    sizeBox->addWidget(m_sizes, 0, 0, 1, 4);
    sizeBox->addWidget(m_widthLabel, 1, 0, Qt::AlignRight);
    sizeBox->addWidget(m_width, 1, 1);
    sizeBox->addWidget(m_heightLabel, 1, 2, Qt::AlignRight);
    sizeBox->addWidget(m_height, 1, 3);
    // The size a preset makes (the fields hold only a size entered directly).
    m_sizeInfo = new QLabel(sizeGroup);
    m_sizeInfo->setObjectName(QStringLiteral("NewLayoutSizeInfo"));
    sizeBox->addWidget(m_sizeInfo, 2, 0, 1, 4);
    sizeBox->setColumnStretch(1, 1);
    sizeBox->setColumnStretch(3, 1);
    auto* sizeIndent = new QHBoxLayout;
    sizeIndent->setContentsMargins(20, 0, 0, 0);
    sizeIndent->addWidget(sizeGroup);
    backBox->addLayout(sizeIndent);

    m_withImage = new QRadioButton(QCoreApplication::translate("NewLayoutDlg", "イメージファイル読み込み"), backGroup);
    backBox->addWidget(m_withImage);
    CSxGroupBox* fileGroup = CSxGroupBox::DialogGroup(QCoreApplication::translate("NewLayoutDlg", "イメージファイル"), backGroup);
    auto* fileBox = new QHBoxLayout(fileGroup);
    m_path = new CFilenameEdit(fileGroup);
    m_path->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "イメージファイル"));
    m_browse = new QToolButton(fileGroup);
    m_browse->setIcon(FolderIcon());
    m_browse->setIconSize(QSize(20, 20));
    m_browse->setToolTip(QCoreApplication::translate("NewLayoutDlg", "イメージファイルを選ぶ"));
    m_browse->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "イメージファイルを選ぶ"));
    m_browse->setFocusPolicy(Qt::StrongFocus);
    fileBox->addWidget(m_path, 1);
    fileBox->addWidget(m_browse);
    // The chosen image's size and the size it is fitted to, before OK.
    m_imageInfo = new QLabel(backGroup);
    m_imageInfo->setObjectName(QStringLiteral("NewLayoutImageInfo"));
    m_imageInfo->setVisible(false);
    auto* fileIndent = new QHBoxLayout;
    fileIndent->setContentsMargins(20, 0, 0, 0);
    fileIndent->addWidget(fileGroup);
    backBox->addLayout(fileIndent);
    auto* infoIndent = new QHBoxLayout;
    infoIndent->setContentsMargins(28, 0, 0, 0);
    infoIndent->addWidget(m_imageInfo);
    backBox->addLayout(infoIndent);
    BuildPlanGroup();
    auto* planIndent = new QHBoxLayout;
    planIndent->setContentsMargins(20, 0, 0, 0);
    planIndent->addWidget(m_planGroup);
    backBox->addLayout(planIndent);
    box->addWidget(backGroup);
    box->addStretch(1);

    m_noImage->setChecked(true);
    connect(m_sizes, &QComboBox::currentIndexChanged, this, &CNewLayoutDlg::ApplyEnableRules);
    connect(m_noImage, &QRadioButton::toggled, this, &CNewLayoutDlg::ApplyEnableRules);
    connect(m_browse, &QToolButton::clicked, this, &CNewLayoutDlg::Browse);
    ApplyEnableRules();
    m_name->setFocus();
    resize(sizeHint().expandedTo(QSize(520, 0)));
}

void CNewLayoutDlg::BuildPlanGroup()
{
    CSxGroupBox* group = CSxGroupBox::DialogGroup(QCoreApplication::translate("NewLayoutDlg", "図面"), body());
    m_planGroup = group;
    auto* planBox = new QVBoxLayout(group);

    // PDF: the page, its picture and the paper scale.
    m_pdfBox = new QWidget(group);
    auto* pdf = new QGridLayout(m_pdfBox);
    pdf->setContentsMargins(0, 0, 0, 0);
    auto* pageLabel = new QLabel(QCoreApplication::translate("NewLayoutDlg", "ページ"), m_pdfBox);
    m_page = new CSpinEdit(m_pdfBox);
    m_page->Setup(0, QString(), 0, false, 1, 1, 1, 1);
    m_page->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "ページ"));
    m_page->setMinimumSize(80, 27);
    pageLabel->setBuddy(m_page);
    m_pageCount = new QLabel(m_pdfBox);
    m_useScale = new QCheckBox(QCoreApplication::translate("NewLayoutDlg", "図面の縮尺 1:"), m_pdfBox);
    m_useScale->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "図面の縮尺"));
    m_paperScale = new CSpinEdit(m_pdfBox);
    m_paperScale->Setup(0, QString(), 0, false, 100, 1, 100000, 10);
    m_paperScale->setMinimumSize(100, 27);
    m_paperScale->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "図面の縮尺 1:N"));
    m_paperScale->setEnabled(false); // without a paper scale the scale tool sets it
    m_thumb = new QLabel(m_pdfBox);
    m_thumb->setFixedSize(164, 164);
    m_thumb->setAlignment(Qt::AlignCenter);
    m_thumb->setFrameShape(QFrame::StyledPanel);
    m_thumb->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "ページの縮図"));
    pdf->addWidget(pageLabel, 0, 0);
    pdf->addWidget(m_page, 0, 1);
    pdf->addWidget(m_pageCount, 0, 2);
    pdf->addWidget(m_useScale, 1, 0, 1, 2);
    pdf->addWidget(m_paperScale, 1, 2);
    pdf->addWidget(m_thumb, 0, 3, 3, 1);
    pdf->setRowStretch(2, 1);
    pdf->setColumnStretch(2, 1);
    planBox->addWidget(m_pdfBox);

    // DXF: the layers to draw and the units.
    m_dxfBox = new QWidget(group);
    auto* dxf = new QGridLayout(m_dxfBox);
    dxf->setContentsMargins(0, 0, 0, 0);
    auto* layersLabel = new QLabel(QCoreApplication::translate("NewLayoutDlg", "画層"), m_dxfBox);
    m_layers = new QListWidget(m_dxfBox);
    m_layers->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "画層"));
    m_layers->setMinimumHeight(110);
    layersLabel->setBuddy(m_layers);
    auto* unitsLabel = new QLabel(QCoreApplication::translate("NewLayoutDlg", "単位"), m_dxfBox);
    m_units = new QComboBox(m_dxfBox);
    m_units->addItems({QCoreApplication::translate("NewLayoutDlg", "単位を選んでください"), QStringLiteral("mm"), QStringLiteral("cm"),
                       QStringLiteral("m"), QStringLiteral("inch"), QStringLiteral("feet")});
    m_units->setAccessibleName(QCoreApplication::translate("NewLayoutDlg", "単位"));
    unitsLabel->setBuddy(m_units);
    dxf->addWidget(layersLabel, 0, 0, Qt::AlignTop);
    dxf->addWidget(m_layers, 0, 1);
    dxf->addWidget(unitsLabel, 1, 0);
    dxf->addWidget(m_units, 1, 1);
    planBox->addWidget(m_dxfBox);

    connect(m_page, &CSpinEdit::valueChanged, this, &CNewLayoutDlg::ShowThumbnail);
    connect(m_useScale, &QCheckBox::toggled, m_paperScale, &QWidget::setEnabled);
    m_planGroup->hide();
}

QString CNewLayoutDlg::ImageFilter()
{
    // Every spelling a camera or a scanner gives: ".jpeg" and capitals too.
    return QCoreApplication::translate("NewLayoutDlg", "Image File (*.bmp *.jpg *.jpeg *.png *.pdf *.dxf *.BMP *.JPG *.JPEG *.PNG *.PDF *.DXF);;"
                                                       "BMP(*.bmp *.BMP);;JPG(*.jpg *.jpeg *.JPG *.JPEG);;PNG(*.png *.PNG);;"
                                                       "PDF(*.pdf *.PDF);;DXF(*.dxf *.DXF);;すべてのファイル (*)");
}

void CNewLayoutDlg::ApplyEnableRules()
{
    const bool image = m_withImage->isChecked();
    const bool direct = !image && m_sizes->currentIndex() == 0;
    m_sizes->setEnabled(!image);
    for (QWidget* w : {static_cast<QWidget*>(m_width), static_cast<QWidget*>(m_height),
                       static_cast<QWidget*>(m_widthLabel), static_cast<QWidget*>(m_heightLabel)})
        w->setEnabled(direct);
    m_browse->setEnabled(image);
    m_path->setEnabled(image);
    m_planGroup->setEnabled(image);
    // Fields that do not give the size show none; the size a preset gives
    // is shown beside the list.
    m_width->SetBlank(!direct);
    m_height->SetBlank(!direct);
    const QSize preset = LayoutPresetSize(m_sizes->currentIndex());
    m_sizeInfo->setText(!image && m_sizes->currentIndex() > 0 ? SizeText(QCoreApplication::translate("NewLayoutDlg", "作成される大きさ"), preset)
                                                              : QString());
    m_sizeInfo->setVisible(!m_sizeInfo->text().isEmpty());
}

QString CNewLayoutDlg::SizeText(const QString& what, QSize size)
{
    return QStringLiteral("%1: %2 × %3 Pixel").arg(what).arg(size.width()).arg(size.height());
}

void CNewLayoutDlg::ShowImageSize(const QString& path)
{
    QImageReader reader(path);
    QSize size = reader.size();
    // A JPEG turned by its orientation is fitted upright.
    if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        size.transpose();
    if (!size.isValid()) {
        m_imageInfo->clear();
        m_imageInfo->setVisible(false);
        return;
    }
    const QSize fitted = FitImageSize(size);
    QString text = SizeText(QCoreApplication::translate("NewLayoutDlg", "画像"), size);
    text += fitted == size ? QCoreApplication::translate("NewLayoutDlg", "  (この大きさのまま)")
                           : QStringLiteral("  →  ") + SizeText(QCoreApplication::translate("NewLayoutDlg", "作成される大きさ"), fitted);
    m_imageInfo->setText(text);
    m_imageInfo->setVisible(true);
}

void CNewLayoutDlg::Browse()
{
    const QString chosen =
        CMessageService::GetOpenFileName(this, m_path->GetPath(), ImageFilter());
    if (!chosen.isEmpty())
        SetImagePath(chosen);
}

void CNewLayoutDlg::SetImagePath(const QString& path)
{
    m_path->SetPath(path);
    m_dxf.reset();
    m_planPath = path;
    const PlanKind kind = path.isEmpty() ? PlanKind::Image : PlanKindOf(path);
    m_pdfBox->setVisible(kind == PlanKind::Pdf);
    m_dxfBox->setVisible(kind == PlanKind::Dxf);
    m_planGroup->setVisible(false);
    if (kind == PlanKind::Image && !path.isEmpty()) {
        ShowImageSize(path);
    } else {
        m_imageInfo->clear();
        m_imageInfo->setVisible(false);
    }
    if (kind == PlanKind::Pdf) {
        const PdfInfo info = InspectPdf(path);
        if (!info.ok()) {
            CMessageService::Warning(this, info.message);
            return;
        }
        m_page->blockSignals(true);
        m_page->Setup(0, QString(), 0, false, 1, 1, info.pageCount, 1);
        m_page->blockSignals(false);
        m_pageCount->setText(QStringLiteral("/ %1").arg(info.pageCount));
        ShowThumbnail();
        m_planGroup->setVisible(true);
    } else if (kind == PlanKind::Dxf) {
        auto drawing = std::make_shared<DxfDrawing>();
        DxfResult read;
        {
            PlanProgress progress(this);
            read = ReadDxfFile(path, *drawing, progress.callback());
        }
        if (!read.ok()) {
            CMessageService::Warning(this, read.message);
            return;
        }
        m_layers->clear();
        for (const DxfLayer& layer : drawing->layers) {
            auto* item = new QListWidgetItem(layer.name, m_layers);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(layer.on ? Qt::Checked : Qt::Unchecked);
        }
        m_units->setCurrentIndex(0);
        for (int i = 0; i < int(std::size(kUnitsList)); ++i) {
            if (kUnitsList[i] == drawing->units)
                m_units->setCurrentIndex(i + 1);
        }
        m_dxf = std::move(drawing);
        m_planGroup->setVisible(true);
    }
    adjustSize();
}

void CNewLayoutDlg::ShowThumbnail()
{
    const QImage page = PdfThumbnail(m_planPath, int(m_page->value()) - 1, m_thumb->size() - QSize(4, 4));
    m_thumb->setPixmap(QPixmap::fromImage(page));
}

NewLayoutRequest CNewLayoutDlg::request() const
{
    NewLayoutRequest r;
    r.baseFolder = m_baseFolder;
    r.name = m_name->text();
    r.number = m_number->displayText();
    r.useImage = m_withImage->isChecked();
    r.sizeIndex = m_sizes->currentIndex();
    r.width = m_width->value();
    r.height = m_height->value();
    r.imagePath = m_path->GetPath();
    if (r.imagePath == m_planPath) {
        r.plan.page = int(m_page->value()) - 1;
        r.plan.paperScale = m_useScale->isChecked() ? int(m_paperScale->value()) : 0;
        r.plan.dxf = m_dxf;
        if (m_dxf) {
            for (int i = 0; i < m_layers->count(); ++i)
                r.plan.layers.push_back(m_layers->item(i)->checkState() == Qt::Checked);
            const int unit = m_units->currentIndex();
            r.plan.units = unit >= 1 ? kUnitsList[unit - 1] : DxfUnits::Unknown;
        }
    }
    return r;
}

void CNewLayoutDlg::OnOK()
{
    NewLayoutRequest r = request();
    std::unique_ptr<PlanProgress> progress;
    if (r.useImage && r.plan.dxf) {
        progress = std::make_unique<PlanProgress>(this);
        r.plan.progress = progress->callback();
    }
    const NewLayoutPlan plan = PrepareNewLayout(r);
    progress.reset();
    if (!plan.ok()) {
        CMessageService::Warning(this, NewLayoutMessage(plan));
        return;
    }
    if (m_create)
        m_create(plan);
    accept();
}

} // namespace halvo
