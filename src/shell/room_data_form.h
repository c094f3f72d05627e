#pragma once

#include "model/design_data.h"
#include "model/lighting_tables.h"

#include "controls/header_dialog.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace halvo {

// The room data of one area: the room type from the table of target
// illuminances (choosing one sets the target and names its source), the
// target, the ceiling and work-plane heights, the reflectances of ceiling,
// walls and floor, and the maintenance factor. The area dialog shows it in
// its second tab, the schedule pane in a dialog of its own.
class CRoomDataForm : public QWidget {
    Q_OBJECT
public:
    explicit CRoomDataForm(QWidget* parent = nullptr);

    // The area's room data, or none (the fields then show a default room).
    void SetRoom(const std::optional<RoomData>& room);
    // What the fields hold now.
    RoomData room() const;
    // The room data to keep: the fields when the area had room data or
    // when any field was changed, else none.
    std::optional<RoomData> result() const;
    // Why the fields cannot be kept, or empty.
    QString problem() const;

    QComboBox* typeField() const { return m_type; }
    QDoubleSpinBox* targetField() const { return m_target; }
    QDoubleSpinBox* ceilingField() const { return m_ceiling; }
    QDoubleSpinBox* workPlaneField() const { return m_workPlane; }
    QDoubleSpinBox* mfField() const { return m_mf; }
    QLabel* sourceLabel() const { return m_source; }

    // The table of room types every form offers (the built-in one until set).
    static const QVector<RoomType>& roomTypes();
    static void SetRoomTypes(const QVector<RoomType>& types);

private:
    void TypeChosen();

    QComboBox* m_type;
    QDoubleSpinBox* m_target;
    QDoubleSpinBox* m_ceiling;
    QDoubleSpinBox* m_workPlane;
    QDoubleSpinBox* m_refl[3];
    QDoubleSpinBox* m_mf;
    QLabel* m_source;
    bool m_had = false;
    RoomData m_shown;
    bool m_filling = false;
};

class CEditSession;

// "部屋データ": the room data of one area on its own, for the schedule pane.
class CRoomDataDlg : public CHeaderDialog {
    Q_OBJECT
public:
    CRoomDataDlg(const QString& areaName, const std::optional<RoomData>& room, QWidget* parent = nullptr);
    CRoomDataForm* form() const { return m_form; }

    // Opens the dialog on an area of the session's document; OK pushes one
    // step when the data changed.
    static bool Run(CEditSession& session, const QString& areaName, QWidget* parent);

protected:
    void OnOK() override;

private:
    CRoomDataForm* m_form;
};

} // namespace halvo
