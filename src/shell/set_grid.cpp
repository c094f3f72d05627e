#include "shell/set_grid.h"

#include "controls/colour_button.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "model/document.h"
#include "tools/undo/edit_session.h"
#include "shell/message_service.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace halvo {

namespace {

CSpinEdit* GridSizeEdit(int32_t size, const QString& name, QWidget* parent)
{
    auto* spin = new CSpinEdit(parent);
    spin->Setup(1, QStringLiteral(" mm"), 0, true, 0, kGridSizeMin, kGridSizeMax, kGridSizeStep);
    spin->SetValue(size);
    spin->setAccessibleName(name);
    spin->setMinimumSize(99, 27);
    return spin;
}

} // namespace

CSetGrid::CSetGrid(const GridValues& values, QWidget* parent)
    : CHeaderDialog(QStringLiteral("グリッド"), parent), m_values(values)
{
    setObjectName(QStringLiteral("CSetGrid"));
    auto* box = new QVBoxLayout(body());
    box->setContentsMargins(6, 6, 6, 6);
    box->setSpacing(6);

    // " 色 ": the colour button.
    auto* colourRow = new QHBoxLayout;
    CSxGroupBox* colourGroup = CSxGroupBox::DialogGroup(QStringLiteral(" 色 "), body());
    auto* colourBox = new QHBoxLayout(colourGroup);
    m_colour = new CColourButton(colourGroup);
    m_colour->setText(QStringLiteral("Picker"));
    m_colour->setAccessibleName(QStringLiteral("色"));
    m_colour->SetAutomatic(QStringLiteral("標準の色"), ColorRefToColor(kGridAutomaticColour));
    m_colour->SetOtherText(QStringLiteral("その他の色"));
    m_colour->SetColumns(10);
    m_colour->SetColour(ColorRefToColor(values.colour));
    colourBox->addWidget(m_colour);
    colourRow->addWidget(colourGroup);
    colourRow->addStretch(1);
    box->addLayout(colourRow);

    // " タイプ ": the line type.
    CSxGroupBox* typeGroup = CSxGroupBox::DialogGroup(QStringLiteral(" タイプ "), body());
    auto* typeBox = new QHBoxLayout(typeGroup);
    m_lineTypes = new QButtonGroup(this);
    const QString texts[] = {QStringLiteral(" 点"), QStringLiteral(" 点線"),
                             QStringLiteral(" 破線"), QStringLiteral(" 実線")};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(texts[i], typeGroup);
        radio->setAccessibleName(texts[i].trimmed());
        m_lineTypes->addButton(radio, i);
        typeBox->addWidget(radio, 1);
    }
    lineTypeRadio(GridRadioOfLineType(values.lineType))->setChecked(true);
    box->addWidget(typeGroup);

    // " グリッドサイズ＜100mm- 1000mm＞ ": the spacing.
    CSxGroupBox* sizeGroup = CSxGroupBox::DialogGroup(QStringLiteral(" グリッドサイズ＜100mm- 1000mm＞ "), body());
    auto* sizeBox = new QHBoxLayout(sizeGroup);
    auto* xLabel = new QLabel(QStringLiteral("X軸"), sizeGroup);
    m_sizeX = GridSizeEdit(values.sizeX, QStringLiteral("X軸"), sizeGroup);
    xLabel->setBuddy(m_sizeX);
    auto* yLabel = new QLabel(QStringLiteral("Y軸"), sizeGroup);
    m_sizeY = GridSizeEdit(values.sizeY, QStringLiteral("Y軸"), sizeGroup);
    yLabel->setBuddy(m_sizeY);
    sizeBox->addStretch(1);
    sizeBox->addWidget(xLabel);
    sizeBox->addWidget(m_sizeX, 2);
    sizeBox->addStretch(1);
    sizeBox->addWidget(yLabel);
    sizeBox->addWidget(m_sizeY, 2);
    sizeBox->addStretch(1);
    box->addWidget(sizeGroup);
    box->addStretch(1);

    m_colour->setFocus();
}

QRadioButton* CSetGrid::lineTypeRadio(int radio) const
{
    return qobject_cast<QRadioButton*>(m_lineTypes->button(radio));
}

void CSetGrid::OnOK()
{
    m_values.sizeX = static_cast<int32_t>(std::trunc(m_sizeX->value()));
    m_values.sizeY = static_cast<int32_t>(std::trunc(m_sizeY->value()));
    m_values.colour = ColorToColorRef(m_colour->colour());
    m_values.lineType = GridLineTypeOfRadio(m_lineTypes->checkedId());
    accept();
}

bool CSetGrid::Run(CEditSession& session, QWidget* parent)
{
    CSetGrid dialog(GridValuesOf(session.document()), parent);
    if (CMessageService::RunModal(dialog) != QDialog::Accepted)
        return false;
    return session.SetGrid(dialog.values());
}

} // namespace halvo
