#pragma once

#include "core/db/Recordset.h"
#include "masters/forms/HookPrompt.h"
#include "masters/master/MasterDef.h"
#include "ui/keyboard/TypedChanges.h"

#include <QHash>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace drav {

class Grid;

// The grid view of a master: every row in one grid, edited in place; OK writes the changed rows together.
class MasterGridView : public QWidget, public MasterContext, public TypedChanges {
    Q_OBJECT
public:
    // The rows come in the master's current order (its default order when none is given).
    MasterGridView(const MasterDef &def, Connection &conn, QWidget *parent = nullptr,
                   const QString &currorder = {});

    Grid *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    // The grid column of a field, -1 when none.
    int columnOf(const QString &field) const;
    // Writes the marked rows in one transaction; false (and the form stays) when that fails.
    bool save();
    // Cells typed and not yet saved: Esc asks before they are dropped.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;
    // "&Find" (from the first row) and "Ne&xt" (from the row after the current one): the first row whose cell
    // in the field chosen in List1 begins with the text of Text3, ignoring case. Nothing found: the message,
    // and the current cell stays.
    bool findInColumn(bool fromFirst);
    // The second "Find": the text of Text2 in the current order's column, typed-ahead as in the pick lists.
    bool findInOrder();
    QComboBox *searchField() const { return m_searchField; }
    QLineEdit *searchText() const { return m_searchText; }
    QLineEdit *orderText() const { return m_orderText; }
    QPushButton *findButton() const { return m_seek; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *orderFindButton() const { return m_orderFind; }

    QString tag() const override { return m_def.tag; }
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
    std::optional<QString> askText(const QString &told, const QString &prompt) override
    {
        return askHookText(told, prompt);
    }
    std::optional<QString> chooseFile(const FileRequest &request) override { return chooseHookFile(request); }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void buildSearch(QBoxLayout *box);
    void foundRow(int row);
    void editGridCell(int keyAscii);
    bool commitCell(int row, int col, QWidget *editor);
    const FieldDef *fieldAt(int col) const;

    MasterDef m_def;
    Connection &m_conn;
    Grid *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_currorder;
    Recordset m_rs;
    QComboBox *m_searchField = nullptr;
    QLineEdit *m_searchText = nullptr;
    QLineEdit *m_orderText = nullptr;
    QPushButton *m_seek = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_orderFind = nullptr;
    int m_markCol = 0;
    QHash<int, QVariantMap> m_changes; // grid row -> column -> typed value
};

} // namespace drav
