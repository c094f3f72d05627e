#pragma once

#include "controls/header_dialog.h"
#include "tools/dialogs/new_layout.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;

namespace halvo {

class CFilenameEdit;
class CSpinEdit;

// The new-layout dialog ("新規レイアウト"): the layout's name and number, and
// either a size (a preset or entered directly) or a background image. The
// image may be a PDF plan (a page and its paper scale) or a DXF drawing
// (its layers and units), read when it is chosen. OK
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
    // The size a preset gives, and the chosen image's size with the size it
    // is fitted to.
    QLabel* sizeInfo() const { return m_sizeInfo; }
    QLabel* imageInfo() const { return m_imageInfo; }
    QRadioButton* noImageRadio() const { return m_noImage; }
    QRadioButton* imageRadio() const { return m_withImage; }
    CFilenameEdit* imagePathEdit() const { return m_path; }
    QToolButton* browseButton() const { return m_browse; }
    // The plan's group and its parts (shown for a PDF or a DXF file).
    QWidget* planGroup() const { return m_planGroup; }
    CSpinEdit* pageEdit() const { return m_page; }
    QCheckBox* paperScaleCheck() const { return m_useScale; }
    CSpinEdit* paperScaleEdit() const { return m_paperScale; }
    QLabel* thumbnail() const { return m_thumb; }
    QListWidget* layerList() const { return m_layers; }
    QComboBox* unitsList() const { return m_units; }

    // Takes a chosen file as the browse button does: a PDF shows its pages,
    // a DXF is read (with a progress bar that can cancel) to list its layers.
    void SetImagePath(const QString& path);

    // The browse button's filter.
    static QString ImageFilter();

protected:
    void OnOK() override;

private:
    void ApplyEnableRules();
    void ShowImageSize(const QString& path);
    static QString SizeText(const QString& what, QSize size);
    void Browse();
    void ShowThumbnail();
    void BuildPlanGroup();

    QString m_baseFolder;
    Create m_create;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_sizes = nullptr;
    CSpinEdit* m_width = nullptr;
    CSpinEdit* m_height = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    QLabel* m_sizeInfo = nullptr;
    QLabel* m_imageInfo = nullptr;
    QRadioButton* m_noImage = nullptr;
    QRadioButton* m_withImage = nullptr;
    CFilenameEdit* m_path = nullptr;
    QToolButton* m_browse = nullptr;
    QWidget* m_planGroup = nullptr;
    QWidget* m_pdfBox = nullptr;
    QWidget* m_dxfBox = nullptr;
    CSpinEdit* m_page = nullptr;
    QLabel* m_pageCount = nullptr;
    QCheckBox* m_useScale = nullptr;
    CSpinEdit* m_paperScale = nullptr;
    QLabel* m_thumb = nullptr;
    QListWidget* m_layers = nullptr;
    QComboBox* m_units = nullptr;
    std::shared_ptr<const DxfDrawing> m_dxf; // of the chosen DXF file
    QString m_planPath;                      // the file m_dxf or the pages belong to
};

} // namespace halvo
