#pragma once

#include "controls/header_dialog.h"
#include "model/recovery_store.h"

#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace halvo {

// "ドキュメントの回復": the recovery copies that an editor which did not exit
// cleanly left, one row per layout with the time it was last saved and the
// time its copy was written. "回復" opens the chosen copy (as modified, saved
// to its own file), "破棄" removes it, "後で" (and Close, Esc) keeps the rest
// for the next start. A damaged copy is shown as such and can only be
// removed. The work is the caller's: the dialog only chooses.
class CRecoveryDlg : public CHeaderDialog {
    Q_OBJECT
public:
    // Each returns an empty string on success, else the reason for users.
    using Action = std::function<QString(const RecoveryEntry&)>;

    CRecoveryDlg(std::vector<RecoveryEntry> entries, Action recover, Action discard, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QPushButton* recoverButton() const { return m_recover; }
    QPushButton* discardButton() const { return m_discard; }
    QPushButton* laterButton() const { return m_later; }
    const std::vector<RecoveryEntry>& entries() const { return m_entries; }

    // The texts of an entry's row: layout, last saved, copy written, state.
    static QStringList RowTexts(const RecoveryEntry& entry);

private:
    void Fill();
    void UpdateButtons();
    int CurrentIndex() const;
    void OnRecover();
    void OnDiscard();
    // The row is done with: gone from the list; the dialog closes after the last.
    void Remove(int index);

    std::vector<RecoveryEntry> m_entries;
    Action m_recoverAction;
    Action m_discardAction;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_recover = nullptr;
    QPushButton* m_discard = nullptr;
    QPushButton* m_later = nullptr;
};

} // namespace halvo
