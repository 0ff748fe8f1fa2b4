#pragma once

#include "masters/checks/MasterHooks.h"
#include "masters/master/MasterDef.h"

#include <QHash>
#include <QWidget>

class QPushButton;

namespace drav {

class Grid;

// The grid view of a master: every row in one grid, edited in place; OK writes the changed rows together.
class MasterGridView : public QWidget, public MasterContext {
    Q_OBJECT
public:
    MasterGridView(const MasterDef &def, Connection &conn, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    // The grid column of a field, -1 when none.
    int columnOf(const QString &field) const;
    // Writes the marked rows in one transaction; false (and the form stays) when that fails.
    bool save();

    QString tag() const override { return m_def.Tag; }
    QString tableName() const override { return m_def.tabname; }
    bool isAdding() const override { return false; }
    bool isGridView() const override { return true; }
    Connection &connection() override { return m_conn; }
    QStringList fieldColumns() const override;
    QVariant fieldValue(const QString &column) const override;
    void setFieldValue(const QString &column, const QVariant &value) override;
    void focusField(const QString &) override {}
    QString currentCode() const override;
    QString editKey() const override { return currentCode(); }
    QList<QPair<QString, QVariantMap>> changedRows() const override;
    void requery() override {}
    void showExisting(const QString &) override {}

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void gridedit(int keyAscii);
    bool commitCell(int row, int col, QWidget *editor);
    const FldProps *fieldAt(int col) const;

    MasterDef m_def;
    Connection &m_conn;
    Grid *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    int m_markCol = 0;
    QHash<int, QVariantMap> m_changes; // grid row -> column -> typed value
};

} // namespace drav
