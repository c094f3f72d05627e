// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recovery_dlg.h"

#include "shell/message_service.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace halvo {

namespace {

QString TimeText(const QDateTime& t)
{
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : CRecoveryDlg::tr("不明");
}

} // namespace

QStringList CRecoveryDlg::RowTexts(const RecoveryEntry& e)
{
    const QString name = !e.layoutName.isEmpty()     ? e.layoutName
                         : !e.originalPath.isEmpty() ? QFileInfo(e.originalPath).completeBaseName()
                                                     : tr("(不明なレイアウト)");
    const QString state = e.damaged           ? tr("破損: %1").arg(e.problem)
                          : e.originalChanged ? tr("回復できます (元のファイルはこの後にも保存されています)")
                                              : tr("回復できます");
    return {name, TimeText(e.originalSaved), TimeText(e.written), state};
}

CRecoveryDlg::CRecoveryDlg(std::vector<RecoveryEntry> entries, Action recover, Action discard, QWidget* parent)
    : CHeaderDialog(tr("ドキュメントの回復"), parent, Buttons::CloseOnly), m_entries(std::move(entries)),
      m_recoverAction(std::move(recover)), m_discardAction(std::move(discard))
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setAccessibleName(tr("ドキュメントの回復"));
    auto* layout = new QVBoxLayout(body());
    auto* intro = new QLabel(tr("Halvo Editor は前回正しく終了しませんでした。\n"
                                "保存されていない変更の回復データがあります。"),
                             body());
    layout->addWidget(intro);

    m_list = new QTreeWidget(body());
    m_list->setObjectName(QStringLiteral("RecoveryList"));
    m_list->setAccessibleName(tr("回復できるレイアウト"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({tr("レイアウト"), tr("最後の保存"), tr("回復データの保存"), tr("状態")});
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumSize(620, 160);
    intro->setBuddy(m_list);
    layout->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto makeButton = [this, buttons](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, body());
        b->setAccessibleName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_recover = makeButton(tr("回復(&R)"), tr("回復"));
    m_discard = makeButton(tr("破棄(&D)"), tr("破棄"));
    m_later = makeButton(tr("後で(&L)"), tr("後で"));
    m_recover->setDefault(true);
    layout->addLayout(buttons);
    setTabOrder(m_list, m_recover);
    setTabOrder(m_recover, m_discard);
    setTabOrder(m_discard, m_later);

    connect(m_recover, &QPushButton::clicked, this, &CRecoveryDlg::OnRecover);
    connect(m_discard, &QPushButton::clicked, this, &CRecoveryDlg::OnDiscard);
    connect(m_later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CRecoveryDlg::UpdateButtons);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] {
        if (m_recover->isEnabled())
            OnRecover();
    });
    Fill();
    m_list->setFocus();
}

void CRecoveryDlg::Fill()
{
    const int current = std::max(0, CurrentIndex());
    m_list->clear();
    for (const RecoveryEntry& e : m_entries) {
        auto* item = new QTreeWidgetItem(m_list, RowTexts(e));
        item->setToolTip(0, QDir::toNativeSeparators(e.originalPath));
    }
    for (int c = 0; c < m_list->columnCount() - 1; ++c)
        m_list->resizeColumnToContents(c);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::min(current, m_list->topLevelItemCount() - 1)));
    UpdateButtons();
}

int CRecoveryDlg::CurrentIndex() const
{
    // While the list is refilled it may name a row that has gone.
    const int i = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    return i < int(m_entries.size()) ? i : -1;
}

void CRecoveryDlg::UpdateButtons()
{
    const int i = CurrentIndex();
    m_recover->setEnabled(i >= 0 && !m_entries[std::size_t(i)].damaged);
    m_discard->setEnabled(i >= 0);
}

void CRecoveryDlg::OnRecover()
{
    const int i = CurrentIndex();
    if (i < 0 || m_entries[std::size_t(i)].damaged)
        return;
    const QString error = m_recoverAction ? m_recoverAction(m_entries[std::size_t(i)]) : QString();
    if (error.isEmpty()) {
        Remove(i);
        return;
    }
    CMessageService::Warning(this, tr("レイアウトを回復できませんでした。\n%1").arg(error));
    // Offered as it is now: damaged, so that it can be removed.
    m_entries[std::size_t(i)].damaged = true;
    m_entries[std::size_t(i)].problem = error;
    Fill();
}

void CRecoveryDlg::OnDiscard()
{
    const int i = CurrentIndex();
    if (i < 0)
        return;
    const QString name = RowTexts(m_entries[std::size_t(i)]).front();
    if (CMessageService::Show(this, QMessageBox::Warning, tr("[%1]の回復データを破棄しますか?\n破棄すると元に戻せません。").arg(name),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString error = m_discardAction ? m_discardAction(m_entries[std::size_t(i)]) : QString();
    if (!error.isEmpty()) {
        CMessageService::Warning(this, tr("回復データを破棄できませんでした。\n%1").arg(error));
        return;
    }
    Remove(i);
}

void CRecoveryDlg::Remove(int index)
{
    m_entries.erase(m_entries.begin() + index);
    Fill();
    if (m_entries.empty())
        accept();
}

} // namespace halvo
