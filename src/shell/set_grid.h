#pragma once

#include "controls/header_dialog.h"
#include "tools/dialogs/grid_settings.h"

class QButtonGroup;
class QRadioButton;

namespace halvo {

class CColourButton;
class CEditSession;
class CSpinEdit;
class CSxGroupBox;

// The grid settings dialog ("グリッド"): colour, line type and the spacing
// along x and y. values() holds what OK read back.
class CSetGrid : public CHeaderDialog {
    Q_OBJECT
public:
    explicit CSetGrid(const GridValues& values, QWidget* parent = nullptr);

    const GridValues& values() const { return m_values; }
    CSpinEdit* sizeXEdit() const { return m_sizeX; }
    CSpinEdit* sizeYEdit() const { return m_sizeY; }
    CColourButton* colourButton() const { return m_colour; }
    QRadioButton* lineTypeRadio(int radio) const;

    // Runs the dialog on the grid of a session's document: on OK a change
    // of any value is one undoable step, which marks the document modified
    // and repaints its views; true then.
    static bool Run(CEditSession& session, QWidget* parent);

protected:
    void OnOK() override;

private:
    GridValues m_values;
    CSpinEdit* m_sizeX = nullptr;
    CSpinEdit* m_sizeY = nullptr;
    CColourButton* m_colour = nullptr;
    QButtonGroup* m_lineTypes = nullptr;
};

} // namespace halvo
