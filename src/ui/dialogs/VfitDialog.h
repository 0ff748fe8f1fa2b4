#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

// FRMVFIT: a code that must exist in a table, and its "Valid for Input Tax" flag. Leaving the code box
// checks the code through the pick list (the statement `chkfldqry` when the table lacks it). `quit` is
// true after OK only; closing the window counts as Cancel.
class VfitDialog : public QDialog {
    Q_OBJECT
public:
    // Values as the opener hands them; the SQL texts are program text.
    struct Setup {
        QString prvvalue;
        QString chkfldqry;
        QString codeField;
        QString formcap;
        QString tablename;
        QString prvvfit;
        bool askFlag = true; // false: the plain code dialog (frmstax), without the flag
    };
    explicit VfitDialog(const Setup &setup, QWidget *parent = nullptr);

    // The controls tests work through; each keeps its objectName.
    QComboBox *flagBox() const { return m_flagBox; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool wasConfirmed() const { return m_confirmed; }
    QString code() const;

    // The check of the code box: the code as the table stores it, or the pick list's choice (empty when
    // the list is left).
    void checkCode();

private:
    Setup m_setup;
    bool m_confirmed = false;
    QLineEdit *m_codeBox = nullptr;  // objectName "Text1"
    QComboBox *m_flagBox = nullptr;  // objectName "Combo1"
    QPushButton *m_ok = nullptr;     // objectName "cmdok"
    QPushButton *m_cancel = nullptr; // objectName "cmdcancel"
};

// Asks for a code and its input-tax flag; the answer is code "`" flag, or the values handed in when the
// dialog is cancelled.
QString pickVfit(const QString &prvvalue, const QString &tablename, const QString &formcap,
                 const QString &codefld, const QString &chkfldqry, const QString &prvvfit);

// The plain code dialog (frmstax): a code that must exist in the table; the previous value when cancelled.
QString pickCode(const QString &prvvalue, const QString &tablename, const QString &formcap,
                 const QString &codefld, const QString &chkfldqry);

} // namespace drav
