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
    QCheckBox *stopBox() const { return m_stopEditing; }
    QPushButton *saveButton() const { return m_save; }
    // After "Are you sure you want to Save Settings": true when saved.
    bool save();

private:
    QCheckBox *m_stopEditing = nullptr;
    QPushButton *m_save = nullptr;
};

// frmcurrdate, "Change Current Date": the working date of this run of the program.
class CurrentDateForm : public QDialog {
    Q_OBJECT
public:
    explicit CurrentDateForm(QWidget *parent = nullptr);
    DateBox *dateBox() const { return m_date; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    DateBox *m_date = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// frmmanadatoryfeild: whether the panel of the bills of one transaction code and kind of sale must be
// filled.
class MandatoryFieldsForm : public QDialog {
    Q_OBJECT
public:
    MandatoryFieldsForm(const QString &tc, const QString &typeOfSale, bool panel, QWidget *parent = nullptr);
    QCheckBox *panelBox() const { return m_panel; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool save();

private:
    QString m_tc;
    QString m_typeOfSale;
    QCheckBox *m_panel = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

// frmSetRunningCounter, "Set Running Counter": the document counters, and the value of one set anew.
class RunningCounterForm : public QWidget {
    Q_OBJECT
public:
    explicit RunningCounterForm(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *exitButton() const { return m_exit; }
    QPushButton *saveButton() const { return m_save; }
    QLineEdit *valueBox() const { return m_newCounter; }
    QLabel *selectedLabel() const { return m_selectedCounter; }
    QWidget *changePanel() const { return m_changePanel; }
    QRadioButton *option(const QString &name) const;
    bool save();

private:
    void loadGrid();
    void startChange();

    QString m_code;
    Grid *m_grid = nullptr;
    QWidget *m_changePanel = nullptr;
    QLabel *m_selectedCounter = nullptr;
    QLineEdit *m_newCounter = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_save = nullptr;
    QList<QRadioButton *> m_options;
};

} // namespace drav
