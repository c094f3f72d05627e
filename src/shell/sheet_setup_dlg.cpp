// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/sheet_setup_dlg.h"

#include "controls/sx_group_box.h"
#include "model/document.h"
#include "shell/message_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

namespace halvo {

namespace {

constexpr SheetPaper kPapers[] = {SheetPaper::A4, SheetPaper::A3, SheetPaper::A2, SheetPaper::A1, SheetPaper::A0};

// The title block's fields in the order of the form.
struct FieldDef {
    const char* label; // the sheet's own label of the field
    QString SheetTitle::*field;
};
const FieldDef kFields[9] = {
    {QT_TRANSLATE_NOOP("PlanSheet", "表題"), &SheetTitle::title},
    {QT_TRANSLATE_NOOP("PlanSheet", "図面番号"), &SheetTitle::drawingNumber},
    {QT_TRANSLATE_NOOP("PlanSheet", "所有者"), &SheetTitle::owner},
    {QT_TRANSLATE_NOOP("PlanSheet", "文書種類"), &SheetTitle::documentType},
    {QT_TRANSLATE_NOOP("PlanSheet", "作成者"), &SheetTitle::creator},
    {QT_TRANSLATE_NOOP("PlanSheet", "承認者"), &SheetTitle::approver},
    {QT_TRANSLATE_NOOP("PlanSheet", "発行日"), &SheetTitle::dateOfIssue},
    {QT_TRANSLATE_NOOP("PlanSheet", "改訂"), &SheetTitle::revision},
    {QT_TRANSLATE_NOOP("PlanSheet", "シート"), &SheetTitle::sheet},
};

// What a field accepts: a line of a few hundred characters (the sheet
// prints at most 200 of them).
constexpr int kFieldMaxLength = 400;

} // namespace

void PreparePrinter(QPrinter& printer, const SheetOptions& options)
{
    printer.setFullPage(true);
    const QPageSize::PageSizeId ids[] = {QPageSize::A4, QPageSize::A3, QPageSize::A2, QPageSize::A1, QPageSize::A0};
    QPageLayout layout(QPageSize(ids[int(options.paper)]),
                       options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
}

CSheetSetupDlg::CSheetSetupDlg(const CHalvoEditorDoc& doc, const SheetOptions& options, QWidget* parent)
    : CHeaderDialog(QCoreApplication::translate("SheetSetupDlg", "用紙設定"), parent), m_doc(doc),
      m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName(QStringLiteral("CSheetSetupDlg"));
    auto* row = new QHBoxLayout(body());
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(8);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    row->addLayout(column);

    // " 用紙 ": paper, orientation, scale and extent.
    CSxGroupBox* paperGroup = CSxGroupBox::DialogGroup(QCoreApplication::translate("SheetSetupDlg", " 用紙 "), body());
    auto* paperForm = new QFormLayout(paperGroup);
    QStringList papers;
    for (SheetPaper p : kPapers)
        papers << SheetPaperName(p);
    m_paper = Combo(QCoreApplication::translate("SheetSetupDlg", "用紙"), papers, paperGroup);
    m_paper->setCurrentIndex(int(options.paper));
    m_orientation = Combo(QCoreApplication::translate("SheetSetupDlg", "向き"), {QCoreApplication::translate("SheetSetupDlg", "横"), QCoreApplication::translate("SheetSetupDlg", "縦")}, paperGroup);
    m_orientation->setCurrentIndex(options.landscape ? 0 : 1);
    m_scale = Combo(QCoreApplication::translate("SheetSetupDlg", "縮尺"), {}, paperGroup);
    {
        const QSignalBlocker quiet(m_scale);
        for (int n : kSheetScales)
            m_scale->addItem(QStringLiteral("1:%1").arg(n), n);
        m_scale->addItem(QCoreApplication::translate("SheetSetupDlg", "用紙に合わせる"), 0);
        // A scale of the design data that the list does not offer is kept, first.
        if (m_scale->findData(options.scale) < 0)
            m_scale->insertItem(0, QStringLiteral("1:%1").arg(options.scale), options.scale);
        m_scale->setCurrentIndex(m_scale->findData(options.scale));
    }
    m_extent = Combo(QCoreApplication::translate("SheetSetupDlg", "範囲"), {QCoreApplication::translate("SheetSetupDlg", "レイアウト全体"), QCoreApplication::translate("SheetSetupDlg", "エリアの範囲")}, paperGroup);
    m_extent->setCurrentIndex(options.extent == SheetExtent::Areas ? 1 : 0);
    const std::pair<QString, QComboBox*> rows[] = {{QCoreApplication::translate("SheetSetupDlg", "用紙(&P)"), m_paper},
                                                   {QCoreApplication::translate("SheetSetupDlg", "向き(&O)"), m_orientation},
                                                   {QCoreApplication::translate("SheetSetupDlg", "縮尺(&S)"), m_scale},
                                                   {QCoreApplication::translate("SheetSetupDlg", "範囲(&R)"), m_extent}};
    for (const auto& [text, combo] : rows) {
        auto* label = new QLabel(text, paperGroup);
        label->setBuddy(combo);
        paperForm->addRow(label, combo);
    }
    column->addWidget(paperGroup);

    // " 表示 ": what the sheet shows.
    CSxGroupBox* showGroup = CSxGroupBox::DialogGroup(QCoreApplication::translate("SheetSetupDlg", " 表示 "), body());
    auto* showGrid = new QGridLayout(showGroup);
    m_background = Check(QCoreApplication::translate("SheetSetupDlg", "背景画像"), options.background, showGroup);
    m_grid = Check(QCoreApplication::translate("SheetSetupDlg", "グリッド"), options.grid, showGroup);
    m_titleBlock = Check(QCoreApplication::translate("SheetSetupDlg", "表題欄"), options.titleBlock, showGroup);
    m_scaleBar = Check(QCoreApplication::translate("SheetSetupDlg", "スケールバー"), options.scaleBar, showGroup);
    m_legend = Check(QCoreApplication::translate("SheetSetupDlg", "凡例"), options.legend, showGroup);
    m_schedule = Check(QCoreApplication::translate("SheetSetupDlg", "器具表"), options.schedule, showGroup);
    m_north = Check(QCoreApplication::translate("SheetSetupDlg", "方位記号"), options.northArrow, showGroup);
    m_light = options.light;
    m_illuminance = Check(QCoreApplication::translate("SheetSetupDlg", "照度 (直接光のみ)"), options.illuminance, showGroup);
    if (!m_light)
        m_illuminance->setToolTip(QCoreApplication::translate("SheetSetupDlg", "配光ファイルのあるシンボルのタイプがないため、照度は描かれません"));
    m_northAngle = new QDoubleSpinBox(showGroup);
    m_northAngle->setAccessibleName(QCoreApplication::translate("SheetSetupDlg", "方位の角度"));
    m_northAngle->setRange(-360, 360);
    m_northAngle->setDecimals(1);
    m_northAngle->setSuffix(QStringLiteral(" °"));
    m_northAngle->setValue(options.northAngleDeg);
    m_northAngle->setEnabled(options.northArrow);
    connect(m_north, &QCheckBox::toggled, m_northAngle, &QWidget::setEnabled);
    connect(m_northAngle, &QDoubleSpinBox::valueChanged, this, &CSheetSetupDlg::Changed);
    QCheckBox* checks[] = {m_background, m_grid, m_titleBlock, m_scaleBar, m_legend, m_schedule};
    for (int i = 0; i < 6; ++i)
        showGrid->addWidget(checks[i], i / 2, i % 2);
    showGrid->addWidget(m_north, 3, 0);
    showGrid->addWidget(m_northAngle, 3, 1);
    showGrid->addWidget(m_illuminance, 4, 0, 1, 2);
    column->addWidget(showGroup);

    // " 表題欄 ": the fields.
    CSxGroupBox* titleGroup = CSxGroupBox::DialogGroup(QCoreApplication::translate("SheetSetupDlg", " 表題欄 "), body());
    auto* titleForm = new QFormLayout(titleGroup);
    for (int i = 0; i < 9; ++i) {
        const QString label = QCoreApplication::translate("PlanSheet", kFields[i].label);
        auto* edit = new QLineEdit(options.title.*kFields[i].field, titleGroup);
        edit->setAccessibleName(label);
        edit->setMaxLength(kFieldMaxLength);
        connect(edit, &QLineEdit::textChanged, this, &CSheetSetupDlg::Changed);
        m_fields[i] = edit;
        auto* l = new QLabel(label, titleGroup);
        l->setBuddy(edit);
        titleForm->addRow(l, edit);
    }
    column->addWidget(titleGroup);
    column->addStretch(1);

    // The preview of every page, as it will be printed.
    PreparePrinter(*m_printer, options);
    m_preview = new QPrintPreviewWidget(m_printer.get(), body());
    m_preview->setAccessibleName(QCoreApplication::translate("SheetSetupDlg", "プレビュー"));
    m_preview->setFocusPolicy(Qt::StrongFocus);
    m_preview->setMinimumSize(460, 360);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    // One Tab stop for the preview: its own view, which scrolls through the
    // pages by the keys, takes the focus for it.
    if (auto* view = m_preview->findChild<QGraphicsView*>()) {
        view->setAccessibleName(m_preview->accessibleName());
        m_preview->setFocusProxy(view);
    }
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        ++m_paints;
        PrintSheet(*printer, m_doc, this->options());
    });
    row->addWidget(m_preview, 1);
    m_paper->setFocus();
}

