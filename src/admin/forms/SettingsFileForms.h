#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class Grid;

// "Export Settings": the system tables into ExpSetting.xml in the application folder; tells the outcome.
// Returns the file written, empty when nothing was.
QString exportSystemSettings();

// frmImportSettings, "Import Settings": lists the tables of a settings file and replaces the marked ones
// in the database. Every question comes first; then each table is written in a transaction of its own, and
// the settings are read again.
class ImportSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit ImportSettingsForm(QWidget *parent = nullptr);
    QLineEdit *pathBox() const { return m_path; }
    Grid *tables() const { return m_grid; }
    QPushButton *loadButton() const { return m_load; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *deselectAllButton() const { return m_deselectAll; }
    // Reads the file and lists its tables, all marked; false (after the message) when it cannot.
    bool loadTables();
    void markAll(bool marked);
    void toggleMark(int row);
    void importMarked();
    // "Import Bill in Zu" (shown by F12): adds the marked bill tables to the hospital product's database.
    QPushButton *billImportButton() const { return m_billImport; }
    void importBills();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList markedTables() const;

    QLineEdit *m_path = nullptr;
    Grid *m_grid = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_deselectAll = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_billImport = nullptr;
};

} // namespace drav
