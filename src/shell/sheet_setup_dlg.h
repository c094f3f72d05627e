#pragma once

#include "controls/header_dialog.h"
#include "drawing/plan_sheet.h"

#include <QPrinter>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPrintPreviewWidget;

namespace halvo {

class CHalvoEditorDoc;

// The sheet setup dialog ("用紙設定"): paper, orientation, scale, the part
// of the layout, what the sheet shows and the title block's fields, with a
// live preview of every page. options() holds what the fields say.
class CSheetSetupDlg : public CHeaderDialog {
    Q_OBJECT
public:
    CSheetSetupDlg(const CHalvoEditorDoc& doc, const SheetOptions& options, QWidget* parent = nullptr);
    ~CSheetSetupDlg() override;

    SheetOptions options() const;
    QPrintPreviewWidget* preview() const { return m_preview; }
    // How many times the preview was painted (for tests).
    int previewPaints() const { return m_paints; }

    // Runs the dialog on a layout's own sheet settings; the options on OK.
    // light is what the false-colour plan shows (null: nothing to show).
    static std::optional<SheetOptions> Run(const CHalvoEditorDoc& doc, QWidget* parent,
                                           std::shared_ptr<const SheetLight> light = nullptr);

private:
    void Changed();
    QComboBox* Combo(const QString& name, const QStringList& items, QWidget* parent);
    QCheckBox* Check(const QString& text, bool on, QWidget* parent);

    const CHalvoEditorDoc& m_doc;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QComboBox* m_paper = nullptr;
    QComboBox* m_orientation = nullptr;
    QComboBox* m_scale = nullptr;
    QComboBox* m_extent = nullptr;
    QCheckBox* m_background = nullptr;
    QCheckBox* m_grid = nullptr;
    QCheckBox* m_titleBlock = nullptr;
    QCheckBox* m_scaleBar = nullptr;
    QCheckBox* m_legend = nullptr;
    QCheckBox* m_schedule = nullptr;
    QCheckBox* m_north = nullptr;
    QCheckBox* m_illuminance = nullptr;
    std::shared_ptr<const SheetLight> m_light;
    QDoubleSpinBox* m_northAngle = nullptr;
    QLineEdit* m_fields[9] = {};
    int m_paints = 0;
};

// Sets a printer's page to the sheet's paper, whole, without margins.
void PreparePrinter(QPrinter& printer, const SheetOptions& options);

} // namespace halvo