CSheetSetupDlg::~CSheetSetupDlg() = default;

QComboBox* CSheetSetupDlg::Combo(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setAccessibleName(name);
    combo->addItems(items);
    connect(combo, &QComboBox::currentIndexChanged, this, &CSheetSetupDlg::Changed);
    return combo;
}

QCheckBox* CSheetSetupDlg::Check(const QString& text, bool on, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setAccessibleName(text);
    check->setChecked(on);
    connect(check, &QCheckBox::toggled, this, &CSheetSetupDlg::Changed);
    return check;
}

void CSheetSetupDlg::Changed()
{
    // Called while the fields are made, before the preview exists.
    if (!m_preview)
        return;
    PreparePrinter(*m_printer, options());
    m_preview->updatePreview();
}

SheetOptions CSheetSetupDlg::options() const
{
    SheetOptions o;
    o.paper = kPapers[std::clamp(m_paper->currentIndex(), 0, 4)];
    o.landscape = m_orientation->currentIndex() == 0;
    o.scale = m_scale->currentData().toInt();
    o.extent = m_extent->currentIndex() == 1 ? SheetExtent::Areas : SheetExtent::Layout;
    o.background = m_background->isChecked();
    o.grid = m_grid->isChecked();
    o.titleBlock = m_titleBlock->isChecked();
    o.scaleBar = m_scaleBar->isChecked();
    o.legend = m_legend->isChecked();
    o.schedule = m_schedule->isChecked();
    o.northArrow = m_north->isChecked();
    o.northAngleDeg = m_northAngle->value();
    o.illuminance = m_illuminance->isChecked();
    o.light = m_light;
    for (int i = 0; i < 9; ++i)
        o.title.*kFields[i].field = m_fields[i]->text();
    return o;
}

std::optional<SheetOptions> CSheetSetupDlg::Run(const CHalvoEditorDoc& doc, QWidget* parent,
                                                std::shared_ptr<const SheetLight> light)
{
    SheetOptions options = SheetOptionsFromDesignData(doc.designData());
    options.light = std::move(light);
    CSheetSetupDlg dialog(doc, options, parent);
    if (CMessageService::RunModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

} // namespace halvo
