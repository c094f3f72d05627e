#pragma once

#include "controls/header_dialog.h"
#include "model/design_data.h"

#include <QVector>

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSettings;
class QTableWidget;

namespace halvo {

class CEditSession;

// "器具データ": the lighting data of each symbol type of a layout: name,
// model, kind, flux, power, colour temperature, mounting height, SHR and
// the UF table (room index rows, one column per set of reflectances). The
// types the layout has no data for show the defaults. OK keeps the types
// that differ from what the layout used as one undo step; "既定として保存"
// keeps the shown data as the start of every new layout. A type with
// impossible values is shown with the reason and the dialog stays open.
class CFixtureDataDlg : public CHeaderDialog {
    Q_OBJECT
public:
    CFixtureDataDlg(const DesignData& data, QSettings* settings, QWidget* parent = nullptr);

    // The layout's design data with the edited fixtures (after OK).
    DesignData result() const;

    QComboBox* typeField() const { return m_type; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* kindField() const { return m_kind; }
    QDoubleSpinBox* fluxField() const { return m_flux; }
    QDoubleSpinBox* powerField() const { return m_power; }
    QDoubleSpinBox* heightField() const { return m_height; }
    QDoubleSpinBox* shrField() const { return m_shr; }
    QTableWidget* ufTable() const { return m_uf; }
    QPushButton* saveDefaultsButton() const { return m_saveDefaults; }
    QPushButton* resetButton() const { return m_reset; }

    // Opens the dialog on a view's document; OK pushes one step.
    static bool Run(CEditSession& session, QSettings* settings, QWidget* parent);

protected:
    void OnOK() override;

private:
    void Show(int type);
    // Reads the fields into the working data of the shown type; the
    // reason when the UF table holds something that is not a number.
    QString Store();
    void SaveDefaults();

    DesignData m_original;
    QSettings* m_settings;
    std::array<FixtureData, 16> m_work;
    int m_shown = -1;
    QComboBox* m_type;
    QLineEdit* m_name;
    QLineEdit* m_model;
    QComboBox* m_kind;
    QDoubleSpinBox* m_flux;
    QDoubleSpinBox* m_power;
    QDoubleSpinBox* m_cct;
    QDoubleSpinBox* m_height;
    QDoubleSpinBox* m_shr;
    QTableWidget* m_uf;
    QPushButton* m_addRow;
    QPushButton* m_removeRow;
    QPushButton* m_reset;
    QPushButton* m_saveDefaults;
};

} // namespace halvo
