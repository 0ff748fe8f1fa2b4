#pragma once

#include "masters/stock/StockDocument.h"
#include "ui/grid/CellEditor.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class Connection;
class DateBox;
class Grid;
class ZeroQtyYes;

// What the stock document windows (stock adjustments, challans) share: the number, party and date boxes
// with the party's name and the cancelled mark, the item grid under its layout tag, the command buttons of
// browsing and of entry, the party's pick list, the list of saved documents and the two layout buttons.
class StockDocumentForm : public QDialog, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    Grid *grid() const { return m_grid; }
    QLineEdit *numberBox() const { return m_number; }
    QLineEdit *partyBox() const { return m_party; }
    QLabel *partyName() const { return m_partyName; }
    DateBox *dateBox() const { return m_date; }
    bool inEntry() const { return m_inEntry; }
    QString cancelledMark() const;
    // The status line under the buttons: what the last save did.
    QString statusText() const;

    // The commands of the buttons: browsing (Bill Cancel, Add, Back, Next, Edit, List, Delete) and entry (OK,
    // Cancel).
    virtual void cancelBillCmd() = 0;
    virtual void add() = 0;
    // Back and Next step through the saved numbers of the code.
    virtual void move(bool forward);
    virtual void edit() = 0;
    virtual void list() = 0;
    virtual void remove() = 0;
    // The save of OK, run by its save command once the road and the judge let it through.
    virtual bool save() = 0;
    // Cancel leaves entry and shows the document shown before it (the first one when there was none).
    virtual void cancelEntry();
    // Shows the saved document of that number; a blank or unknown number leaves the window empty.
    virtual void showDocument(const QString &billNo) = 0;
    // "LayOut Setting": the grid's column widths kept under its tag; "Restore Default Settings": after the
    // question, the kept widths are removed and the grid takes its default widths again.
    void saveLayout();
    void restoreLayout();
    // In entry with something typed: an edit of a saved document, or a new one with a party or a line (the
    // blank document that opens after a save holds nothing to ask about).
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;
    // OK is never greyed here; what refuses it when pressed is the judge of a stored document's save (the
    // edit stop), after which the keyboard goes to Cancel; after the save's own refusal it goes to the grid's
    // first line when the document has none, else to the grid.
    QString ownRefusal() const override { return {}; }
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;

protected:
    // The object names of the window and its boxes.
    struct Names {
        const char *form;
        const char *caption;
        const char *number;
        const char *party;
        const char *partyName;
        const char *date;
    };
    // `tc`: the code the documents are kept under in bill and billtr.
    StockDocumentForm(Connection &conn, TxCode tc, const Names &names, QWidget *parent);

    // The grid's captions and default widths (twips) under its layout tag; widths kept under the tag win.
    void setupGrid(const QString &tag, const QStringList &captions, const QList<int> &widths);
    // The command buttons in one row, then the layout buttons.
    QHBoxLayout *buttonRow();
    // The grid's cell editor over `columns`, as the stock documents key their lines: no sale tidying, whole
    // dates, cells open only in entry; a line done moves to the next line's `firstCol`.
    void makeEditor(QList<CellColumn> columns, int firstCol);
    // The window's layout: the head, the cancelled mark, the grid, the `foot` and the button row; then the
    // window's keys, and browsing.
    void layOut(QLayout *head, QLayout *foot);
    // Browsing shows the view buttons, entry the entry buttons and opens the party and date boxes.
    virtual void setEntry(bool on);
    // The typed party through the client pick list, its name beside it; false when none was taken (the code
    // kept in the box).
    bool checkParty();
    // The list of the code's saved documents, always opened; the chosen one is shown.
    void listDocuments(const QString &listQuery, const QString &orders);
    // A line done: the cursor to the next line's `firstCol`, a line added when it was the last.
    void nextLine(int row, int firstCol);
    // Empties the window: one blank line, the head boxes and the cancelled mark, the date set to `date`.
    void clearDocument(const QDateTime &date);
    // A saved document's head: number, party and its name, date and the cancelled mark.
    void showHead(const QString &billNo, const QString &acode, const QDateTime &date, bool cancelled);
    // Edit: refused with its message when editing of saved documents is stopped, nothing is shown ("Please
    // select the " + `what` + " to be edited") or the document is cancelled; else entry opens on the party.
    void beginEdit(const QString &what);
    // Entry opens on the party box for a new document or an edit of the shown one, the grid's cursor on the
    // first line's first cell.
    void openEntry(bool adding);
    // OK: the grid's open cell committed, then `save` run; a refusal is shown, and a save shows the number
    // saved under in the number box, its note of a changed number, then "Entries saved as No. " and that
    // number on the status line (`statusText`). Returns the number saved under, empty when nothing was saved.
    QString saveDocument(const std::function<DocumentSaveResult()> &save);
    // A line the save leaves out (marked removed): OK asks nothing about its quantity.
    virtual bool lineLeftOut(int row) const
    {
        Q_UNUSED(row);
        return false;
    }

    Connection &m_conn;
    TxCode m_tc;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_party = nullptr;
    QLabel *m_partyName = nullptr;
    DateBox *m_date = nullptr;
    QLabel *m_cancelled = nullptr;
    QLabel *m_status = nullptr; // what the last save did ("Entries saved as No. SZ0001")
    Grid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    ZeroQtyYes *m_zeroYes = nullptr; // lives with the cell editor
    bool m_inEntry = false;
    bool m_adding = false;
    QString m_previous;

private:
    QList<QPushButton *> m_viewButtons;
    QList<QPushButton *> m_entryButtons;
    QList<int> m_defaultWidths;
    int m_firstCol = 0;
};

} // namespace drav
