#pragma once

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// frmMasterSettings, "Master Settings": "Stop All Editing of Bills in Software".
class EditLockForm : public QDialog {
    Q_OBJECT
public:
    explicit EditLockForm(QWidget *parent = nullptr);
    QCheckBox *stopBox() const { return m_chkStopEditing; }
    QPushButton *saveButton() const { return m_cmdSave; }
    // After "Are you sure you want to Save Settings": true when saved.
    bool save();

private:
    QCheckBox *m_chkStopEditing = nullptr;
    QPushButton *m_cmdSave = nullptr;
};

// frmcurrdate, "Change Current Date": the working date of this run of the program.
class CurrentDateForm : public QDialog {
    Q_OBJECT
public:
    explicit CurrentDateForm(QWidget *parent = nullptr);
    DateBox *dateBox() const { return m_date; }
    QPushButton *okButton() const { return m_cmdOk; }
    QPushButton *cancelButton() const { return m_cmdCancel; }

private:
    DateBox *m_date = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

// frmmanadatoryfeild: whether the panel of the bills of one transaction code and kind of sale must be
// filled.
class MandatoryFieldsForm : public QDialog {
    Q_OBJECT
public:
    MandatoryFieldsForm(const QString &tc, const QString &typeOfSale, bool panel, QWidget *parent = nullptr);
    QCheckBox *panelBox() const { return m_chkPanel; }
    QPushButton *saveButton() const { return m_cmdSave; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
    bool save();

private:
    QString m_tc;
    QString m_typeOfSale;
    QCheckBox *m_chkPanel = nullptr;
    QPushButton *m_cmdSave = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

// frmSetRunningCounter, "Set Running Counter": the document counters, and the value of one set anew.
class RunningCounterForm : public QWidget {
    Q_OBJECT
public:
    explicit RunningCounterForm(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QPushButton *changeButton() const { return m_cmdChange; }
    QPushButton *exitButton() const { return m_cmdExit; }
    QPushButton *saveButton() const { return m_cmdSave; }
    QLineEdit *valueBox() const { return m_txtChangedCounter; }
    QLabel *selectedLabel() const { return m_lblSelected; }
    QWidget *changePanel() const { return m_frame2; }
    QRadioButton *option(const QString &name) const;
    bool save();

private:
    void loadGrid();
    void startChange();

    QString m_code;
    Grid *m_grid = nullptr;
    QWidget *m_frame2 = nullptr;
    QLabel *m_lblSelected = nullptr;
    QLineEdit *m_txtChangedCounter = nullptr;
    QPushButton *m_cmdChange = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QPushButton *m_cmdSave = nullptr;
    QList<QRadioButton *> m_options;
};

} // namespace drav
