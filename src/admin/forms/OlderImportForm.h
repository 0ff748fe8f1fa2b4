#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drav {

class Connection;
class OlderSource;

// "Import Data from Access Based Dravolin" ("frmDravolinImport"): "Choose" picks the older database and
// lists its tables with their rows; "Import Data" fills this (blank) database from it in one transaction.
class OlderImportForm : public QWidget {
    Q_OBJECT
public:
    // How a chosen file is read; the Access reader unless another is given.
    using SourceOpener = std::function<std::unique_ptr<OlderSource>(const QString &path)>;
    explicit OlderImportForm(Connection &main, QWidget *parent = nullptr, SourceOpener opener = {});
    ~OlderImportForm() override;

    void choose();
    void importData();

    QLineEdit *pathBox() const { return m_path; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *importButton() const { return m_import; }
    QLabel *patience() const { return m_patience; }

private:
    Connection &m_main;
    SourceOpener m_opener;
    QLineEdit *m_path = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_import = nullptr;
    QLabel *m_patience = nullptr;
    QLabel *m_progress = nullptr;
};

} // namespace drav
