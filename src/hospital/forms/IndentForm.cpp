/*
 * Enters, edits, browses, prints and cancels indents on a form with two states: browsing, with the
 * fields disabled and the record buttons shown, and entering, with the fields enabled and OK and
 * Cancel shown. setEntering switches between them. loadIndentNo fills the screen from a stored
 * indent; currentIndent gathers the screen into an Indent, which ok hands to saveIndent before it
 * loads the saved number again. m_adding tells a new indent from an edited one, m_cancelled bars
 * editing and a second cancelling, and m_previousNo is the indent that Cancel goes back to.
 */
#include "hospital/forms/IndentForm.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/links/HospConn.h"
#include "core/picklist/LookupCore.h"
#include "core/wiring/Shell.h"
#include "hospital/indents/IndentCancel.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/CellEditor.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// ColCount stands last and so equals the number of columns, 3. The captions, the widths and the
// CellEditor's column list follow the same order and must change together with this one.
enum Col { Item, Name, Qty, ColCount };

QLineEdit *textBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// An empty tip sets no tooltip. tip must not be null, since its first character is read.
QPushButton *button(const char *name, const char *caption, const char *tip, QWidget *parent, QLayout *into)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    if (*tip) b->setToolTip(QString::fromLatin1(tip));
    into->addWidget(b);
    return b;
}

} // namespace

IndentForm::IndentForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmdravolinIndent"));
    setWindowTitle(QStringLiteral("Indent for IPD Patient"));
    buildControls();
    new FormKeys(this);
    loadTags(this);
    m_date->setValue(getServerDate());
    setEntering(false);
    // The form opens on the indent that neighbourIndentNo gives when it goes forward from an empty
    // number. When it gives none, the fields stay empty and nothing is loaded.
    if (const QString first = neighbourIndentNo(QString(), true); !first.isEmpty()) loadIndentNo(first);
    setFocusIfEnabled(m_add);
}

