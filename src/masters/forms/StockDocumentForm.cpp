/*
 * Runs the common course of a stock document window: browsing saved numbers, opening entry, then
 * saving or cancelling. A derived constructor calls setupGrid, makeEditor and layOut in that
 * order, as the editor works on the finished grid and layOut makes the buttons and starts
 * browsing. m_inEntry is the shared switch: it decides which buttons show, whether cells open, and
 * whether the party check and the save do anything. OK runs the derived save(), which passes its
 * own store step to saveDocument; leaving entry after a successful save is up to the derived
 * class.
 */
#include "masters/forms/StockDocumentForm.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/formstate/TagMemo.h"
#include "core/model/GridModel.h"
#include "core/picklist/LookupCore.h"
#include "core/startup/Prepare.h"
#include "masters/forms/DocumentCommands.h"
#include "masters/forms/ZeroQtyAsk.h"
#include "masters/stock/ZeroQuantity.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/SaveCommand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

StockDocumentForm::StockDocumentForm(Connection &conn, TxCode tc, const Names &names, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_tc(tc)
{
    setObjectName(QString::fromLatin1(names.form));
    setWindowTitle(QString::fromLatin1(names.caption));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QString::fromLatin1(names.number));
    // setEntry does not enable this box with the party and date boxes: the number comes from a new
    // document's proposal, a loaded document or the save, not from typing.
    m_number->setEnabled(false);
    fitToColumn(m_number, QStringLiteral("bill"), QStringLiteral("billno"));
    m_party = new QLineEdit(this);
    m_party->setObjectName(QString::fromLatin1(names.party));
    m_partyName = new QLabel(this);
    m_partyName->setObjectName(QString::fromLatin1(names.partyName));
    m_date = new DateBox(this);
    m_date->setObjectName(QString::fromLatin1(names.date));
    m_cancelled = new QLabel(this);
    m_cancelled->setObjectName(QStringLiteral("lblcancel"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblstatus"));
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    // The party's check is the box's own, so that a save command finishes it with no pick list.
    FieldCheck::install(m_party, [this] { return checkParty(); });
}

QString StockDocumentForm::cancelledMark() const
{
    return m_cancelled->text();
}

QString StockDocumentForm::statusText() const
{
    return m_status->text();
}

void StockDocumentForm::setupGrid(const QString &tag, const QStringList &captions, const QList<int> &widths)
{
    // The tag and the default widths go in before loadGridLayout, so that widths kept under the
    // tag are laid over the defaults and not the other way round.
    m_grid->setTag(tag);
    m_grid->setCols(int(captions.size()));
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        // A column without a width of its own gets 1200: with seven captions and five widths,
        // columns 5 and 6 take it.
        m_grid->setColWidth(c, widths.value(c, 1200));
    }
    m_defaultWidths = widths;
    guarded([this] { loadGridLayout(this); });
    m_grid->widenToHeadings();
}

QHBoxLayout *StockDocumentForm::buttonRow()
{
    // Files each button in the list of its mode as it is made; setEntry later shows one list and
    // hides the other. The actions call virtual methods, so a press reaches the derived window's
    // version.
    const auto button = [this](QList<QPushButton *> &list, const char *caption, const char *name,
                               std::function<void()> action) {
        list << documentButton(this, caption, name, std::move(action));
    };
    button(m_viewButtons, "Bill Cancel", "cmdbillcancel", [this] { cancelBillCmd(); });
    button(m_viewButtons, "&Add", "CMDADD", [this] { add(); });
    button(m_viewButtons, "&Back", "CMDBack", [this] { move(false); });
    button(m_viewButtons, "&Next", "CMDNext", [this] { move(true); });
    button(m_viewButtons, "&Edit", "CMDEdit", [this] { edit(); });
    button(m_viewButtons, "&List", "CMDList", [this] { list(); });
    button(m_viewButtons, "E&xit", "CMDExit", [this] { close(); });
    button(m_viewButtons, "&Delete", "CMDDelete", [this] { remove(); });
    // OK's press is its save command's, while a document is entered.
    button(m_entryButtons, "&OK", "CMDOK", [] {});
    (new SaveCommand(this, m_entryButtons.last(), [this] { return save(); }))->onlyWhile([this] {
        return m_inEntry;
    });
    // Has to be added after OK: saveTypedChanges takes the first entry button as the one that
    // carries the save command.
    button(m_entryButtons, "&Cancel", "CMDCancel", [this] { cancelEntry(); });
    auto *row = new QHBoxLayout;
    for (QPushButton *b : std::as_const(m_viewButtons))
        row->addWidget(b);
    for (QPushButton *b : std::as_const(m_entryButtons))
        row->addWidget(b);
    row->addStretch(1);
    // The layout buttons stand apart and serve in either mode.
    row->addWidget(documentButton(this, "LayOut Setting", "cmdSaveLAyout", [this] { saveLayout(); }));
    row->addWidget(
        documentButton(this, "Restore Default Settings", "cmdresstoredefault", [this] { restoreLayout(); }));
    return row;
}

void StockDocumentForm::makeEditor(QList<CellColumn> columns, int firstCol)
{
    m_editor = new CellEditor(*m_grid, std::move(columns), this);
    // The item and quantity columns are found by key, so a window may place them where it likes
    // but has to name them icode and qty.
    m_zeroYes = new ZeroQtyYes(m_grid->gridModel(), m_editor->columnOf(QStringLiteral("icode")),
                               m_editor->columnOf(QStringLiteral("qty")), m_editor);
    m_firstCol = firstCol;
    m_editor->setSaleTidying(false);
    m_editor->setMonthYearDates(false);
    // The flag is read whenever the editor asks, so setEntry has nothing to switch in the editor
    // itself.
    m_editor->setOpenCheck([this](int, int) { return m_inEntry; });
    connect(m_editor, &CellEditor::rowDone, this, [this, firstCol](int row) { nextLine(row, firstCol); });
}

void StockDocumentForm::layOut(QLayout *head, QLayout *foot)
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_cancelled);
    layout->addWidget(m_grid);
    layout->addLayout(foot);
    layout->addLayout(buttonRow());
    layout->addWidget(m_status);
    resize(980, 600);
    new FormKeys(this);
    // Needs the button lists that buttonRow has just filled. The window starts in browsing, with
    // the party and date boxes disabled.
    setEntry(false);
}

