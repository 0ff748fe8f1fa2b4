#pragma once

#include "ui/picklist/PickListBase.h"

#include <QMap>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace drav {

class NumberBox;

// The multiple-choice pick list (objectName "MULSEL"): Enter or a click marks and unmarks a row, "&Select
// All" and "&Un Select All" mark every row or none, F3 finds, typing jumps in the current order, the order
// buttons and filters reopen the query and the marks stay. F5 or "&Ok" ends with the chosen codes, in the
// order of choosing; Esc or the close box cancels and leaves the caller's codes as they were.
class MulSelForm : public PickListBase {
    Q_OBJECT
public:
    // `chosen` is the caller's list of codes (not owned); codes already in it stay chosen.
    MulSelForm(const PickSetup &setup, QStringList *chosen, const Recordset &rs = {},
               QWidget *parent = nullptr);

    QString chosenNames() const;

    QPushButton *orderButton(const QString &caption) const;
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *unselectAllButton() const { return m_unselectAll; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *addButton() const { return m_add; }
    QLineEdit *searchText() const { return m_searchText; }
    QComboBox *searchOn() const { return m_searchOn; }
    // True when the grid row shows the mark.
    bool isMarked(int row) const;
    int markColumn() const;
    // The edit column (just before the mark column), -1 without one.
    int editColumn() const;
    // The values typed into the edit column, by code; they stay with their codes across a change of order.
    QMap<QString, QString> editedValues() const { return m_edits; }
    NumberBox *cellEditor() const { return m_cellEditor; }
    int codeColumn() const { return m_codeCol; }

    void redrawGrid() override;
    // Marks or unmarks the current row.
    void toggleCurrent();
    void selectAll();
    void unselectAll();
    // Finds the search text in the chosen column, from the row after the current one, wrapping.
    void find();
    // F6: marks the rows that the short list's condition picks.
    void shortList();
    void finish();

public slots:
    void reject() override;

protected:
    bool formKey(QObject *watched, QKeyEvent *key) override;
    bool typesAhead(QObject *watched) const override;
    void typeAhead(QChar ch) override;
    void backspace() override;
    void moveToTyped(int gridRow) override;

private:
    void buildUi();
    void fillGrid();
    void setMark(int row, bool marked);
    QString codeAt(int row) const;
    void refreshNames();
    void loadRemembered();
    void saveRemembered();
    void runAdd();
    bool editKey(QKeyEvent *key);
    void cellEdited(int row, int col);

    QStringList *m_chosen;
    QStringList m_atOpening;
    QMap<QString, QString> m_names; // code -> name, for the rows chosen one at a time
    QMap<QString, QString> m_edits; // code -> value typed into the edit column
    QStringList m_nameOrder;
    int m_codeCol = 0;

    QPushButton *m_ok = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_unselectAll = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_searchButton = nullptr;
    QLineEdit *m_searchText = nullptr;
    QComboBox *m_searchOn = nullptr;
    QLabel *m_selected = nullptr;
    QTextEdit *m_selectedText = nullptr;
    NumberBox *m_cellEditor = nullptr;
};

} // namespace drav
