#pragma once

#include "controls/sx_group_box.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;

namespace halvo {

class CSpinEdit;

// The way in by spacing of the line count dialog: "間隔で配置" switches it on,
// the spacing in millimetres (100 to 100 000, step 100) and the count that
// it gives on the line, shown as it changes.
class CLineSpacingGroup : public CSxGroupBox {
    Q_OBJECT
public:
    // countAt: the count that a spacing (mm) gives on the line; scaleUsable:
    // the layout's scale turns millimetres into layout units.
    CLineSpacingGroup(std::function<int64_t(int)> countAt, bool scaleUsable, QWidget* parent = nullptr);

    bool chosen() const;
    int spacingMm() const;
    int64_t count() const;
    bool scaleUsable() const { return m_scaleUsable; }
    // The count fits one placement.
    bool acceptable() const;
    // The spacing is offered again by the next dialog: called on OK.
    void Remember() const;

    QCheckBox* choice() const { return m_choice; }
    CSpinEdit* spacingField() const { return m_spacing; }
    QLabel* countLabel() const { return m_count; }

    // The warning of OK with a spacing that gives too many symbols.
    static QString TooManyText();
    // The warning of OK by spacing when the layout has no usable scale.
    static QString NoScaleText();

signals:
    void chosenChanged(bool chosen);

private:
    void Update();

    std::function<int64_t(int)> m_countAt;
    bool m_scaleUsable;
    QCheckBox* m_choice;
    CSpinEdit* m_spacing;
    QLabel* m_count;
};

} // namespace halvo
