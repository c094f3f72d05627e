#include "shell/area_fill_dlg.h"

#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "model/spacing_placement.h"
#include "shell/line_spacing_group.h"
#include "shell/message_service.h"

#include <QCheckBox>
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

    CSxGroupBox* target = CSxGroupBox::DialogGroup(QStringLiteral("照度基準で配置"), body());
    auto* targetBox = new QVBoxLayout(target);
    m_toTarget = new QCheckBox(QStringLiteral("目標照度"), target);
    m_toTarget->setObjectName(QStringLiteral("FillToTarget"));
    m_toTarget->setAccessibleName(QStringLiteral("目標照度"));
    m_toTarget->setEnabled(bool(m_request.target));
    m_target = new QLabel(target);
    m_target->setObjectName(QStringLiteral("FillTargetFigures"));
    m_target->setAccessibleName(QStringLiteral("照度基準の配置"));
    m_target->setWordWrap(true);
    targetBox->addWidget(m_toTarget);
    targetBox->addWidget(m_target);
    outer->addWidget(target);

    m_count = new QLabel(body());
    m_count->setAccessibleName(QStringLiteral("配置数"));
    outer->addWidget(m_count);
    connect(m_toTarget, &QCheckBox::toggled, this, &CAreaFillDlg::TargetToggled);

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
    setTabOrder(m_wall, m_toTarget);
    m_x->setFocus();
    Update();
}

AreaFillAnswer CAreaFillDlg::answer() const
{
    return {int(m_x->value()), int(m_y->value()), int(m_wall->value()), m_toTarget->isChecked()};
}

void CAreaFillDlg::TargetToggled(bool on)
{
    if (on && !m_targetPreview && m_request.target)
        m_targetPreview = m_request.target();
    for (CSpinEdit* f : {m_x, m_y, m_wall})
        f->setEnabled(!on);
    m_target->clear();
    if (on && m_targetPreview) {
        const TargetFillPreview& t = *m_targetPreview;
        if (!t.problem.isEmpty()) {
            m_target->setText(t.problem);
        } else {
            // The fields show the spacings the target asks for.
            m_x->SetValue(std::clamp(t.spacingXMm, kMinSpacingMm, kMaxSpacingMm));
            m_y->SetValue(std::clamp(t.spacingYMm, kMinSpacingMm, kMaxSpacingMm));
            m_settingWall = true;
            m_wall->SetValue(std::clamp(t.wallMm, 0, kMaxSpacingMm));
            m_settingWall = false;
            m_target->setText(QStringLiteral("目標 %1 lx・必要 %2 台・配置 %3 台・平均 %4 lx")
                                  .arg(t.targetLux, 0, 'f', 0)
                                  .arg(t.needed)
                                  .arg(t.placed)
                                  .arg(t.averageLux, 0, 'f', 0));
        }
    }
    Update();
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
    if (m_toTarget->isChecked() && (!m_targetPreview || !m_targetPreview->problem.isEmpty())) {
        CMessageService::Show(this, QMessageBox::Warning,
                              m_targetPreview ? m_targetPreview->problem
                                              : QStringLiteral("目標照度での配置を求められません"),
                              QMessageBox::Ok);
        return;
    }
    if (m_preview.tooMany) {
        CMessageService::Show(this, QMessageBox::Warning, CLineSpacingGroup::TooManyText(), QMessageBox::Ok);
        return;
    }
    if (m_preview.count == 0) {
        CMessageService::Show(this, QMessageBox::Warning,
                              QStringLiteral("この間隔と壁からの距離ではエリアに配置できません"), QMessageBox::Ok);
        return;
    }
    if (!m_toTarget->isChecked())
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
