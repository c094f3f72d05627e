#pragma once

#include "controls/header_dialog.h"
#include "tools/dialogs/symbol_palette.h"

#include <functional>

class QComboBox;

namespace halvo {

class CColourList;
class CSpinEdit;
class CSxGroupBox;

// The symbol palette of one view: a modeless window without a caption bar,
// centred when first made, with the type list (a picture of each type drawn
// by the view's symbol painter), the colour list and the angle field, and
// "Close". It holds what every new symbol takes. For "Sensor" and "Gateway"
// the colour and angle controls are hidden; they keep their values.
class CNewSymbol : public CHeaderDialog {
    Q_OBJECT
public:
    // closed runs when the user closes the palette (after it is hidden).
    CNewSymbol(QWidget* owner, std::function<void()> closed);

    const CSymbolPaletteState& state() const { return m_state; }
    CSymbolPaletteState& state() { return m_state; }
    SymbolChoice choice() const { return m_state.choice(); }

    // Shows it (centred the first time) and marks it shown.
    void ShowPalette();
    // Marks it not shown and hides it, when it is marked shown.
    void HideIfShown();

    QComboBox* typeList() const { return m_types; }
    CColourList* colourList() const { return m_colours; }
    CSpinEdit* angleField() const { return m_angle; }
    CSxGroupBox* colourGroup() const { return m_colourGroup; }
    CSxGroupBox* angleGroup() const { return m_angleGroup; }

signals:
    // The type, colour or angle changed (what the next symbol takes).
    void choiceChanged(const SymbolChoice& choice);
    // The user changed one field (after choiceChanged): the selection mode
    // gives it to the selected symbols.
    void choiceEdited(const ChoiceEdit& edit);

protected:
    void OnClose() override;
    void reject() override;

private:
    void OnTypeChosen(int type);
    void DrawTypePictures();

    CSymbolPaletteState m_state;
    std::function<void()> m_closed;
    QComboBox* m_types;
    CColourList* m_colours;
    CSpinEdit* m_angle;
    CSxGroupBox* m_colourGroup;
    CSxGroupBox* m_angleGroup;
    bool m_placed = false;
};

} // namespace halvo
