#pragma once

#include "core/numbering/Voucher.h"

#include <QDialog>
#include <functional>
#include <optional>

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;

// "Cheque Details" (frmChequeDetails): the narration of one voucher line and, for a bank line, its cheque
// number, date and drawn-on bank. Close, Esc, the close box and Enter in the narration write the values back
// into the line. Leaving the cheque number warns when the account has the same cheque in another voucher.
// A key of the voucher window's own (a save key) closes it too, as Close does, once the box with the
// keyboard lets it go; the key is then the window's (`windowKey`), so that it is neither lost nor left to
// the next voucher's keys.
class ChequeDetailsDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        bool cashTransaction = true; // narration only
        QString transactionType;     // "RECEIPT" or "PAYMENT"
        QString accountCode;         // the cash or bank account of the voucher
        QString vcode;               // lines of this voucher are not compared
        // Whether a key pressed in the panel is the voucher window's (its save keys); none: no key is.
        std::function<bool(const QKeyEvent &)> windowKey;
    };
    // A key of the window's that closed the panel.
    struct WindowKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
    };
    ChequeDetailsDialog(Voucher &line, const Setup &setup, QWidget *parent = nullptr);

    QLineEdit *narrationBox() const { return m_narration; }
    QLineEdit *chequeNoBox() const { return m_chequeNo; }
    QLineEdit *bankBox() const { return m_bank; }
    QPushButton *closeButton() const { return m_close; }
    // The window's key that closed the panel, if one did.
    std::optional<WindowKey> windowKey() const { return m_windowKey; }

    void done(int result) override;
    // The characters of a narration the box shows at once.
    static constexpr int kNarrationShown = 80;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isPayment() const;
    void writeBack();
    void insertMacro();
    // A key of the window's: true when it closed the panel, or was refused by the box with the keyboard.
    bool takeWindowKey(const QKeyEvent &key);

    Voucher &m_line;
    Setup m_setup;
    QGroupBox *m_chequeFrame = nullptr; // "Frame1"
    QLineEdit *m_chequeNo = nullptr;    // "tchqno"
    DateBox *m_chequeDate = nullptr;    // "tchqdt"
    QLineEdit *m_bank = nullptr;        // "tbankname"
    QLineEdit *m_narration = nullptr;   // "tnarr"
    QPushButton *m_close = nullptr;     // "cmdClose"
    std::optional<WindowKey> m_windowKey;
};

} // namespace drav
