// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/fixture_data_dlg.h"

#include "model/lighting_tables.h"
#include "model/symbol_types.h"
#include "shell/dialog_support.h"
#include "shell/lighting_settings.h"
#include "shell/message_service.h"
#include "tools/undo/edit_session.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace halvo {

namespace {

QString SetHeader(const UfSet& s)
{
    return QStringLiteral("%1/%2/%3").arg(s.reflectances[0]).arg(s.reflectances[1]).arg(s.reflectances[2]);
}

} // namespace

CFixtureDataDlg::CFixtureDataDlg(const DesignData& data, QSettings* settings, QWidget* parent)
    : CHeaderDialog(QCoreApplication::translate("FixtureDataDlg", "器具データ"), parent), m_original(data), m_settings(settings)
{
    setObjectName(QStringLiteral("FixtureDataDlg"));
    for (int t = 0; t < 16; ++t)
        m_work[std::size_t(t)] = EffectiveFixture(data, t);

    m_type = new QComboBox(body());
    m_type->setAccessibleName(QCoreApplication::translate("FixtureDataDlg", "シンボルのタイプ"));
    m_type->setObjectName(QStringLiteral("FixtureType"));
    for (int t = 0; t < 16; ++t)
        m_type->addItem(QStringLiteral("%1: %2").arg(t).arg(SymbolTypeShownName(t)), t);
    m_name = new QLineEdit(body());
    m_name->setAccessibleName(QCoreApplication::translate("FixtureDataDlg", "名称"));
    m_name->setMaxLength(100);
    m_model = new QLineEdit(body());
    m_model->setAccessibleName(QCoreApplication::translate("FixtureDataDlg", "型番"));
    m_model->setMaxLength(100);
    m_kind = new QComboBox(body());
    m_kind->setAccessibleName(QCoreApplication::translate("FixtureDataDlg", "種類"));
    m_kind->addItem(QCoreApplication::translate("FixtureDataDlg", "ダウンライト"), QStringLiteral("downlight"));
    m_kind->addItem(QCoreApplication::translate("FixtureDataDlg", "直管器具"), QStringLiteral("tube"));
    m_kind->addItem(QCoreApplication::translate("FixtureDataDlg", "スクエアパネル"), QStringLiteral("panel"));
    m_kind->addItem(QCoreApplication::translate("FixtureDataDlg", "機器 (光なし)"), QStringLiteral("device"));
    m_flux = NumberField(body(), QCoreApplication::translate("FixtureDataDlg", "光束"), 0, 0, 1e6, 100, QStringLiteral(" lm"));
    m_power = NumberField(body(), QCoreApplication::translate("FixtureDataDlg", "消費電力"), 1, 0, 1e5, 1, QStringLiteral(" W"));
    m_cct = NumberField(body(), QCoreApplication::translate("FixtureDataDlg", "色温度"), 0, 0, 20000, 100, QStringLiteral(" K"));
    m_height = NumberField(body(), QCoreApplication::translate("FixtureDataDlg", "取付高さ"), 2, 0, 50, 0.1, QStringLiteral(" m"));
    m_height->setSpecialValueText(QCoreApplication::translate("FixtureDataDlg", "天井高"));
    m_shr = NumberField(body(), QStringLiteral("SHR"), 2, 0, 10, 0.05, QString());
    m_uf = new QTableWidget(body());
    m_uf->setObjectName(QStringLiteral("UfTable"));
    m_uf->setAccessibleName(QCoreApplication::translate("FixtureDataDlg", "照明率表"));
    m_uf->setMinimumHeight(180);
    m_uf->verticalHeader()->setVisible(false);
    m_uf->verticalHeader()->setDefaultSectionSize(m_uf->fontMetrics().height() + 6);
    m_uf->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_uf->setMinimumWidth(420);
    m_addRow = new QPushButton(QCoreApplication::translate("FixtureDataDlg", "行追加"), body());
    m_removeRow = new QPushButton(QCoreApplication::translate("FixtureDataDlg", "行削除"), body());
    m_reset = new QPushButton(QCoreApplication::translate("FixtureDataDlg", "既定値に戻す"), body());
    m_saveDefaults = new QPushButton(QCoreApplication::translate("FixtureDataDlg", "既定として保存"), body());
    m_saveDefaults->setObjectName(QStringLiteral("SaveDefaults"));
    m_saveDefaults->setEnabled(settings != nullptr);
    for (QPushButton* b : {m_addRow, m_removeRow, m_reset, m_saveDefaults}) {
        b->setAccessibleName(b->text());
        b->setAutoDefault(false);
    }

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "タイプ"), m_type);
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "名称"), m_name);
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "型番"), m_model);
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "種類"), m_kind);
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "光束"), m_flux);
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "消費電力"), m_power);
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "色温度"), m_cct);
    form->addRow(QCoreApplication::translate("FixtureDataDlg", "取付高さ"), m_height);
    form->addRow(QStringLiteral("SHR"), m_shr);
    auto* rows = new QHBoxLayout;
    rows->addWidget(m_addRow);
    rows->addWidget(m_removeRow);
    rows->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_reset);
    bottom->addStretch();
    bottom->addWidget(m_saveDefaults);
    auto* outer = new QVBoxLayout(body());
    outer->addLayout(form);
    outer->addWidget(m_uf);
    outer->addLayout(rows);
    outer->addLayout(bottom);

    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index == m_shown)
            return;
        if (const QString problem = Store(); !problem.isEmpty()) {
            CMessageService::Show(this, QMessageBox::Warning, problem);
            const QSignalBlocker block(m_type);
            m_type->setCurrentIndex(m_shown);
            return;
        }
        Show(index);
    });
    connect(m_addRow, &QPushButton::clicked, this, [this] {
        const int row = m_uf->rowCount();
        m_uf->insertRow(row);
        for (int c = 0; c < m_uf->columnCount(); ++c)
            m_uf->setItem(row, c, new QTableWidgetItem(row > 0 && m_uf->item(row - 1, c) ? m_uf->item(row - 1, c)->text() : QString()));
    });
    connect(m_removeRow, &QPushButton::clicked, this, [this] {
        if (m_uf->rowCount() > 0)
            m_uf->removeRow(m_uf->currentRow() >= 0 ? m_uf->currentRow() : m_uf->rowCount() - 1);
    });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_work[std::size_t(m_shown)] = DefaultFixture(m_shown);
        const int shown = m_shown;
        m_shown = -1;
        Show(shown);
    });
    connect(m_saveDefaults, &QPushButton::clicked, this, &CFixtureDataDlg::SaveDefaults);
    Show(0);
    m_type->setFocus();
}

