#include "shell/new_symbol.h"

#include "controls/colour_list.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "shell/dialog_support.h"
#include "tools/dialogs/named_colours.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace halvo {

namespace {

constexpr QSize kPictureSize(40, 32);

// A captioned group of the palette holding one field, which takes the caption
// as its accessible name, added to layout; the group is handed back in group
// when asked for.
template <class Field>
Field* AddField(QVBoxLayout* layout, const QString& caption, const QString& objectName,
                CSxGroupBox** group = nullptr)
{
    CSxGroupBox* box = CSxGroupBox::DialogGroup(caption, layout->parentWidget());
    auto* boxLayout = new QVBoxLayout(box);
    auto* field = new Field(box);
    field->setObjectName(objectName);
    field->setAccessibleName(caption);
    boxLayout->addWidget(field);
    layout->addWidget(box);
    if (group)
        *group = box;
    return field;
}

} // namespace

CNewSymbol::CNewSymbol(QWidget* owner, std::function<void()> closed)
    : CHeaderDialog(QStringLiteral("シンボル"), owner, Buttons::CloseOnly), m_closed(std::move(closed))
{
    setObjectName(QStringLiteral("SymbolPalette"));
    setModal(false);
    okButton()->setAccessibleName(QStringLiteral("Close"));
    okButton()->setToolTip(QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(body());

    m_types = AddField<QComboBox>(layout, QStringLiteral("タイプ"), QStringLiteral("SymbolTypeList"));
    m_types->setIconSize(kPictureSize);
    for (int t = 0; t < kSymbolTypeCount; ++t)
        m_types->addItem(SymbolTypeText(t), t);

    m_colours = AddField<CColourList>(layout, QStringLiteral("色"), QStringLiteral("SymbolColourList"),
                                      &m_colourGroup);
    FillNamedColourList(m_colours);

    m_angle = AddField<CSpinEdit>(layout, QStringLiteral("角度"), QStringLiteral("SymbolAngle"), &m_angleGroup);
    m_angle->Setup(0, QStringLiteral(" °"), 0, true, 0, 0, 359, 1);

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
    connect(m_types, &QComboBox::currentIndexChanged, this, [this](int type) { emit choiceEdited({.type = type}); });
    connect(m_colours, &CColourList::valueChosen, this,
            [this](uint32_t colorRef) { emit choiceEdited({.colour = SwapRedBlue(colorRef)}); });
    connect(m_angle, &CSpinEdit::valueChanged, this,
            [this](double angle) { emit choiceEdited({.angle = int32_t(angle)}); });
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
