#pragma once

#include "controls/header_dialog.h"
#include "tools/dialogs/area_dialog.h"

#include <cstdint>
#include <optional>

class QLabel;

class QLineEdit;
class QTabWidget;

namespace halvo {

class CColourList;
class CDrawObj;
class CHalvoEditorDoc;
class CRoomDataForm;
class CSpinEdit;

// The area dialog: the name (at most 30 characters) and the colour of an
// area in its first tab, the area's room data ("部屋データ") in its second,
// in add mode for a new area and in edit mode for the area list. It
// changes nothing itself: answer() is what OK confirmed.
class CNewAreaDlg : public CHeaderDialog {
    Q_OBJECT
public:
    CNewAreaDlg(const CHalvoEditorDoc& doc, const CDrawObj& area, area_dialog::Mode mode,
                QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    CColourList* colourList() const { return m_colours; }
    CRoomDataForm* roomForm() const { return m_room; }
    QTabWidget* tabs() const { return m_tabs; }
    // After OK: the name and colour, and whether they differ from the area's.
    const std::optional<AreaAnswer>& answer() const { return m_answer; }
    bool changed() const { return m_changed; }

    // Shows the dialog modally; the answer on OK, empty on Cancel.
    static std::optional<AreaAnswer> Ask(QWidget* parent, const CHalvoEditorDoc& doc,
                                         const CDrawObj& area, area_dialog::Mode mode);

protected:
    void OnOK() override;

private:
    const CHalvoEditorDoc& m_doc;
    const CDrawObj& m_area;
    QLineEdit* m_name = nullptr;
    CColourList* m_colours = nullptr;
    CRoomDataForm* m_room = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::optional<AreaAnswer> m_answer;
    bool m_changed = false;
};

// The scale dialog: the real length of the reference line in whole
// millimetres, 100 to 100000 in steps of 100; it always opens at 1000 mm.
class CSetScale : public CHeaderDialog {
    Q_OBJECT
public:
    // lineUnits: the length of the reference line in layout units, shown
    // with the scale that the entered length gives (0: neither is shown).
    explicit CSetScale(QWidget* parent = nullptr, int64_t lineUnits = 0);

    CSpinEdit* lengthField() const { return m_length; }
    QLabel* measuredLabel() const { return m_measured; }
    QLabel* resultLabel() const { return m_resultText; }
    static QString MeasuredText(int64_t lineUnits);
    // The scale a length gives, "1 m あたり N 単位".
    static QString ResultText(int64_t lineUnits, int lengthMm);
    // The length confirmed by OK (the field's value truncated toward zero).
    int length() const { return m_result; }

    static std::optional<int> Ask(QWidget* parent, int64_t lineUnits = 0);

protected:
    void OnOK() override;

private:
    void ShowResult();

    int64_t m_lineUnits = 0;
    QLabel* m_measured = nullptr;
    QLabel* m_resultText = nullptr;
    CSpinEdit* m_length = nullptr;
    int m_result = 1000;
};

} // namespace halvo