void CFixtureDataDlg::Show(int type)
{
    m_shown = type;
    const FixtureData& f = m_work[std::size_t(type)];
    m_name->setText(f.name);
    m_model->setText(f.model);
    const int kind = m_kind->findData(f.kind);
    m_kind->setCurrentIndex(kind < 0 ? m_kind->findData(QStringLiteral("device")) : kind);
    m_flux->setValue(f.fluxLm);
    m_power->setValue(f.powerW);
    m_cct->setValue(f.cctK);
    m_height->setValue(f.mountingHeightM);
    m_shr->setValue(f.shr);
    // The table: room index, then one column per set of reflectances.
    const UfTable& t = f.uf;
    m_uf->clear();
    m_uf->setColumnCount(1 + int(t.sets.size()));
    QStringList headers{QCoreApplication::translate("FixtureDataDlg", "室指数")};
    for (const UfSet& s : t.sets)
        headers << SetHeader(s);
    m_uf->setHorizontalHeaderLabels(headers);
    m_uf->setRowCount(int(t.ri.size()));
    for (int r = 0; r < t.ri.size(); ++r) {
        m_uf->setItem(r, 0, new QTableWidgetItem(QString::number(t.ri[r])));
        for (int c = 0; c < t.sets.size(); ++c) {
            const QVector<double>& uf = t.sets[c].uf;
            m_uf->setItem(r, c + 1, new QTableWidgetItem(r < uf.size() ? QString::number(uf[r]) : QString()));
        }
    }
    m_uf->setEnabled(!t.sets.isEmpty());
    m_addRow->setEnabled(!t.sets.isEmpty());
    m_removeRow->setEnabled(!t.sets.isEmpty());
}

