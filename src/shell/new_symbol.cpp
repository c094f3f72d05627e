#include "shell/new_symbol.h"

#include "controls/colour_list.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "shell/dialog_support.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace halvo {

namespace {

constexpr QSize kPictureSize(40, 32);

} // namespace

CNewSymbol::CNewSymbol(QWidget* owner, std::function<void()> closed)
    : CHeaderDialog(QStringLiteral("シンボル"), owner, Buttons::CloseOnly), m_closed(std::move(closed))
{
    setObjectName(QStringLiteral("SymbolPalette"));
    setModal(false);
    okButton()->setAccessibleName(QStringLiteral("Close"));
    okButton()->setToolTip(QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(body());

    auto* typeGroup = new CSxGroupBox(QStringLiteral("タイプ"), body());
    typeGroup->ApplyDialogStyle();
    auto* typeLayout = new QVBoxLayout(typeGroup);
    m_types = new QComboBox(typeGroup);
    m_types->setObjectName(QStringLiteral("SymbolTypeList"));
    m_types->setAccessibleName(QStringLiteral("タイプ"));
    m_types->setIconSize(kPictureSize);
    for (int t = 0; t < kSymbolTypeCount; ++t)
        m_types->addItem(SymbolTypeText(t), t);
    typeLayout->addWidget(m_types);
    layout->addWidget(typeGroup);

    m_colourGroup = new CSxGroupBox(QStringLiteral("色"), body());
    m_colourGroup->ApplyDialogStyle();
    auto* colourLayout = new QVBoxLayout(m_colourGroup);
    m_colours = new CColourList(m_colourGroup);
    m_colours->setObjectName(QStringLiteral("SymbolColourList"));
    m_colours->setAccessibleName(QStringLiteral("色"));
    FillNamedColourList(m_colours);
    colourLayout->addWidget(m_colours);
    layout->addWidget(m_colourGroup);

    m_angleGroup = new CSxGroupBox(QStringLiteral("角度"), body());
    m_angleGroup->ApplyDialogStyle();
    auto* angleLayout = new QVBoxLayout(m_angleGroup);
    m_angle = new CSpinEdit(m_angleGroup);
    m_angle->setObjectName(QStringLiteral("SymbolAngle"));
    m_angle->Setup(0, QStringLiteral(" °"), 0, true, 0, 0, 359, 1);
    m_angle->setAccessibleName(QStringLiteral("角度"));
    angleLayout->addWidget(m_angle);
    layout->addWidget(m_angleGroup);

    m_state.SelectColour(m_colours->currentValue());
    DrawTypePictures();
    connect(m_types, &QComboBox::currentIndexChanged, this, &CNewSymbol::OnTypeChosen);
    connect(m_colours, &CColourList::valueChosen, this, [this](uint32_t colorRef) {
        m_state.SelectColour(colorRef);
        DrawTypePictures();
        emit choiceChanged(choice());
    });
    connect(m_angle, &CSpinEdit::valueChanged, this, [this](double v) {
        m_state.SetAngle(v);
        emit choiceChanged(choice());
    });
}

void CNewSymbol::DrawTypePictures()
{
    // The pictures show the colour that the next symbol takes.
    const qreal dpr = devicePixelRatioF();
    for (int t = 0; t < kSymbolTypeCount; ++t)
        m_types->setItemIcon(t, QIcon(QPixmap::fromImage(SymbolTypePicture(t, m_state.colour(), kPictureSize, dpr))));
}

void CNewSymbol::OnTypeChosen(int type)
{
    const bool toggles = m_state.SelectType(type);
    emit choiceChanged(choice());
    if (!toggles)
        return;
    const bool shown = m_state.colourAndAngleShown();
    m_colourGroup->setVisible(shown);
    m_angleGroup->setVisible(shown);
    // The window fits what is left, keeping its top-left corner.
    body()->layout()->activate();
    layout()->activate();
    resize(sizeHint());
}

void CNewSymbol::ShowPalette()
{
    m_state.shown = true;
    if (!m_placed) {
        m_placed = true;
        adjustSize();
        // Centred over the window it belongs to (or the screen) when first made.
        QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = top ? top->frameGeometry()
                               : (screen() ? screen()->availableGeometry() : QRect());
        if (!area.isEmpty())
            move(area.center() - rect().center());
    }
    showNormal();
    raise();
}

void CNewSymbol::HideIfShown()
{
    if (!m_state.shown)
        return;
    m_state.shown = false;
    hide();
}

void CNewSymbol::OnClose()
{
    HideIfShown();
    if (m_closed)
        m_closed();
}

void CNewSymbol::reject()
{
    // Esc inside the palette closes it as "Close" does.
    OnClose();
}

} // namespace halvo
