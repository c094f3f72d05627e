#pragma once

#include "controls/header_dialog.h"
#include "tools/dialogs/symbol_palette.h"

#include <functional>
#include <optional>

class QComboBox;
class QSettings;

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

    // Where the palette was last left is kept there (may be null), as
    // "SymbolPalette/Position", for every view and the next sessions.
    void SetPlaceStore(QSettings* settings) { m_store = settings; }
    static constexpr const char* kPositionKey = "SymbolPalette/Position";

    // Shows it and marks it shown. The first time it goes where the user
    // last left a palette, or else inside the right edge of its view.
    void ShowPalette();
    // Marks it not shown and hides it, when it is marked shown.
    void HideIfShown();

    // What the fields show: the placement values (nullopt), or in the
    // selection mode the values the selected symbols share, blank where they
    // differ. While it shows a selection, a change of the user goes to
    // choiceEdited and leaves the placement values alone.
    void ShowValues(const std::optional<PaletteValues>& selection);
    bool showsSelection() const { return m_forSelection; }

    QComboBox* typeList() const { return m_types; }
    CColourList* colourList() const { return m_colours; }
    CSpinEdit* angleField() const { return m_angle; }
    CSxGroupBox* colourGroup() const { return m_colourGroup; }
    CSxGroupBox* angleGroup() const { return m_angleGroup; }

signals:
    // The type, colour or angle changed (what the next symbol takes).
    void choiceChanged(const SymbolChoice& choice);
    // The user changed one field while the palette shows a selection (the
    // selection mode): the one value given is what the selected symbols take.
    void choiceEdited(const ChoiceEdit& edit);

protected:
    void OnClose() override;
    void moveEvent(QMoveEvent* event) override;
    void reject() override;

private:
    void OnTypeChosen(int type);
    void DrawTypePictures();
    // Shows or hides the colour and angle controls for a type (shown for a
    // blank type).
    void ShowControlsFor(int type);

    CSymbolPaletteState m_state;
    std::function<void()> m_closed;
    QComboBox* m_types;
    CColourList* m_colours;
    CSpinEdit* m_angle;
    CSxGroupBox* m_colourGroup;
    CSxGroupBox* m_angleGroup;
    bool m_placed = false;
    bool m_forSelection = false;
    bool m_placing = false;
    QSettings* m_store = nullptr;
    std::optional<uint32_t> m_selectionColour;
};

} // namespace halvo
