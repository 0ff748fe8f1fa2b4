#pragma once

#include "core/numbering/TxCode.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace drav {

// "Choose TC" (frmtc): the voucher types of one transaction code in an editable list, the caller's type
// proposed. Ok hands back the text (a typed type too); Cancel, Esc and the close box set `quit` and change
// nothing.
class VoucherTypePicker : public QDialog {
    Q_OBJECT
public:
    VoucherTypePicker(TxCode tc, const QString &oldType, QWidget *parent = nullptr);

    bool quit() const { return m_quit; }
    QString chosen() const;
    QComboBox *typeBox() const { return m_types; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void reject() override;

private:
    QLabel *m_prompt = nullptr;      // "lbl"
    QComboBox *m_types = nullptr;    // "Combo1"
    QPushButton *m_ok = nullptr;     // "cmdback"
    QPushButton *m_cancel = nullptr; // "Command1"
    bool m_quit = true;
};

// Shows the picker through the prompt service; the chosen type, or nothing when cancelled.
std::optional<QString> chooseVoucherType(TxCode tc, const QString &oldType, QWidget *parent = nullptr);

} // namespace drav