void StockDocumentForm::saveLayout()
{
    // The message stands inside the guard, after the save, so a save that throws does not announce
    // success.
    guarded([this] {
        saveGridLayout(this);
        msgBox(QStringLiteral("Layout Setting is Saved"));
    });
}

void StockDocumentForm::restoreLayout()
{
    guarded([this] {
        // When the reset returns false the present widths stay. The loop is bounded by both
        // counts, as the list of default widths may be shorter or longer than the grid.
        if (!resetGridLayout(m_grid->tag(), &m_conn)) return;
        for (int c = 0; c < m_defaultWidths.size() && c < m_grid->cols(); ++c)
            m_grid->setColWidth(c, m_defaultWidths[c]);
    });
}

void StockDocumentForm::setEntry(bool on)
{
    // The flag and the look of the window change together here. Setting the flag alone would let
    // cells open while the browsing buttons still show.
    m_inEntry = on;
    for (QPushButton *b : std::as_const(m_viewButtons))
        b->setVisible(!on);
    for (QPushButton *b : std::as_const(m_entryButtons))
        b->setVisible(on);
    m_party->setEnabled(on);
    m_date->setEnabled(on);
}

bool StockDocumentForm::checkParty()
{
    // Outside entry, and for an empty box, the check passes without a lookup; whether a party is
    // required is not judged here.
    if (!m_inEntry || m_party->text().trimmed().isEmpty()) return true;
    LookupRequest req;
    req.value = m_party->text().trimmed();
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select code, name from client");
    req.sortColumn = QStringLiteral("code");
    req.caption = QStringLiteral("Search form");
    req.conn = &m_conn;
    // Starts as false, so a lookup that fails inside the guard counts as no party taken.
    bool taken = false;
    guarded([&] {
        const QString code = openLookup(req).code.trimmed();
        // Nothing chosen: the code typed stays in the box to mend, and the party is not taken.
        taken = !code.isEmpty();
        if (taken) m_party->setText(code);
        m_partyName->setText(
            taken ? getCodeField(code, QStringLiteral("client"), QStringLiteral("Name"), &m_conn)
                  : QString());
    });
    return taken;
}

