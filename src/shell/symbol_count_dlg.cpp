#include "shell/symbol_count_dlg.h"

#include "controls/spin_edit.h"
#include "controls/sx_group_box.h"
#include "shell/line_spacing_group.h"
#include "shell/message_service.h"
#include "tools/dialogs/symbol_count.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace halvo {

namespace {

const QString kTitle = QStringLiteral("シンボル");

// A count field: digits only, initially 0, re-read at every change into
// *value (a value above 100 shows as "100").
QLineEdit* MakeCountField(QWidget* parent, const QString& name, int* value)
{
    auto* field = new QLineEdit(QStringLiteral("0"), parent);
    field->setAccessibleName(name);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setMaxLength(9);
    field->setMinimumWidth(90);
    QObject::connect(field, &QLineEdit::textChanged, field, [field, value](const QString& text) {
        const CountReading r = ReadCountField(text);
        *value = r.value;
        if (r.replacement)
            field->setText(*r.replacement);
    });
    return field;
}

CSxGroupBox* MakeCountGroup(QWidget* body)
{
    auto* outer = new QVBoxLayout(body);
    CSxGroupBox* group = CSxGroupBox::DialogGroup(QStringLiteral("個数入力"), body);
    outer->addWidget(group);
    return group;
}

void WarnCount(QWidget* parent)
{
    CMessageService::Show(parent, QMessageBox::Warning, CountWarningText(), QMessageBox::Ok);
}

} // namespace

CSymbolCount_Line::CSymbolCount_Line(QWidget* parent) : CHeaderDialog(kTitle, parent)
{
    setObjectName(QStringLiteral("SymbolCountLine"));
    CSxGroupBox* group = MakeCountGroup(body());
    auto* layout = new QVBoxLayout(group);
    m_field = MakeCountField(group, QStringLiteral("個数"), &m_count);
    layout->addWidget(m_field);
    m_field->selectAll();
    m_field->setFocus();
}

void CSymbolCount_Line::AddSpacingWay(std::function<int64_t(int)> countAt, bool scaleUsable)
{
    m_spacing = new CLineSpacingGroup(std::move(countAt), scaleUsable, body());
    body()->layout()->addWidget(m_spacing);
    connect(m_spacing, &CLineSpacingGroup::chosenChanged, m_field, [this](bool on) { m_field->setEnabled(!on); });
    setTabOrder(m_field, m_spacing->choice());
    setTabOrder(m_spacing->choice(), m_spacing->spacingField());
}

void CSymbolCount_Line::OnOK()
{
    if (m_spacing && m_spacing->chosen()) {
        if (m_spacing->acceptable()) {
            m_spacing->Remember();
            accept();
        } else {
            CMessageService::Show(this, QMessageBox::Warning,
                                  m_spacing->scaleUsable() ? CLineSpacingGroup::TooManyText()
                                                           : CLineSpacingGroup::NoScaleText(),
                                  QMessageBox::Ok);
        }
        return;
    }
    if (m_count == 0) {
        WarnCount(this);
        return;
    }
    accept();
}

CSymbolCount_Rect::CSymbolCount_Rect(QWidget* parent) : CHeaderDialog(kTitle, parent)
{
    setObjectName(QStringLiteral("SymbolCountRect"));
    CSxGroupBox* group = MakeCountGroup(body());
    auto* form = new QFormLayout(group);
    m_rowField = MakeCountField(group, QStringLiteral("行"), &m_rows);
    m_columnField = MakeCountField(group, QStringLiteral("列"), &m_columns);
    form->addRow(QStringLiteral("行"), m_rowField);
    form->addRow(QStringLiteral("列"), m_columnField);
    m_rowField->selectAll();
    m_rowField->setFocus();
}

void CSymbolCount_Rect::OnOK()
{
    if (m_rows == 0 || m_columns == 0) {
        WarnCount(this);
        return;
    }
    accept();
}

} // namespace halvo
