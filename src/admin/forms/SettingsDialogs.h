#pragma once

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace drav {

// frmsysdravolin, "Tunning": three general switches, each a check box tagged with its setting's code. OK
// writes all three in one transaction and reads the settings again.
class GeneralTuningForm : public QWidget {
    Q_OBJECT
public:
    explicit GeneralTuningForm(QWidget *parent = nullptr);
    QCheckBox *paymentBox() const { return m_chkPayment; }
    QCheckBox *genericBox() const { return m_chkGeneric; }
    QCheckBox *newBatchBox() const { return m_chkUse; }
    QPushButton *okButton() const { return m_cmdOk; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    // True when saved ("Entries Saved"); the form then closes.
    bool save();

private:
    QCheckBox *m_chkPayment = nullptr;
    QCheckBox *m_chkGeneric = nullptr;
    QCheckBox *m_chkUse = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

// frmRegionalSettings, "Regional Settings": currency name, cent and symbol as typed, the comma style and the
// (hidden) date format. A control whose setting is not registered is hidden and never written.
class RegionalSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit RegionalSettingsForm(QWidget *parent = nullptr);
    QComboBox *currencyNameBox() const { return m_cmbCurrencyName; }
    QComboBox *currencyCentBox() const { return m_cmbCurrencyCent; }
    QComboBox *currencySymbolBox() const { return m_cmbCurrencySymbol; }
    QComboBox *commaStyleBox() const { return m_cmbCommaStyle; }
    QComboBox *dateFormatBox() const { return m_cmbDateFormat; }
    QPushButton *okButton() const { return m_cmdOk; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    bool save();

private:
    QComboBox *m_cmbCurrencyName = nullptr;
    QComboBox *m_cmbCurrencyCent = nullptr;
    QComboBox *m_cmbCurrencySymbol = nullptr;
    QComboBox *m_cmbCommaStyle = nullptr;
    QComboBox *m_cmbDateFormat = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

} // namespace drav
