#pragma once

#include "controls/header_dialog.h"
#include "model/lighting_tables.h"

class QPushButton;
class QSettings;
class QTableWidget;

namespace halvo {

// "照度基準": the table of room types that the room data offers, one row per
// type: key (kept in the room data), name, target illuminance and where the
// value comes from. OK keeps the table in the settings; "既定に戻す" shows the
// built-in table again. Rows without a key or with a target that is not a
// positive number are refused with the row named.
class CRoomTypesDlg : public CHeaderDialog {
    Q_OBJECT
public:
    explicit CRoomTypesDlg(const QVector<RoomType>& types, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* resetButton() const { return m_reset; }
    // The table after OK.
    const QVector<RoomType>& types() const { return m_types; }

    // Opens the dialog on the table the room data offers; OK keeps it there
    // and in the settings.
    static bool Run(QSettings* settings, QWidget* parent);

protected:
    void OnOK() override;

private:
    void Fill(const QVector<RoomType>& types);

    QTableWidget* m_table;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_reset;
    QVector<RoomType> m_types;
};

} // namespace halvo
