#include "shell/area_fill_dlg.h"

#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "model/spacing_placement.h"
#include "shell/line_spacing_group.h"
#include "shell/message_service.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvo {

namespace {

// The answer last confirmed, offered again by the next dialog.
AreaFillAnswer& LastAnswer()
{
    static AreaFillAnswer a;
    return a;
}

CSpinEdit* MillimetreField(QWidget* parent, const QString& name, int value, int minimum)
{
    auto* field = new CSpinEdit(parent);
    field->Setup(0, QStringLiteral(" mm"), 0, true, value, minimum, kMaxSpacingMm, kSpacingStepMm);
    field->setAccessibleName(name);
    field->setMinimumWidth(130);
    return field;
}

int HalfOfSmaller(int x, int y)
{
    return std::min(x, y) / 2;
}

} // namespace

CAreaFillDlg::CAreaFillDlg(AreaFillRequest request, QWidget* parent)
    : CHeaderDialog(QStringLiteral("エリア配置"), parent), m_request(std::move(request))
{
    setObjectName(QStringLiteral("AreaFill"));
    const AreaFillAnswer last = LastAnswer();
    auto* outer = new QVBoxLayout(body());
    auto* area = new QLabel(QStringLiteral("エリア: %1").arg(m_request.areaName), body());
    area->setAccessibleName(QStringLiteral("エリア"));
    outer->addWidget(area);

    CSxGroupBox* spacing = CSxGroupBox::DialogGroup(QStringLiteral("間隔"), body());
    auto* form = new QFormLayout(spacing);
    m_x = MillimetreField(spacing, QStringLiteral("横 (X)"), last.spacingXMm, kMinSpacingMm);
    m_y = MillimetreField(spacing, QStringLiteral("縦 (Y)"), last.spacingYMm, kMinSpacingMm);
    form->addRow(QStringLiteral("横 (X)"), m_x);
    form->addRow(QStringLiteral("縦 (Y)"), m_y);
    outer->addWidget(spacing);

    CSxGroupBox* walls = CSxGroupBox::DialogGroup(QStringLiteral("壁からの距離"), body());
    auto* wallForm = new QFormLayout(walls);
    m_wall = MillimetreField(walls, QStringLiteral("壁からの距離"), last.wallMm, 0);
    wallForm->addRow(QStringLiteral("距離"), m_wall);
    outer->addWidget(walls);

    m_count = new QLabel(body());
    m_count->setAccessibleName(QStringLiteral("配置数"));
    outer->addWidget(m_count);

    // A wall distance that was half the spacing last time keeps following it.
    m_wallEdited = last.wallMm != HalfOfSmaller(last.spacingXMm, last.spacingYMm);
    connect(m_x, &CSpinEdit::valueChanged, this, &CAreaFillDlg::SpacingChanged);
    connect(m_y, &CSpinEdit::valueChanged, this, &CAreaFillDlg::SpacingChanged);
    connect(m_wall, &CSpinEdit::valueChanged, this, [this] {
        if (!m_settingWall)
            m_wallEdited = true;
        Update();
    });
    setTabOrder(m_x, m_y);
    setTabOrder(m_y, m_wall);
    m_x->setFocus();
    Update();
}

AreaFillAnswer CAreaFillDlg::answer() const
{
    return {int(m_x->value()), int(m_y->value()), int(m_wall->value())};
}

void CAreaFillDlg::SpacingChanged()
{
    if (!m_wallEdited) {
        m_settingWall = true;
        m_wall->SetValue(HalfOfSmaller(int(m_x->value()), int(m_y->value())));
        m_settingWall = false;
    }
    Update();
}

void CAreaFillDlg::Update()
{
    m_preview = m_request.preview ? m_request.preview(answer()) : AreaFillPreview{};
    m_count->setText(m_preview.tooMany ? QStringLiteral("配置数: %1個を超えます").arg(kMaxPlacedAtOnce)
                                       : QStringLiteral("配置数: %1").arg(m_preview.count));
}

void CAreaFillDlg::OnOK()
{
    Update();
    if (m_preview.tooMany) {
        CMessageService::Show(this, QMessageBox::Warning, CLineSpacingGroup::TooManyText(), QMessageBox::Ok);
        return;
    }
    if (m_preview.count == 0) {
        CMessageService::Show(this, QMessageBox::Warning,
                              QStringLiteral("この間隔と壁からの距離ではエリアに配置できません"), QMessageBox::Ok);
        return;
    }
    LastAnswer() = answer();
    accept();
}

std::optional<AreaFillAnswer> CAreaFillDlg::Ask(QWidget* parent, const AreaFillRequest& request)
{
    CAreaFillDlg dlg(request, parent);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.answer();
}

} // namespace halvo
