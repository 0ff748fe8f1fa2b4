#pragma once

#include "admin/companies/CompanyList.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drav {

// The company list ("frmadmin"): the companies of "ADMIN.db" in the folder, "&Import" of a company file,
// "&Dsn Import" of a data source, "&Create" of a new company, "&Delete" by code, and "&Run" (Enter or a
// double click on the list) to choose one. "E&xit" and Esc close without a choice.
class CompanyListForm : public QDialog {
    Q_OBJECT
public:
    explicit CompanyListForm(const QString &folder, QWidget *parent = nullptr,
                             const QString &welcome = QString());
    ~CompanyListForm() override;

    // The company chosen with "&Run"; nothing after "E&xit", Esc, or a row naming neither a file nor a
    // source.
    const std::optional<CompanyRow> &chosen() const { return m_chosen; }

    void reload();
    void importFile();
    void importDataSource();
    void createCompany();
    void deleteCompany();
    void choose();

    QTableWidget *grid() const { return m_grid; }
    QPushButton *button(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPath();

    std::unique_ptr<CompanyList> m_list;
    std::optional<CompanyRow> m_chosen;
    QTableWidget *m_grid = nullptr;
    QLabel *m_path = nullptr;
};

// "DSN Information" ("frmcreatedsninfo"): the data source name (a PostgreSQL service) and the company name.
// "Ok" accepts once both are given; "Cancel" and Esc reject.
class DsnInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit DsnInfoDialog(QWidget *parent = nullptr);
    QString dsnName() const;
    QString companyName() const;
    QLineEdit *dsnBox() const { return m_dsn; }
    QLineEdit *companyBox() const { return m_company; }
    void confirm();

private:
    QLineEdit *m_dsn = nullptr;
    QLineEdit *m_company = nullptr;
};

} // namespace drav
