// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/new_symbol.h"

#include "controls/colour_list.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "controls/title_strip.h"
#include "shell/dialog_support.h"
#include "shell/rules/window_placement.h"
#include "tools/dialogs/named_colours.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>

#include <cmath>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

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
    : CHeaderDialog(QCoreApplication::translate("NewSymbol", "シンボル"), owner, Buttons::CloseOnly), m_closed(std::move(closed))
{
    setObjectName(QStringLiteral("SymbolPalette"));
    setModal(false);
    okButton()->setAccessibleName(QStringLiteral("Close"));
    okButton()->setToolTip(QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(body());

    m_types = AddField<QComboBox>(layout, QCoreApplication::translate("NewSymbol", "タイプ"), QStringLiteral("SymbolTypeList"),
                                  &m_typeGroup);
    m_types->setIconSize(kPictureSize);
    for (int t = 0; t < kSymbolTypeCount; ++t)
        m_types->addItem(SymbolTypeText(t), t);

    m_colours = AddField<CColourList>(layout, QCoreApplication::translate("NewSymbol", "色"), QStringLiteral("SymbolColourList"),
                                      &m_colourGroup);
    FillNamedColourList(m_colours);

    m_angle = AddField<CSpinEdit>(layout, QCoreApplication::translate("NewSymbol", "角度"), QStringLiteral("SymbolAngle"), &m_angleGroup);
    m_angle->Setup(0, QStringLiteral(" °"), 0, true, 0, 0, 359, 1);

    m_state.SelectColour(m_colours->currentValue());
    DrawTypePictures();
    connect(m_types, &QComboBox::currentIndexChanged, this, &CNewSymbol::OnTypeChosen);
    connect(m_colours, &CColourList::valueChosen, this, [this](uint32_t colorRef) {
        if (m_forSelection) {
            m_selectionColour = SwapRedBlue(colorRef);
            DrawTypePictures();
            emit choiceEdited({.colour = SwapRedBlue(colorRef)});
            return;
        }
        m_state.SelectColour(colorRef);
        DrawTypePictures();
        emit choiceChanged(choice());
    });
    connect(m_angle, &CSpinEdit::valueChanged, this, [this](double v) {
        if (m_forSelection) {
            emit choiceEdited({.angle = int32_t(std::trunc(v))});
            return;
        }
        m_state.SetAngle(v);
        emit choiceChanged(choice());
    });
}

void CNewSymbol::ApplyTexts()
{
    titleStrip()->SetTitle(QCoreApplication::translate("NewSymbol", "シンボル"));
    setWindowTitle(QCoreApplication::translate("NewSymbol", "シンボル"));
    const std::pair<CSxGroupBox*, QWidget*> fields[] = {{m_typeGroup, m_types}, {m_colourGroup, m_colours}, {m_angleGroup, m_angle}};
    const char* const captions[] = {QT_TRANSLATE_NOOP("NewSymbol", "タイプ"), QT_TRANSLATE_NOOP("NewSymbol", "色"),
                                    QT_TRANSLATE_NOOP("NewSymbol", "角度")};
    for (size_t i = 0; i < std::size(fields); ++i) {
        const QString caption = QCoreApplication::translate("NewSymbol", captions[i]);
        fields[i].first->setTitle(caption);
        fields[i].second->setAccessibleName(caption);
    }
    for (int t = 0; t < kSymbolTypeCount && t < m_types->count(); ++t)
        m_types->setItemText(t, SymbolTypeText(t));
}

void CNewSymbol::changeEvent(QEvent* event)
{
    CHeaderDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_angleGroup)
        ApplyTexts();
}

void CNewSymbol::DrawTypePictures()
{
    // The pictures show the colour that the next symbol takes, or the
    // selection's colour when it has one.
    const uint32_t colour = m_forSelection ? m_selectionColour.value_or(m_state.colour()) : m_state.colour();
    const qreal dpr = devicePixelRatioF();
    for (int t = 0; t < kSymbolTypeCount; ++t)
        m_types->setItemIcon(t, QIcon(QPixmap::fromImage(SymbolTypePicture(t, colour, kPictureSize, dpr))));
}

void CNewSymbol::OnTypeChosen(int type)
{
    if (m_forSelection) {
        if (type < 0)
            return;
        ShowControlsFor(type);
        emit choiceEdited({.type = type});
        return;
    }
    m_state.SelectType(type);
    emit choiceChanged(choice());
    ShowControlsFor(type);
}

void CNewSymbol::ShowControlsFor(int type)
{
    const bool shown = !TypeHidesColourAndAngle(type);
    if (m_colourGroup->isVisibleTo(this) == shown && m_angleGroup->isVisibleTo(this) == shown)
        return;
    m_colourGroup->setVisible(shown);
    m_angleGroup->setVisible(shown);
    // The window fits what is left, keeping its top-left corner.
    body()->layout()->activate();
    layout()->activate();
    resize(sizeHint());
}

void CNewSymbol::ShowValues(const std::optional<PaletteValues>& selection)
{
    if (!selection && !m_forSelection)
        return;
    const QSignalBlocker blockTypes(m_types);
    const QSignalBlocker blockColours(m_colours);
    const QSignalBlocker blockAngle(m_angle);
    m_forSelection = selection.has_value();
    const PaletteValues shown =
        selection ? *selection : PaletteValues{m_state.type(), m_state.colour(), int32_t(std::trunc(m_state.angle()))};
    m_selectionColour = selection ? selection->colour : std::nullopt;
    m_types->setCurrentIndex(shown.type && *shown.type >= 0 && *shown.type < kSymbolTypeCount ? *shown.type : -1);
    if (!shown.colour || !m_colours->SelectValue(SwapRedBlue(*shown.colour)))
        m_colours->setCurrentIndex(-1);
    if (shown.angle) {
        m_angle->SetBlank(false);
        m_angle->SetValue(((*shown.angle % 360) + 360) % 360);
    } else {
        m_angle->SetBlank(true);
    }
    if (!selection)
        m_angle->SetValue(m_state.angle());
    ShowControlsFor(shown.type.value_or(-1));
    DrawTypePictures();
}

void CNewSymbol::ShowPalette()
{
    m_state.shown = true;
    if (!m_placed) {
        m_placed = true;
        adjustSize();
        // Beside the work, not over it: where the user left a palette last,
        // or inside the right edge of the view it belongs to.
        QWidget* view = parentWidget();
        // The part the layout is drawn in, the scroll bars left out.
        if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(view))
            view = scrolled->viewport();
        QList<QRect> available;
        for (QScreen* s : QGuiApplication::screens())
            available.push_back(s->availableGeometry());
        std::optional<QPoint> stored;
        if (m_store) {
            const QVariant v = m_store->value(QLatin1String(kPositionKey));
            if (v.canConvert<QPoint>() && v.userType() == QMetaType::QPoint)
                stored = v.toPoint();
        }
        const QRect viewRect = view ? QRect(view->mapToGlobal(QPoint(0, 0)), view->size())
                                    : (screen() ? screen()->availableGeometry() : QRect());
        m_placing = true;
        move(ToolWindowPlace(viewRect, size(), stored, available));
        m_placing = false;
    }
    showNormal();
    raise();
}

void CNewSymbol::moveEvent(QMoveEvent* event)
{
    CHeaderDialog::moveEvent(event);
    // Moved by the user (its title strip dragged): the place is kept.
    if (m_store && m_placed && !m_placing && isVisible())
        m_store->setValue(QLatin1String(kPositionKey), pos());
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