void IndentForm::buildControls()
{
    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    m_indentNo = textBox("txtIndentNo", this);
    // setEntering leaves this box out, so it stays disabled in both states. The number of a new
    // indent comes back from saveIndent.
    m_indentNo->setEnabled(false);
    m_ipdNo = textBox("txtRegNo", this);
    m_patientName = new QLabel(this);
    m_patientName->setObjectName(QStringLiteral("lblIPDno"));
    m_indentBy = textBox("txtIndentBy", this);
    m_accountName = new QLabel(this);
    m_accountName->setObjectName(QStringLiteral("lblname"));
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqDate"));
    m_refNo = textBox("txtRefNo", this);
    fitToColumn(m_indentNo, QStringLiteral("orderm"), QStringLiteral("billno"));
    fitToColumn(m_refNo, QStringLiteral("orderm"), QStringLiteral("pbillno"));
    head->addWidget(new QLabel(QStringLiteral("Indent No"), this), 0, 0);
    head->addWidget(m_indentNo, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 3);
    head->addWidget(m_date, 0, 4);
    head->addWidget(new QLabel(QStringLiteral("IPD No"), this), 1, 0);
    head->addWidget(m_ipdNo, 1, 1);
    head->addWidget(m_patientName, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("Reference No"), this), 1, 3);
    head->addWidget(m_refNo, 1, 4);
    head->addWidget(new QLabel(QStringLiteral("Indented By"), this), 2, 0);
    head->addWidget(m_indentBy, 2, 1);
    head->addWidget(m_accountName, 2, 2);
    top->addLayout(head);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_grid->setCols(ColCount);
    m_grid->setFixedCols(0);
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    const QStringList captions{"Item", "Name", "Qty"};
    const int widths[] = {1500, 6800, 1500};
    for (int c = 0; c < ColCount; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColAlignment(Item, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setColAlignment(Name, Qt::AlignLeft | Qt::AlignVCenter);
    // The name comes from the item; a quantity takes numbers only.
    m_cells = new CellEditor(*m_grid,
                             {{.key = QStringLiteral("icode")},
                              {.key = QStringLiteral("name"), .enabled = false, .stops = false},
                              {.key = QStringLiteral("qty"), .type = u'N'}},
                             this);
    // Columns other than Item pass at once. For Item, text is a reference that checkItem replaces
    // with the code picked.
    m_cells->setValid(
        [this](int row, int col, QString &text) { return col != Item || checkItem(row, text); });
    // Enter passes a cell left as it is, as in the bill grids.
    m_cells->setEnterMovesOn(true);
    // F6 empties a line and paints it red after its own question; an emptied line is left out of the save.
    m_cells->setLineRemover([this](int row) {
        // The row is emptied but stays in the grid, so the lines below keep their row numbers. The
        // condition covers the loop alone, so the grid gets the focus back after either answer.
        if (msgBox(QStringLiteral("Do you want to delete this row?"), MsgButtons::YesNo, Answer::No,
                   MsgIcon::Question) == Answer::Yes)
            for (int c = 0; c < ColCount; ++c) {
                m_grid->setTextMatrix(row, c, QString());
                m_grid->setCellBackColor(row, c, QColor(255, 0, 0));
            }
        m_grid->setFocus(Qt::OtherFocusReason);
    });
    connect(m_cells, &CellEditor::rowDone, this, [this](int) { newLine(); });

    top->addWidget(new QLabel(QStringLiteral("Narration"), this));
    m_narration = new QPlainTextEdit(this);
    m_narration->setObjectName(QStringLiteral("txtNarration"));
    // Tab moves on to the next control instead of being typed into the text.
    m_narration->setTabChangesFocus(true);
    m_narration->setMaximumHeight(60);
    top->addWidget(m_narration);
    auto *hints = new QHBoxLayout;
    auto *f6 = new QLabel(QStringLiteral("F6: Delete Item Entry"), this);
    f6->setObjectName(QStringLiteral("lbldelitem"));
    m_cancelLabel = new QLabel(QStringLiteral("This Indent is canceled"), this);
    m_cancelLabel->setObjectName(QStringLiteral("lblbillcancel"));
    m_cancelLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_cancelLabel->hide();
    hints->addWidget(f6);
    hints->addStretch();
    hints->addWidget(m_cancelLabel);
    top->addLayout(hints);

    // The two sets of buttons sit in widgets of their own, so setEntering can swap them whole and
    // isEntering can tell the state from the one that shows.
    m_browse = new QWidget(this);
    auto *browse = new QHBoxLayout(m_browse);
    m_add = button("CMDADD", "&Add", "Add a new record", m_browse, browse);
    QPushButton *edit = button("CMDEdit", "&Edit", "Edit the existing record", m_browse, browse);
    QPushButton *back = button("CMDBack", "&Back", "Get the previous record", m_browse, browse);
    QPushButton *next = button("CMDNext", "&Next", "Get the Next Record", m_browse, browse);
    QPushButton *list = button("CMDList", "&List", "List all the records", m_browse, browse);
    QPushButton *exit = button("CMDExit", "E&xit", "Closes this screen", m_browse, browse);
    QPushButton *cancelIndentButton = button("CMDcancelInd", "C&ancel Indent", "", m_browse, browse);
    leaveCaptionKey(cancelIndentButton); // Alt+A is Add
    QPushButton *preview = button("CMDPreview", "Preview", "", m_browse, browse);
    m_enter = new QWidget(this);
    auto *enter = new QHBoxLayout(m_enter);
    QPushButton *okButton = button("CMDOK", "&OK", "Save the changes", m_enter, enter);
    QPushButton *cancel = button("CMDCancel", "&Cancel", "Cancel changes", m_enter, enter);
    top->addWidget(m_browse);
    top->addWidget(m_enter);

    // Without these calls Tab would follow the order in which the boxes were made, which puts
    // Indented By before Date and Reference No. The grid and the narration come after the head
    // fields.
    setTabOrder(m_indentNo, m_date);
    setTabOrder(m_date, m_ipdNo);
    setTabOrder(m_ipdNo, m_refNo);
    setTabOrder(m_refNo, m_indentBy);
    setTabOrder(m_indentBy, m_grid);
    setTabOrder(m_grid, m_narration);

    FieldCheck::install(m_indentBy, [this] { return checkIndentedBy(); });
    FieldCheck::install(m_ipdNo, [this] { return checkIpdNo(); });
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addIndent(); }); });
    connect(edit, &QPushButton::clicked, this, [this] { guarded([this] { editIndent(); }); });
    connect(back, &QPushButton::clicked, this, [this] { guarded([this] { move(false); }); });
    connect(next, &QPushButton::clicked, this, [this] { guarded([this] { move(true); }); });
    connect(list, &QPushButton::clicked, this, [this] { guarded([this] { listIndents(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { window()->close(); });
    connect(cancelIndentButton, &QPushButton::clicked, this, [this] { guarded([this] { cancelIndent(); }); });
    // printIndent is given the number alone. The button sits among the browsing buttons, so it is
    // hidden while an entry is being typed.
    connect(preview, &QPushButton::clicked, this,
            [this] { guarded([this] { showNotices(printIndent(m_indentNo->text().trimmed())); }); });
    connect(okButton, &QPushButton::clicked, this, [this] { guarded([this] { ok(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelEntry(); }); });
}

// The counterpart of loadTags in the constructor, done before the base class handles the close.
void IndentForm::closeEvent(QCloseEvent *event)
{
    guarded([this] { saveTags(this); });
    QWidget::closeEvent(event);
}

// isVisibleTo tells whether the buttons would show if the form did. isVisible would answer false
// during an entry whenever the form itself is hidden, and the field checks would then be skipped.
bool IndentForm::isEntering() const
{
    return m_enter->isVisibleTo(this);
}

void IndentForm::setEntering(bool entering)
{
    // The element type is spelled out because the pointers are of different classes, from which a
    // plain braced list could not deduce one type.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_date, m_indentBy, m_refNo, m_ipdNo, m_narration, m_grid})
        w->setEnabled(entering);
    m_browse->setVisible(!entering);
    m_enter->setVisible(entering);
}

// Going down to the heading row drops the lines with what they hold, and going back to 2 gives one
// blank line. Setting 2 rows alone would keep the first line's text.
void IndentForm::clearLines()
{
    m_grid->setRows(1);
    m_grid->setRows(2);
}

// Puts a stored indent on screen and ends any adding. It answers false for a blank number, with a
// message, and for a number that loadIndent does not find, without one.
bool IndentForm::loadIndentNo(const QString &billno)
{
    m_adding = false;
    m_cancelLabel->hide();
    clearLines();
    if (billno.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Cannot open empty  No"));
        return false;
    }
    const auto in = loadIndent(billno);
    if (!in) return false;
    m_cancelled = in->cancelled;
    m_indentNo->setText(in->billno);
    // odate is a date alone while the box takes a date and time, so midnight is added;
    // currentIndent takes just the date back.
    m_date->setValue(QDateTime(in->odate, QTime(0, 0)));
    m_indentBy->setText(in->acode);
    m_refNo->setText(in->refNo);
    m_ipdNo->setText(in->patno);
    m_patientName->setText(in->patName);
    m_narration->setPlainText(in->narr);
    m_accountName->setText(in->acodeName);
    for (const IndentLine &l : in->lines) {
        // The last row is the blank one: it is filled, and a new blank row is added below it. With
        // two lines the row count goes 2, 3, 4, the lines stand in rows 1 and 2, and row 3 is left
        // for typing.
        const int row = m_grid->rows() - 1;
        m_grid->setTextMatrix(row, Item, l.icode);
        m_grid->setTextMatrix(row, Name, l.name);
        m_grid->setTextMatrix(row, Qty, plainNumber(l.qty));
        m_grid->setRows(m_grid->rows() + 1);
    }
    m_cancelLabel->setVisible(m_cancelled);
    return true;
}

// Gathers the screen into an Indent without checking it. Every row below the heading goes in with
// its row number, blank and emptied ones included, so leaving those out is not done here. The
// empty braces leave the line's third field at its default.
Indent IndentForm::currentIndent() const
{
    Indent in;
    in.billno = m_indentNo->text().trimmed();
    in.odate = m_date->value().date();
    in.acode = m_indentBy->text().trimmed();
    in.refNo = m_refNo->text();
    in.patno = m_ipdNo->text().trimmed();
    in.patName = m_patientName->text();
    in.narr = m_narration->toPlainText();
    for (int r = 1; r < m_grid->rows(); ++r)
        in.lines.append({r, m_grid->textMatrix(r, Item), {}, toNumber(m_grid->textMatrix(r, Qty))});
    return in;
}

void IndentForm::addIndent()
{
    // The right is asked for before anything changes, so a refusal leaves the indent on screen
    // untouched.
    if (const QString refusal = indentRightRefusal(IndentAction::Add); !refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_cancelLabel->hide();
    // Must be read before the boxes are cleared below, since cancelEntry uses it to bring this
    // indent back.
    m_previousNo = m_indentNo->text().trimmed();
    m_adding = true;
    m_cancelled = false;
    // Comes before the setFocus at the end, because a disabled box cannot take the focus.
    setEntering(true);
    for (QLineEdit *e : {m_indentNo, m_indentBy, m_refNo, m_ipdNo})
        e->clear();
    m_narration->clear();
    m_accountName->clear();
    m_patientName->clear();
    clearLines();
    m_grid->setCurrent(1, Item);
    m_date->setFocus();
}

// Opens the indent on screen for changes; the fields keep what was loaded. A cancelled indent is
// turned away before the user's right is even asked for.
void IndentForm::editIndent()
{
    if (m_cancelled) {
        msgBox(QStringLiteral("This Indent has been canceled, so it can't be edit"));
        return;
    }
    if (const QString refusal = indentRightRefusal(IndentAction::Edit); !refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_previousNo = m_indentNo->text().trimmed();
    // Tells saveIndent, through ok, that this is not a new indent.
    m_adding = false;
    setEntering(true);
    m_grid->setCurrent(1, Item);
    m_date->setFocus();
}

void IndentForm::cancelEntry()
{
    setEntering(false);
    m_adding = false;
    // Loading the earlier indent again replaces what was typed. An empty number, when no indent
    // was on screen before, is skipped, as loadIndentNo would answer it with a message.
    if (!m_previousNo.isEmpty()) loadIndentNo(m_previousNo);
    setFocusIfEnabled(m_add);
}

// Steps to the neighbouring indent in the direction asked. An empty answer means there is none on
// that side, and the present indent then stays on screen.
void IndentForm::move(bool next)
{
    const QString found = neighbourIndentNo(m_indentNo->text(), next);
    if (found.isEmpty()) {
        msgBox(next ? QStringLiteral("This is the last record") : QStringLiteral("This is the first record"),
               MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    loadIndentNo(found);
}

void IndentForm::listIndents()
{
    LookupRequest req;
    req.keyColumn = QStringLiteral("billno");
    req.table = QStringLiteral("orderm");
    // orderm is filtered by tc, with the question mark filled from listParams, so records with
    // another tc are not listed. The outer join keeps an indent whose acode has no row in client.
    req.listQuery =
        QStringLiteral("select billno,odate as Date,client.name as IndentedBy,pbillno as ReferenceNo "
                       "from orderm left outer join client on orderm.acode=client.code "
                       "where orderm.tc=?");
    req.listParams = {QString::fromLatin1(kIndentTc)};
    req.sortColumn = QStringLiteral("billno");
    // These names are the columns of the query above as its aliases call them, so both must change
    // together.
    req.orders = QStringLiteral("billno`Date`IndentedBy`ReferenceNo");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    req.alwaysOpen = true;
    const LookupResult r = openLookup(req);
    // Escape without a code keeps the present indent on screen. Any other blank answer goes on to
    // loadIndentNo, which reports it.
    if (r.escaped && r.code.trimmed().isEmpty()) return;
    loadIndentNo(r.code.trimmed());
}

// Saves the entry and goes back to browsing once it is stored. A missing Indented By or IPD No
// stops it before saveIndent is called and puts the focus on that box.
void IndentForm::ok()
{
    // Text still in an open cell editor must reach the grid first, since currentIndent reads the
    // grid's cells.
    m_grid->commitEdit();
    if (refuseOverlongBox(this)) return;
    if (m_indentBy->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter Indented By"));
        m_indentBy->setFocus();
        return;
    }
    if (m_ipdNo->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please enter IPD No"));
        m_ipdNo->setFocus();
        return;
    }
    IndentSaveOutcome out;
    // When saveIndent throws, out keeps its starting value, so the test of out.saved below handles
    // an error and a refusal alike. This relies on a fresh outcome counting as not saved.
    try {
        out = saveIndent(currentIndent(), m_adding);
    } catch (const AppError &e) {
        // Nothing of the save remains; the entry stays on screen to be saved again.
        msgBox(QStringLiteral("Error inside saving bill ") + e.message() + QLatin1Char(' ') +
               QString::number(e.number()));
    }
    if (!out.saved) {
        if (!out.refusal.isEmpty()) msgBox(out.refusal);
        msgBox(QStringLiteral("Error in Saving Data"), MsgButtons::Ok, MsgIcon::Critical);
        m_grid->setFocus();
        return;
    }
    msgBox(QStringLiteral("Saved successfully"), MsgButtons::Ok, MsgIcon::Information);
    setEntering(false);
    // The number comes from the outcome, not from the box, which addIndent emptied for a new
    // indent. Loading it also sets m_adding back to false and shows the indent as stored.
    loadIndentNo(out.billno);
    setFocusIfEnabled(m_add);
}

// Checks the number, the cancelled mark and the user's right, then asks for confirmation and a
// reason. Nothing is stored before saveIndentCancel, so each earlier return leaves the indent as
// it was.
void IndentForm::cancelIndent()
{
    const QString no = m_indentNo->text().trimmed();
    if (no.isEmpty()) {
        msgBox(QStringLiteral(" Mandatory field Indent no is empty hence,Unable to process request"));
        return;
    }
    if (m_cancelled) {
        msgBox(QStringLiteral("This Indent no is already canceled"));
        return;
    }
    if (const QString refusal = indentRightRefusal(IndentAction::Cancel); !refusal.isEmpty()) {
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (msgBox(QStringLiteral("Are you sure you want to cancel the Indent ") + no, MsgButtons::YesNo,
               Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    const auto reason = inputBox(QStringLiteral("Please specify reason to cancel the Indent"),
                                 QStringLiteral("Indent Cancellation"));
    // No value from the input box ends the cancelling. An empty text is still a value and goes on
    // to saveIndentCancel.
    if (!reason) return;
    IndentCancelOutcome out;
    try {
        out = saveIndentCancel(no, *reason);
    } catch (const AppError &e) {
        msgBox(e.message());
    }
    if (!out.cancelled) {
        if (!out.refusal.isEmpty()) msgBox(out.refusal);
        msgBox(QStringLiteral("Unable to cancel the Indent"));
        return;
    }
    msgBox(QStringLiteral("Indent is canceled successfully"));
    // Loading the indent again takes m_cancelled and the red label from what is stored, so a
    // second cancelling is turned away.
    loadIndentNo(no);
}

// Passes the typed code through the client lookup and puts the code that comes back into the box,
// with the account's name beside it, or the code itself when there is no name. The answer is true
// even for a blank code; ok is where a blank is refused.
bool IndentForm::checkIndentedBy()
{
    if (!isEntering()) return true;
    LookupRequest req;
    req.value = m_indentBy->text().trimmed();
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("client");
    req.listQuery = QStringLiteral("select * from client");
    req.sortColumn = QStringLiteral("code");
    req.orders = QStringLiteral("code`name");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    const QString code = openLookup(req).code.trimmed();
    m_indentBy->setText(code);
    const QString name =
        code.isEmpty() ? QString() : getCodeField(code, QStringLiteral("client"), QStringLiteral("name"));
    m_accountName->setText(name.isEmpty() ? code : name);
    return true;
}

// Looks the number up among the hospital's admitted patients and shows the patient's name. It
// answers false when the hospital cannot be reached, when no patient is picked and when another
// user has the bill open. While browsing it answers true at once, without connecting.
bool IndentForm::checkIpdNo()
{
    if (!isEntering()) return true;
    // Out of reach: the typed number stays for another try once the hospital answers.
    if (!connectHospDb()) return false;
    Connection &hosp = hospConn();
    LookupRequest req;
    req.value = m_ipdNo->text().trimmed();
    req.keyColumn = QStringLiteral("Patno");
    req.table = QStringLiteral("bills");
    req.listQuery = admittedPatientsQuery();
    req.sortColumn = QStringLiteral("Patno");
    req.orders = QStringLiteral("Patno`Name`Panel`admission");
    req.extraCondition = QStringLiteral("bills.discharge='N'");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    // The bills table is read over the hospital connection; the form's other lookups leave conn
    // unset.
    req.conn = &hosp;
    const LookupResult r = openLookup(req);
    const QString patno = r.code.trimmed();
    m_ipdNo->setText(patno);
    if (patno.isEmpty()) return false;
    const IpdAdmission a = readIpdAdmission(hosp, patno);
    if (!a.found) return true;
    if (!a.lockedBy.isEmpty()) {
        msgBox(QStringLiteral("Sorry this bill is currently edited by user ") + a.lockedBy);
        return false;
    }
    m_patientName->setText(a.patientName);
    return true;
}

// Checks an item code typed in a line; text goes in as typed and comes out as the code picked. A
// blank passes, so an unused line does not hold the user up. When the lookup gives no code, text
// is emptied and the answer is false.
bool IndentForm::checkItem(int row, QString &text)
{
    if (text.trimmed().isEmpty()) return true;
    LookupRequest req;
    req.value = text.trimmed();
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("item");
    req.listQuery = QStringLiteral("Select * from item");
    req.sortColumn = QStringLiteral("name");
    req.orders = QStringLiteral("name`code");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    const QString code = openLookup(req).code.trimmed();
    text = code;
    if (code.isEmpty()) return false;
    const QString name = getCodeField(code, QStringLiteral("item"), QStringLiteral("name"));
    // Written straight into the grid, since the Name column is closed to typing. An item without a
    // name shows its code instead.
    m_grid->setTextMatrix(row, Name, name.isEmpty() ? code : name);
    return true;
}

// Moves to the line below a finished one, adding a row when there is none. With 3 rows and row 2
// finished the grid grows to 4 and row 3 becomes current; from row 1 it moves to row 2 without
// growing. The row must be added first, so that the new current row exists.
void IndentForm::newLine()
{
    if (m_grid->row() == m_grid->rows() - 1) m_grid->setRows(m_grid->rows() + 1);
    m_grid->setCurrent(m_grid->row() + 1, Item);
    m_grid->setFocus();
}

// Each run of the command makes a new form. showChild gets no shared key, so several can be open
// at once, and the frame owns each form, so nothing here deletes it.
void registerIndentCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnuIndent"),
                      [&window] { guarded([&window] { window.showChild(new IndentForm); }); });
}

} // namespace drav
