#include "shell/room_types_dlg.h"

#include "shell/lighting_settings.h"
#include "shell/message_service.h"
#include "shell/room_data_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace halvo {

CRoomTypesDlg::CRoomTypesDlg(const QVector<RoomType>& types, QWidget* parent)
    : CHeaderDialog(QStringLiteral("照度基準"), parent)
{
    setObjectName(QStringLiteral("RoomTypesDlg"));
    m_table = new QTableWidget(body());
    m_table->setObjectName(QStringLiteral("RoomTypesTable"));
    m_table->setAccessibleName(QStringLiteral("部屋の種類の表"));
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("キー"), QStringLiteral("名称"), QStringLiteral("目標照度 lx"), QStringLiteral("出典")});
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumSize(620, 320);
    m_add = new QPushButton(QStringLiteral("行追加"), body());
    m_remove = new QPushButton(QStringLiteral("行削除"), body());
    m_reset = new QPushButton(QStringLiteral("既定に戻す"), body());
    for (QPushButton* b : {m_add, m_remove, m_reset}) {
        b->setAccessibleName(b->text());
        b->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_reset);
    auto* outer = new QVBoxLayout(body());
    outer->addWidget(m_table);
    outer->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, [this] {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        for (int c = 0; c < 4; ++c)
            m_table->setItem(row, c, new QTableWidgetItem());
        m_table->setCurrentCell(row, 0);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (m_table->currentRow() >= 0)
            m_table->removeRow(m_table->currentRow());
    });
    connect(m_reset, &QPushButton::clicked, this, [this] { Fill(DefaultRoomTypes()); });
    Fill(types);
    m_table->setFocus();
}

void CRoomTypesDlg::Fill(const QVector<RoomType>& types)
{
    m_table->setRowCount(int(types.size()));
    for (int r = 0; r < types.size(); ++r) {
        const RoomType& t = types[r];
        m_table->setItem(r, 0, new QTableWidgetItem(t.key));
        m_table->setItem(r, 1, new QTableWidgetItem(t.name));
        m_table->setItem(r, 2, new QTableWidgetItem(QString::number(t.lux)));
        m_table->setItem(r, 3, new QTableWidgetItem(t.source));
    }
}

void CRoomTypesDlg::OnOK()
{
    QVector<RoomType> types;
    auto text = [this](int r, int c) {
        const QTableWidgetItem* item = m_table->item(r, c);
        return item ? item->text().trimmed() : QString();
    };
    for (int r = 0; r < m_table->rowCount(); ++r) {
        RoomType t{text(r, 0), text(r, 1), 0, text(r, 3)};
        bool ok = false;
        t.lux = text(r, 2).toDouble(&ok);
        QString problem;
        if (t.key.isEmpty())
            problem = QStringLiteral("%1 行目にキーがありません").arg(r + 1);
        else if (!ok || !std::isfinite(t.lux) || !(t.lux > 0))
            problem = QStringLiteral("%1 行目の目標照度は 0 より大きい数にしてください").arg(r + 1);
        else if (FindRoomType(types, t.key))
            problem = QStringLiteral("%1 行目のキー[%2]は既にあります").arg(r + 1).arg(t.key);
        if (!problem.isEmpty()) {
            CMessageService::Show(this, QMessageBox::Warning, problem);
            m_table->setCurrentCell(r, 0);
            return;
        }
        if (t.name.isEmpty())
            t.name = t.key;
        types.push_back(t);
    }
    if (types.size() > kMaxRoomTypes) {
        CMessageService::Show(this, QMessageBox::Warning,
                              QStringLiteral("部屋の種類は %1 までです").arg(kMaxRoomTypes));
        return;
    }
    if (types.isEmpty()) {
        CMessageService::Show(this, QMessageBox::Warning, QStringLiteral("部屋の種類を1つ以上入れてください"));
        return;
    }
    m_types = types;
    accept();
}

bool CRoomTypesDlg::Run(QSettings* settings, QWidget* parent)
{
    CRoomTypesDlg dlg(CRoomDataForm::roomTypes(), parent);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return false;
    CRoomDataForm::SetRoomTypes(dlg.types());
    if (settings)
        SaveRoomTypeTable(*settings, dlg.types());
    return true;
}

} // namespace halvo
