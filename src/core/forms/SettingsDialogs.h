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
    QCheckBox *chkpayment = nullptr, *chkgeneric = nullptr, *Chkuse = nullptr;
    QPushButton *cmdok = nullptr, *Cmdcancel = nullptr;
    // True when saved ("Entries Saved"); the form then closes.
    bool save();
};

// frmRegionalSettings, "Regional Settings": currency name, cent and symbol as typed, the comma style and the
// (hidden) date format. A control whose setting is not registered is hidden and never written.
class RegionalSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit RegionalSettingsForm(QWidget *parent = nullptr);
    QComboBox *cmbCurrencyName = nullptr, *cmbcurrencyCent = nullptr, *cmbCurrencySymb = nullptr;
    QComboBox *cmbCommaStyle = nullptr, *cmbDateFormat = nullptr;
    QPushButton *cmdOK = nullptr, *cmdcancel = nullptr;
    bool save();
};

} // namespace drav
