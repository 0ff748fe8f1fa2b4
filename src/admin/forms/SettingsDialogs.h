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
    QCheckBox *paymentBox() const { return m_billByBillPayment; }
    QCheckBox *genericBox() const { return m_genericMandatory; }
    QCheckBox *newBatchBox() const { return m_newBatch; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // True when saved ("Entries Saved"); the form then closes.
    bool save();

private:
    QCheckBox *m_billByBillPayment = nullptr;
    QCheckBox *m_genericMandatory = nullptr;
    QCheckBox *m_newBatch = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// frmRegionalSettings, "Regional Settings": currency name, cent and symbol as typed, the comma style and the
// (hidden) date format. A control whose setting is not registered is hidden and never written.
class RegionalSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit RegionalSettingsForm(QWidget *parent = nullptr);
    QComboBox *currencyNameBox() const { return m_currencyName; }
    QComboBox *currencyCentBox() const { return m_currencyCent; }
    QComboBox *currencySymbolBox() const { return m_currencySymbol; }
    QComboBox *commaStyleBox() const { return m_commaStyle; }
    QComboBox *dateFormatBox() const { return m_dateFormat; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool save();

private:
    QComboBox *m_currencyName = nullptr;
    QComboBox *m_currencyCent = nullptr;
    QComboBox *m_currencySymbol = nullptr;
    QComboBox *m_commaStyle = nullptr;
    QComboBox *m_dateFormat = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace drav
