#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace drav {

// frmtunsettings, "Settings": the sale and purchase settings on ten pages. Each bound control is named and
// tagged as its setting; a control whose setting is not registered is hidden and never written. One Save
// writes every shown control and both print formats in one transaction, then the cache; Exit drops what
// was not saved.
class SettingsScreenForm : public QDialog {
    Q_OBJECT
public:
    explicit SettingsScreenForm(QWidget *parent = nullptr);

    // The bound control of that objectName (a QCheckBox or a QLineEdit), or null.
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    QComboBox *saleFormatBox() const { return m_saleFormat; }
    QComboBox *purchaseFormatBox() const { return m_purchaseFormat; }
    QTabWidget *pages() const { return m_pages; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *exitButton() const { return m_exit; }
    // The bound controls shown and hidden by the opening.
    int shownCount() const;
    int hiddenCount() const;
    // Writes the screen; true after "Entries Saved".
    bool save();

private:
    void load();
    void applyRules(const QString &changed);
    bool checkCode(QLineEdit *box);
    // The fields over the hospital product's database: its department and the accounting product's ledgers
    // and company, each with its own message when that database is out of reach.
    void checkDepartment(QLineEdit *box);
    void showDepartmentName(const QString &code);
    void checkOrvikLedger(QLineEdit *box, const QString &unreachable);
    void checkDefaultCompany(QLineEdit *box);

    QTabWidget *m_pages = nullptr;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QLabel *> m_labels;
    QLabel *m_deptName = nullptr;
    QList<QWidget *> m_order;
    QComboBox *m_saleFormat = nullptr;
    QComboBox *m_purchaseFormat = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_exit = nullptr;
    bool m_loading = false;
};

} // namespace drav
