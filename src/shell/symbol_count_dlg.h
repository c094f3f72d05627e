#pragma once

#include "controls/header_dialog.h"

#include <cstdint>
#include <functional>

class QLineEdit;

namespace halvo {

class CLineSpacingGroup;

// The count dialogs of symbol placement (modal, made afresh for each use):
// "個数入力" with count fields of digits only. A value above 100 turns into
// "100" as it is typed; OK with a count of 0 warns and stays open.
class CSymbolCount_Line : public CHeaderDialog {
    Q_OBJECT
public:
    explicit CSymbolCount_Line(QWidget* parent = nullptr);
    int count() const { return m_count; }
    QLineEdit* countField() const { return m_field; }
    // The second way in, by spacing along the line (countAt: the count a
    // spacing in mm gives; scaleUsable: the layout's scale can turn
    // millimetres into layout units); null until added.
    void AddSpacingWay(std::function<int64_t(int)> countAt, bool scaleUsable = true);
    CLineSpacingGroup* spacingWay() const { return m_spacing; }

protected:
    void OnOK() override;

private:
    QLineEdit* m_field;
    int m_count = 0;
    CLineSpacingGroup* m_spacing = nullptr;
};

class CSymbolCount_Rect : public CHeaderDialog {
    Q_OBJECT
public:
    explicit CSymbolCount_Rect(QWidget* parent = nullptr);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    QLineEdit* rowField() const { return m_rowField; }
    QLineEdit* columnField() const { return m_columnField; }

protected:
    void OnOK() override;

private:
    QLineEdit* m_rowField;
    QLineEdit* m_columnField;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace halvo
