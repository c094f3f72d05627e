#pragma once

#include "controls/header_dialog.h"
#include "tools/tool_view.h"

class QCheckBox;
class QLabel;

namespace halvo {

class CSpinEdit;

// "エリア配置": the spacings along x and y and the distance to the walls, in
// millimetres, with the count they give in the area shown as they change.
// The wall distance follows half the smaller spacing until it is edited.
// OK with a grid that places nothing or too many warns and stays open.
// "照度基準で配置": the choice "目標照度" takes the spacings from the room's
// target (the fields then show them and cannot be edited) and shows the
// need, the count and the average illuminance; OK without such a fill
// warns with the reason.
class CAreaFillDlg : public CHeaderDialog {
    Q_OBJECT
public:
    CAreaFillDlg(AreaFillRequest request, QWidget* parent = nullptr);

    AreaFillAnswer answer() const;
    CSpinEdit* spacingXField() const { return m_x; }
    CSpinEdit* spacingYField() const { return m_y; }
    CSpinEdit* wallField() const { return m_wall; }
    QLabel* countLabel() const { return m_count; }
    QCheckBox* targetChoice() const { return m_toTarget; }
    QLabel* targetLabel() const { return m_target; }

    // Runs the dialog; empty on Cancel.
    static std::optional<AreaFillAnswer> Ask(QWidget* parent, const AreaFillRequest& request);

protected:
    void OnOK() override;

private:
    void SpacingChanged();
    void TargetToggled(bool on);
    void Update();

    AreaFillRequest m_request;
    CSpinEdit* m_x;
    CSpinEdit* m_y;
    CSpinEdit* m_wall;
    QLabel* m_count;
    QCheckBox* m_toTarget;
    QLabel* m_target;
    std::optional<TargetFillPreview> m_targetPreview;
    AreaFillPreview m_preview;
    bool m_wallEdited = false;
    bool m_settingWall = false;
};

} // namespace halvo
