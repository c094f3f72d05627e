#pragma once

#include "controls/header_dialog.h"
#include "tools/dialogs/new_layout.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace halvo {

class CFilenameEdit;
class CSpinEdit;

// The new-layout dialog ("新規レイアウト"): the layout's name and number, and
// either a size (a preset or entered directly) or a background image. OK
// checks the input, writes the background copy and hands the prepared
// layout to `create`, which makes and opens it; a refusal keeps the dialog
// open with the user's input.
class CNewLayoutDlg : public CHeaderDialog {
    Q_OBJECT
public:
    using Create = std::function<void(const NewLayoutPlan&)>;

    CNewLayoutDlg(const QString& baseFolder, Create create, QWidget* parent = nullptr);

    // What the fields hold now, as OK reads them.
    NewLayoutRequest request() const;

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* numberEdit() const { return m_number; }
    QComboBox* sizeList() const { return m_sizes; }
    CSpinEdit* widthEdit() const { return m_width; }
    CSpinEdit* heightEdit() const { return m_height; }
    QLabel* widthLabel() const { return m_widthLabel; }
    QLabel* heightLabel() const { return m_heightLabel; }
    QRadioButton* noImageRadio() const { return m_noImage; }
    QRadioButton* imageRadio() const { return m_withImage; }
    CFilenameEdit* imagePathEdit() const { return m_path; }
    QToolButton* browseButton() const { return m_browse; }

    // The browse button's filter.
    static QString ImageFilter();

protected:
    void OnOK() override;

private:
    void ApplyEnableRules();
    void Browse();

    QString m_baseFolder;
    Create m_create;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_sizes = nullptr;
    CSpinEdit* m_width = nullptr;
    CSpinEdit* m_height = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    QRadioButton* m_noImage = nullptr;
    QRadioButton* m_withImage = nullptr;
    CFilenameEdit* m_path = nullptr;
    QToolButton* m_browse = nullptr;
};

} // namespace halvo
