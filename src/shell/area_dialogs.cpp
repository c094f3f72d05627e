#include "shell/area_dialogs.h"

#include "controls/colour_list.h"
#include "controls/shade_button.h"
#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "model/document.h"
#include "shell/dialog_support.h"
#include "shell/message_service.h"
#include "tools/scale_tool.h"
#include "shell/room_data_form.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace halvo {

namespace {

// A caption group box holding one field, which takes the caption as its
// accessible name.
CSxGroupBox* FieldGroup(const QString& caption, QWidget* field, QWidget* parent)
{
    CSxGroupBox* group = CSxGroupBox::DialogGroup(caption, parent);
    auto* lay = new QHBoxLayout(group);
    lay->addWidget(field);
    field->setAccessibleName(caption);
    return group;
}

} // namespace

CNewAreaDlg::CNewAreaDlg(const CHalvoEditorDoc& doc, const CDrawObj& area, area_dialog::Mode mode,
                         QWidget* parent)
    : CHeaderDialog(area_dialog::Open(area, mode).title, parent), m_doc(doc), m_area(area)
{
    setObjectName(QStringLiteral("NewAreaDlg"));
    const area_dialog::Opening opening = area_dialog::Open(area, mode);
    m_name = new QLineEdit(body());
    m_name->setObjectName(QStringLiteral("AreaName"));
    m_name->setMaxLength(opening.nameLimit);
    m_name->setText(opening.name);
    m_name->selectAll();
    m_name->setMinimumWidth(220);
    m_colours = new CColourList(body());
    m_colours->setObjectName(QStringLiteral("AreaColour"));
    FillNamedColourList(m_colours);
    m_colours->setCurrentIndex(opening.colourIndex);

    m_tabs = new QTabWidget(body());
    m_tabs->setObjectName(QStringLiteral("AreaTabs"));
    m_tabs->setAccessibleName(QStringLiteral("エリアのタブ"));
    auto* first = new QWidget(m_tabs);
    auto* box = new QVBoxLayout(first);
    box->addWidget(FieldGroup(QStringLiteral("エリア名"), m_name, first));
    box->addWidget(FieldGroup(QStringLiteral("色"), m_colours, first));
    box->addStretch();
    m_tabs->addTab(first, QStringLiteral("エリア"));
    m_room = new CRoomDataForm(m_tabs);
    m_room->SetRoom(doc.designData().room(area.name));
    m_tabs->addTab(m_room, QStringLiteral("部屋データ"));
    auto* outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_tabs);
    setTabOrder(m_name, m_colours);
    m_name->setFocus();
}

void CNewAreaDlg::OnOK()
{
    const area_dialog::Outcome outcome =
        area_dialog::Accept(m_doc, m_area, m_name->text(), m_colours->currentValue(), m_room->result());
    if (!outcome.answer) {
        // The dialog stays open with the entered text.
        CMessageService::Show(this, QMessageBox::Warning, outcome.warning);
        if (m_name->text().isEmpty() || outcome.warning.startsWith(QStringLiteral("Area[")))
            m_name->setFocus();
        else
            m_tabs->setCurrentWidget(m_room);
        return;
    }
    m_answer = outcome.answer;
    m_changed = outcome.changed;
    accept();
}

std::optional<AreaAnswer> CNewAreaDlg::Ask(QWidget* parent, const CHalvoEditorDoc& doc,
                                           const CDrawObj& area, area_dialog::Mode mode)
{
    CNewAreaDlg dlg(doc, area, mode, parent);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.answer();
}

CSetScale::CSetScale(QWidget* parent, int64_t lineUnits)
    : CHeaderDialog(QStringLiteral("スケール"), parent), m_lineUnits(lineUnits)
{
    setObjectName(QStringLiteral("SetScaleDlg"));
    m_length = new CSpinEdit(body());
    m_length->setObjectName(QStringLiteral("ScaleLength"));
    m_length->Setup(/*decimals*/ 0, QStringLiteral(" mm"), /*kind*/ 0, /*showUnits*/ true,
                    /*value*/ 1000, /*min*/ 100, /*max*/ 100000, /*step*/ 100);
    m_length->SetValue(1000);
    m_length->setMinimumWidth(160);
    auto* box = new QVBoxLayout(body());
    box->addWidget(FieldGroup(QStringLiteral("長さ"), m_length, body()));
    if (lineUnits != 0) {
        // What was measured, and what the entered length makes of it.
        m_measured = new QLabel(MeasuredText(lineUnits), body());
        m_measured->setObjectName(QStringLiteral("ScaleMeasured"));
        m_resultText = new QLabel(body());
        m_resultText->setObjectName(QStringLiteral("ScaleResult"));
        box->addWidget(m_measured);
        box->addWidget(m_resultText);
        connect(m_length, &CSpinEdit::valueChanged, this, &CSetScale::ShowResult);
        ShowResult();
    }
    m_length->setFocus();
}

QString CSetScale::MeasuredText(int64_t lineUnits)
{
    return QStringLiteral("引いた線の長さ: %1 単位").arg(std::llabs(lineUnits));
}

QString CSetScale::ResultText(int64_t lineUnits, int lengthMm)
{
    const std::optional<int32_t> scale = CScaleTool::UnitsPerMetre(lineUnits, lengthMm);
    return scale ? QStringLiteral("スケール: 1 m あたり %1 単位").arg(*scale) : QString();
}

void CSetScale::ShowResult()
{
    if (m_resultText) {
        m_resultText->setText(ResultText(m_lineUnits, int(std::trunc(m_length->value()))));
        m_resultText->setAccessibleName(m_resultText->text());
    }
}

void CSetScale::OnOK()
{
    // A length still being typed counts: its editor is ended as Enter ends it.
    if (m_length->isEditing()) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_length->editor(), &enter);
    }
    m_result = int(std::trunc(m_length->value()));
    accept();
}

std::optional<int> CSetScale::Ask(QWidget* parent, int64_t lineUnits)
{
    CSetScale dlg(parent, lineUnits);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.length();
}

} // namespace halvo
