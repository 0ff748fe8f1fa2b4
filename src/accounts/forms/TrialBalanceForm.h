#pragma once

#include "accounts/statements/TrialBalance.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace drav {

class Grid;

// The balance lists: "Trial Balance" (tbalance: one line per ledger, also the ledgers of one group) and
// "Group Wise Trial Balance" (grpledger: one line per account group). Row 0 holds the captions, row 1 is the
// sort row (a double click there sorts by the column, again reverses), the lines follow and one empty row
// ends the list. Typing searches the current column; a right click asks a text and searches the column, or
// on the Group column filters by group. Enter or a double click on a line opens the ledger (trial balance)
// or the trial balance of the group (group trial) with the same date and filters.
class TrialBalanceForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    enum class Kind { Ledgers, Groups };
    enum Column { CodeCol = 0, NameCol = 1, DebitCol = 2, CreditCol = 3, GroupCol = 4 };
    static constexpr int kFirstLine = 2;

    explicit TrialBalanceForm(Kind kind, QWidget *parent = nullptr);

    // What an opener sets before the first refresh.
    void setTrial(bool on) { m_trial = on; }
    void setGroup(const QString &grp) { m_query.grp = grp; }
    void setSuperGroup(const QString &sgrp) { m_query.sgrp = sgrp; }
    void setCodes(const QStringList &codes) { m_query.codes = codes; }
    void setFilter(const RowFilter &filter) { m_query.filter = filter; }
    void setAsOn(const QDate &date);
    void setHeader(const QString &header) { m_header = header; }
    void setCaption(const QString &caption);

    void refresh();
    void sortBy(int column);
    // The right-click question on the current column.
    void askSearch();
    // Moves to the next line whose cell in the current column begins with the text (any case), from the
    // current row (or the one below) down, then from the top; true when found.
    bool findText(const QString &text, bool fromNextRow);
    void drillDown();
    // The explicit rebuild of the opening-balance vouchers: managers only, after a question.
    void rebuildOpenings();
    // The group trial's "Show &Graph": the balance chart of the groups listed; nothing for an empty list.
    void showGraph();
    QPushButton *graphButton() const { return m_graph; }
    void PrintReport(QList<int> &options) override;

    Grid *grid() const { return m_grid; }
    const BalanceList &list() const { return m_list; }
    const TrialQuery &query() const { return m_query; }
    QLabel *debitTotal() const { return m_debitTotal; }
    QLabel *creditTotal() const { return m_creditTotal; }
    QLabel *netTotal() const { return m_net; }
    QString searchText() const { return m_search; }

    // Where the windows opened from a list show (the main window's area when the program installs it).
    static void setWindowShower(std::function<void(QWidget *window)> shower);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fill();
    void onKey(int key);
    void onDoubleClick();
    void askDate();
    void writeSearchLabel();
    QDate titleDate() const;

    Kind m_kind;
    bool m_trial = false;
    TrialQuery m_query;
    QString m_header;
    QDate m_asOn;
    BalanceList m_list;
    QString m_search;
    int m_searchCol = -1;
    int m_lastSort = -1;
    bool m_loaded = false;

    Grid *m_grid = nullptr;
    QPushButton *m_graph = nullptr; // "Command1", group trial only
    QLabel *m_title = nullptr;
    QLabel *m_debitTotal = nullptr;
    QLabel *m_creditTotal = nullptr;
    QLabel *m_net = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_searchLabel = nullptr;
    QCheckBox *m_zero = nullptr;
    QCheckBox *m_autoRefresh = nullptr;
    QPushButton *m_range = nullptr;
    QPushButton *m_rebuild = nullptr;
    VunPrintFrame *m_print = nullptr;
};

} // namespace drav