QString CFixtureDataDlg::Store()
{
    if (m_shown < 0)
        return {};
    FixtureData& f = m_work[std::size_t(m_shown)];
    f.name = m_name->text();
    f.model = m_model->text();
    f.kind = m_kind->currentData().toString();
    f.fluxLm = m_flux->value();
    f.powerW = m_power->value();
    f.cctK = m_cct->value();
    f.mountingHeightM = m_height->value();
    f.shr = m_shr->value();
    UfTable t;
    t.sets = f.uf.sets;
    for (UfSet& s : t.sets)
        s.uf.clear();
    for (int r = 0; r < m_uf->rowCount(); ++r) {
        auto number = [&](int c, double* out) {
            const QTableWidgetItem* item = m_uf->item(r, c);
            bool ok = false;
            *out = item ? item->text().trimmed().toDouble(&ok) : 0;
            return ok && std::isfinite(*out);
        };
        double ri = 0;
        if (!number(0, &ri))
            return QCoreApplication::translate("FixtureDataDlg", "照明率表の %1 行目の室指数が数ではありません").arg(r + 1);
        t.ri.push_back(ri);
        for (int c = 0; c < t.sets.size(); ++c) {
            double uf = 0;
            if (!number(c + 1, &uf))
                return QCoreApplication::translate("FixtureDataDlg", "照明率表の %1 行目の照明率が数ではありません").arg(r + 1);
            t.sets[c].uf.push_back(uf);
        }
    }
    if (t.ri.size() > kDesignDataMaxTableRows)
        return QCoreApplication::translate("FixtureDataDlg", "照明率表は %1 行までです").arg(kDesignDataMaxTableRows);
    f.uf = t;
    if (const QString problem = FixtureDataProblem(f); !problem.isEmpty())
        return QCoreApplication::translate("FixtureDataDlg", "タイプ %1: %2").arg(m_shown).arg(problem);
    return {};
}

DesignData CFixtureDataDlg::result() const
{
    DesignData out = m_original;
    for (int t = 0; t < 16; ++t) {
        if (m_work[std::size_t(t)] != EffectiveFixture(m_original, t))
            out.setFixture(t, m_work[std::size_t(t)]);
    }
    return out;
}

void CFixtureDataDlg::OnOK()
{
    if (const QString problem = Store(); !problem.isEmpty()) {
        CMessageService::Show(this, QMessageBox::Warning, problem);
        return;
    }
    for (int t = 0; t < 16; ++t) {
        if (const QString problem = FixtureDataProblem(m_work[std::size_t(t)]); !problem.isEmpty()) {
            CMessageService::Show(this, QMessageBox::Warning, QCoreApplication::translate("FixtureDataDlg", "タイプ %1: %2").arg(t).arg(problem));
            m_type->setCurrentIndex(t);
            return;
        }
    }
    accept();
}

void CFixtureDataDlg::SaveDefaults()
{
    if (!m_settings)
        return;
    if (const QString problem = Store(); !problem.isEmpty()) {
        CMessageService::Show(this, QMessageBox::Warning, problem);
        return;
    }
    DesignData defaults;
    for (int t = 0; t < 16; ++t) {
        if (m_work[std::size_t(t)] != DefaultFixture(t))
            defaults.setFixture(t, m_work[std::size_t(t)]);
    }
    SaveFixtureDefaults(*m_settings, defaults);
    m_settings->sync();
    CMessageService::Show(this, QMessageBox::Information,
                          QCoreApplication::translate("FixtureDataDlg", "この器具データを新しいレイアウトの既定として保存しました。"));
}

bool CFixtureDataDlg::Run(CEditSession& session, QSettings* settings, QWidget* parent)
{
    CFixtureDataDlg dlg(session.document().designData(), settings, parent);
    if (CMessageService::RunModal(dlg) != QDialog::Accepted)
        return false;
    session.SetDesignData(dlg.result(), QCoreApplication::translate("FixtureDataDlg", "器具データ"));
    return true;
}

} // namespace halvo
