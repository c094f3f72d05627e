// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/new_layout_dlg.h"

#include "controls/filename_edit.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "shell/message_service.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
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
    auto* fileIndent = new QHBoxLayout;
    fileIndent->setContentsMargins(20, 0, 0, 0);
    fileIndent->addWidget(fileGroup);
    backBox->addLayout(fileIndent);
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

QString CNewLayoutDlg::ImageFilter()
{
    return QCoreApplication::translate("NewLayoutDlg", "Image File (*.bmp *.jpg *.png);;BMP(*.bmp);;JPG(*.jpg);;PNG(*.png);;"
                          "すべてのファイル (*)");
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
}

void CNewLayoutDlg::Browse()
{
    const QString chosen =
        CMessageService::GetOpenFileName(this, m_path->GetPath(), ImageFilter());
    if (!chosen.isEmpty())
        m_path->SetPath(chosen);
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
    return r;
}

void CNewLayoutDlg::OnOK()
{
    const NewLayoutPlan plan = PrepareNewLayout(request());
    if (!plan.ok()) {
        CMessageService::Warning(this, NewLayoutMessage(plan));
        return;
    }
    if (m_create)
        m_create(plan);
    accept();
}

} // namespace halvo