void StockDocumentForm::move(bool forward)
{
    // The search is bound to m_tc, so stepping stays among documents of this window's own kind,
    // and showDocument is the derived window's loader.
    stepDocument(
        forward, [&] { return nextDocumentNo(m_conn, m_tc, m_number->text(), forward); },
        [this](const QString &no) { showDocument(no); });
}

void StockDocumentForm::cancelEntry()
{
    setEntry(false);
    // What was typed is dropped by loading from the database again. Cancelling an edit of SZ0001
    // finds SZ0001 in m_previous and shows it as it was saved.
    guarded([this] { showDocument(m_previous.isEmpty() ? firstDocumentNo(m_conn, m_tc) : m_previous); });
}

void StockDocumentForm::nextLine(int row, int firstCol)
{
    // In a grid of 2 rows, finishing row 1 gives 1 + 1 >= 2, so the grid grows to 3 rows and the
    // cursor goes to the new row 2. In the middle of the grid no row is added.
    if (row + 1 >= m_grid->rows()) m_grid->setRows(row + 2);
    m_grid->setCurrent(row + 1, firstCol);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void StockDocumentForm::clearDocument(const QDateTime &date)
{
    // Going down to the heading row discards the old lines before one is put back. The status line
    // is not cleared, so the number of the last save can still be read while the next document is
    // typed.
    m_grid->setRows(1);
    m_grid->setRows(2);
    for (int c = 0; c < m_grid->cols(); ++c)
        m_grid->setTextMatrix(1, c, {});
    m_number->clear();
    m_party->clear();
    m_partyName->clear();
    m_cancelled->clear();
    m_date->setValue(date);
}

void StockDocumentForm::showHead(const QString &billNo, const QString &acode, const QDateTime &date,
                                 bool cancelled)
{
    m_number->setText(billNo);
    m_party->setText(acode);
    m_partyName->setText(lookupValue(QStringLiteral("code"), acode, QStringLiteral("client"),
                                     QStringLiteral("NAME"), {}, {}, &m_conn));
    // A document without a valid date leaves the box at the date it already has.
    if (date.isValid()) m_date->setValue(date);
    // This text is also the state: beginEdit takes a document as cancelled whenever the label is
    // not blank.
    m_cancelled->setText(cancelled ? QStringLiteral("This Bill is Cancelled") : QString());
}

void StockDocumentForm::beginEdit(const QString &what)
{
    if (!isEditAllowed(mainConn())) {
        msgBox(QStringLiteral("No Editing/Deletion of bill is allowed"));
        return;
    }
    if (m_number->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please select the ") + what + QStringLiteral(" to be edited"));
        return;
    }
    if (!cancelledMark().trimmed().isEmpty()) {
        msgBox(QStringLiteral("As the Bill is Already Cancelled, Hence Can Not Be Edited"), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    // Kept for cancelEntry. The grid is not cleared for an edit, so the lines on show are the ones
    // that get changed.
    m_previous = m_number->text().trimmed();
    openEntry(false);
}

bool StockDocumentForm::saveTypedChanges()
{
    // Goes through OK's own command, so this save meets the same checks as a press of the button.
    // buttonRow must have run, or the list has no first button.
    return SaveCommand::ofButton(m_entryButtons.first())->run();
}

bool StockDocumentForm::hasTypedChanges() const
{
    if (!m_inEntry) return false;
    // An edit of a saved document counts as changed at once, with no comparison against what was
    // loaded. For a new one the party decides first.
    if (!m_adding || !m_party->text().trimmed().isEmpty()) return true;
    // Text in an open cell has not reached the grid yet and would be missed by the loop below.
    if (auto *open = qobject_cast<QLineEdit *>(m_grid->activeEditor());
        open && !open->text().trimmed().isEmpty())
        return true;
    // One filled cell is enough, even without an item code. The proposed number and the date do
    // not count, as a new document has them before anything is typed.
    for (int r = 1; r < m_grid->rows(); ++r)
        for (int c = 0; c < m_grid->cols(); ++c)
            if (!m_grid->textMatrix(r, c).trimmed().isEmpty()) return true;
    return false;
}

void StockDocumentForm::openEntry(bool adding)
{
    m_adding = adding;
    setEntry(true);
    // Emptying the grid took its current cell away, and a grid without one opens no cell for typed keys.
    m_grid->setCurrent(1, m_firstCol);
    // Works only after setEntry has enabled the box, because Qt gives no focus to a disabled
    // widget.
    m_party->setFocus(Qt::OtherFocusReason);
}

// Each step may stop the save by returning an empty string, which leaves the window in entry with
// its values. The open cell is committed first because the zero quantity question and the callback
// both read the grid, and the question comes before the callback so that nothing is written if it
// is not answered in favour.
QString StockDocumentForm::saveDocument(const std::function<DocumentSaveResult()> &save)
{
    if (!m_inEntry) return {};
    // Run by Ok's command, whose road has taken the editor through the cell's own check.
    if (m_grid->activeEditor() && !m_grid->commitEdit()) return {};
    if (refuseOverlongBox(this, findChild<QPushButton *>(QStringLiteral("CMDCancel")))) return {};
    if (m_zeroYes && !askZeroQtyLines(*m_zeroYes, *m_grid, m_editor->columnOf(QStringLiteral("qty")),
                                      [this](int line) { return lineLeftOut(line); }))
        return {};
    DocumentSaveResult r;
    // If the callback throws, r holds no result to show, so the method leaves before reading it.
    if (!guarded([&] { r = save(); })) return {};
    if (!r.saved) {
        msgBox(r.message);
        // The message comes first, then the keyboard is sent on according to who refused, through
        // the reach methods below.
        handBackAfterRefusal(*this, refusedBy(r.storedRefusal));
        return {};
    }
    // The number drawn at the save, which another PC's save may have moved past the one proposed at Add:
    // shown in the box and named in the message.
    m_number->setText(r.billNo);
    if (!r.message.isEmpty()) msgBox(r.message);
    // Said on the window's status line, not in a box that waits for an answer: the next document a clerk
    // types on at once lands in the next document, not in the message.
    m_status->setText(QStringLiteral("Entries saved as No. ") + r.billNo);
    return r.billNo;
}

SaveRefused StockDocumentForm::judgedRefusal() const
{
    if (!m_inEntry) return {};
    // As the database holds it now: another PC may have stopped editing since Add or Edit.
    return refusedFrom(judgeStockDocumentSave(m_tc, m_adding, m_conn));
}

void StockDocumentForm::reachPastJudgedRefusal(SaveRefusedBy)
{
    // Nothing typed changes the edit stop: Cancel leaves the document.
    setFocusIfEnabled(findChild<QPushButton *>(QStringLiteral("CMDCancel")));
}

void StockDocumentForm::reachWhatMustChange()
{
    if (!m_inEntry) return;
    bool anyLine = false;
    const int codeCol = m_editor ? m_editor->columnOf(QStringLiteral("icode")) : 0;
    // Stops at the first line that has an item code and is not left out. If every line with a code
    // is marked removed, none counts, and the cursor goes to the first line as in an empty
    // document.
    for (int r = 1; r < m_grid->rows() && !anyLine; ++r)
        anyLine = !m_grid->textMatrix(r, codeCol).trimmed().isEmpty() && !lineLeftOut(r);
    if (!anyLine) m_grid->setCurrent(1, m_firstCol);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void StockDocumentForm::listDocuments(const QString &listQuery, const QString &orders)
{
    LookupRequest req;
    req.alwaysOpen = true;
    req.keyColumn = QStringLiteral("BILLNO");
    req.table = QStringLiteral("BILL");
    // The code is bound twice, here for the condition on BILL and again in listParams for the
    // placeholder in listQuery, so that neither reaches documents of another kind.
    req.extraCondition = QStringLiteral("TC = ?");
    req.extraParams = {txCodeText(m_tc)};
    req.listQuery = listQuery;
    req.listParams = {txCodeText(m_tc)};
    req.sortColumn = QStringLiteral("BILLNO");
    req.orders = orders;
    req.caption = QStringLiteral("Search form");
    req.conn = &m_conn;
    guarded([&] {
        const QString chosen = openLookup(req).code.trimmed();
        // Closing the list without a choice keeps the present document. Loading stays inside the
        // guard because showDocument reads the database.
        if (!chosen.isEmpty()) showDocument(chosen);
    });
}

} // namespace drav
