/*
 * Collects search criteria for outpatients, runs the search on the given connection, lists the
 * matches and keeps the key of the chosen one. One class serves two kinds of search, visits and
 * OPD cards; controls that belong to one kind stay null in the other, so they are tested before
 * use. search() passes criteria() to the database, fillGrid() turns the records into text in
 * m_lines, and showLines() copies these to the grid; sorting reorders m_lines and shows them
 * again. The column tables, the records and the grid share one column numbering. The dialog ends
 * through chooseCurrent(), which sets m_chosenCode, or reject(), which clears it.
 */
#include "hospital/forms/OpdSearchForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "hospital/patients/ConsultantSearch.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Returns the widget it was given, so a control can be created, named and assigned in one
// expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// An entry's position is both the record field that fillGrid() reads and the grid column it fills.
struct ColumnLook {
    const char *caption; // empty: folded into another cell, hidden
    int width;           // twips; -1 the grid's default
    bool date = false;
};
// The captionless columns 8 and 9 continue the address in 7, and 11 and 12 continue the phone in
// 10. They keep their places so that the later columns still match the record. Column 0 is the key
// that chooseCurrent() returns.
const ColumnLook kVisitCols[] = {
    {"OPD No", 1300},
    {"Date", 1200, true},
    {"Name", 2400},
    {"Guardian Name", 1800},
    {"Age", 500},
    {"Date Of Birth", 2000, true},
    {"Sex", 500},
    {"Address", 4300},
    {"", 0},
    {"", 0},
    {"Phone", 2500},
    {"", 0},
    {"", 0},
    {"Consultant", 2500},
    {"Bill Amount", 1500},
};
// Here the address starts at column 8 and the phone at 11, each with two hidden continuations, and
// the key is the card number in column 2. Moving an entry means changing the indexes in fillGrid()
// and chooseCurrent() too.
const ColumnLook kCardCols[] = {
    {"Patient No", 1000},
    {"OPD No", -1},
    {"OPD Card No", 1500},
    {"Date", 2500, true},
    {"Name", 1500},
    {"Guardian Name", 1200},
    {"Age", 500},
    {"Sex", 500},
    {"Address", 4300},
    {"", 0},
    {"", 0},
    {"Phone", 2500},
    {"", 0},
    {"", 0},
    {"Consultant", 2500},
};
// Both tables must have exactly this many entries: the loops index them up to this count without
// checking their size.
constexpr int kColCount = 15;

} // namespace

OpdSearchForm::OpdSearchForm(Connection &conn, OpdSearchKind kind, const OpdSearchSetup &setup,
                             QWidget *parent)
    : QDialog(parent), m_conn(conn), m_kind(kind), m_setup(setup)
{
    const bool visits = kind == OpdSearchKind::Visits;
    setObjectName(visits ? QStringLiteral("frmSrchOPDPatient") : QStringLiteral("frmopdcardsearchform"));
    setWindowTitle(visits ? QStringLiteral("Search for Existing OPD Patient")
                          : QStringLiteral("Search OPD Card Patient"));
    auto *top = new QVBoxLayout(this);
    m_heading = named(new QLabel(QStringLiteral("Search for OPD Patient"), this), "Label3");
    if (!setup.pcode.trimmed().isEmpty())
        m_heading->setText(m_heading->text() + QStringLiteral(" For Patient Code ") + setup.pcode.trimmed());
    top->addWidget(m_heading);

    auto *params = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "Frame1");
    auto *g = new QGridLayout(params);
    int r = 0, c = 0;
    // Puts a label and its field side by side, three pairs to a row. The column c runs 0, 2, 4 and
    // wraps at 6, so the fourth pair starts row 1 at column 0. The order of the calls is therefore
    // the order on screen.
    auto place = [&](const QString &caption, QWidget *w) {
        auto *l = new QLabel(caption, params);
        l->setBuddy(w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1);
        c += 2;
        if (c >= 6) {
            c = 0;
            ++r;
        }
    };
    auto line = [&](const char *name, const QString &caption) {
        auto *e = named(new QLineEdit(params), name);
        place(caption, e);
        return e;
    };
    if (!visits) m_opdCardNo = line("txtopdcardno", QStringLiteral("OPD Card No"));
    m_opdNo = line("txtcode", QStringLiteral("OPD No"));
    if (visits) m_billNo = line("txtbillno", QStringLiteral("Bill No"));
    m_patientCode = visits ? line("txtpcode", QStringLiteral("Code Like"))
                           : line("txtpatientid", QStringLiteral("Patient ID"));
    if (visits) m_consultant = line("txtxcons", QStringLiteral("Consultant"));
    m_sex = named(new QComboBox(params), "cmbsex");
    // Other text can be typed as well; criteria() takes whatever the box shows, and the blank
    // first entry is the starting value.
    m_sex->setEditable(true);
    m_sex->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    place(QStringLiteral("Sex"), m_sex);
    m_name = line("txtname", QStringLiteral("Name Like"));
    m_guardian = visits ? line("txtGaurdainName", QStringLiteral("Guardain Name"))
                        : line("txtGuardianname", QStringLiteral("Guardian Name"));
    m_ageRange = named(new QComboBox(params), "cmbage");
    // The order of these entries must follow the values of AgeGroup, because criteria() casts the
    // index straight to it.
    m_ageRange->addItems({QStringLiteral("Don't Remeber"), QStringLiteral("Below 14 yrs"),
                          QStringLiteral("15-30 yrs"), QStringLiteral("31-50 yrs"),
                          QStringLiteral("51 and above")});
    place(QStringLiteral("Age"), m_ageRange);
    m_address = line("taddr1", QStringLiteral("Address Like"));
    m_phone = line("tphone", QStringLiteral("Telephone No"));
    m_sortOrder = named(new QComboBox(params), "sortcombo");
    // criteria() recognises these captions by their text, so a changed caption must be changed
    // there as well. The default is Name for visits and OPD Card No for cards.
    if (visits) {
        m_sortOrder->addItems({QStringLiteral("OPD No"), QStringLiteral("Date"), QStringLiteral("Name")});
        m_sortOrder->setCurrentIndex(2);
    } else {
        m_sortOrder->addItems(
            {QStringLiteral("OPD No"), QStringLiteral("OPD Card No"), QStringLiteral("Date")});
        m_sortOrder->setCurrentIndex(1);
    }
    place(QStringLiteral("Sort On :"), m_sortOrder);
    // Leaves the partly filled row. Visits place 11 pairs and cards 10, so both end in row 3 and
    // the period box starts on row 4. With a multiple of three, place() would already have moved
    // on and this step would leave an empty row.
    ++r;
    c = 0;

    // Radio buttons exclude one another within their parent widget, so each set gets its own group
    // box; in a shared parent, choosing a period would clear the panel choice.
    auto *period = named(new QGroupBox(QStringLiteral("Remember Previous Visit Date"), params), "Frame2");
    auto *pl = new QHBoxLayout(period);
    auto option = [](QWidget *parent, const char *name, const QString &caption) {
        return named(new QRadioButton(caption, parent), name);
    };
    m_allDates = option(period, "optalldates", QStringLiteral("Don't Remember"));
    m_today = option(period, "optToday", QStringLiteral("To&day"));
    m_withinWeek = option(period, "optweek", QStringLiteral("Within a week"));
    m_withinMonth = option(period, "optmonth", QStringLiteral("Within a month"));
    m_withinYear = option(period, "optyear", QStringLiteral("Within a year"));
    m_dateRange = option(period, "optspecificdis", QStringLiteral("Specify Date Range"));
    for (QRadioButton *o : {m_allDates, m_today, m_withinWeek, m_withinMonth, m_withinYear, m_dateRange})
        pl->addWidget(o);
    m_allDates->setChecked(true);
    m_fromDate = named(new DateBox(period), "tdatefrom");
    m_toDate = named(new DateBox(period), "tdateto");
    pl->addWidget(m_fromDate);
    pl->addWidget(m_toDate);
    // The two date boxes matter only for a specified range and appear when that option is switched
    // on.
    m_fromDate->hide();
    m_toDate->hide();
    g->addWidget(period, r++, 0, 1, 6);

    auto *kinds = new QHBoxLayout;
    auto *panel = named(new QGroupBox(QStringLiteral("Panel or Regular"), params), "Frame4");
    auto *pnl = new QHBoxLayout(panel);
    m_regular = option(panel, "optregular", QStringLiteral("Regular"));
    m_panel = option(panel, "optPanel", QStringLiteral("Panel"));
    m_anyPanel = option(panel, "optpanelany", QStringLiteral("Any"));
    for (QRadioButton *o : {m_regular, m_panel, m_anyPanel})
        pnl->addWidget(o);
    m_anyPanel->setChecked(true);
    kinds->addWidget(panel);
    // The visit type can be chosen only when searching visits; for cards these three buttons stay
    // null and criteria() leaves the type at its default.
    if (visits) {
        auto *type = named(new QGroupBox(QString(), params), "Frame3");
        auto *tl = new QHBoxLayout(type);
        m_general = option(type, "optOPD", QStringLiteral("General"));
        m_cardPatient = option(type, "optCardPAtient", QStringLiteral("OPD Card"));
        m_anyType = option(type, "optAny", QStringLiteral("Any"));
        for (QRadioButton *o : {m_general, m_cardPatient, m_anyType})
            tl->addWidget(o);
        m_anyType->setChecked(true);
        kinds->addWidget(type);
    }
    kinds->addStretch();
    g->addLayout(kinds, r++, 0, 1, 6);
    top->addWidget(params);

    m_grid = named(new Grid(this), "fg1");
    m_grid->setTag(QStringLiteral("GRSEARCHPAT"));
    top->addWidget(m_grid, 1);
    m_searching = named(new QGroupBox(QStringLiteral("Searching"), this), "frameserach");
    (new QHBoxLayout(m_searching))
        ->addWidget(new QLabel(QStringLiteral("Please Wait Searching........"), m_searching));
    m_searching->hide();
    top->addWidget(m_searching);
    auto *bottom = new QHBoxLayout;
    auto *show = named(new QPushButton(QStringLiteral("F2: &Show"), this), "cmdShow");
    auto *cancel = named(new QPushButton(QStringLiteral("Esc: &Cancel"), this), "cmdCancel");
    for (QPushButton *b : {show, cancel})
        b->setAutoDefault(false);
    bottom->addWidget(show);
    bottom->addWidget(cancel);
    if (visits) {
        auto *saveLayoutButton = named(new QPushButton(QStringLiteral("Save Layout"), this), "Label12");
        auto *resetLayoutButton = named(new QPushButton(QStringLiteral("Reset Layout"), this), "Label13");
        for (QPushButton *b : {saveLayoutButton, resetLayoutButton}) {
            b->setAutoDefault(false);
            FieldCheck::setCausesValidation(b, false);
            bottom->addWidget(b);
        }
        connect(saveLayoutButton, &QPushButton::clicked, this, &OpdSearchForm::saveLayout);
        connect(resetLayoutButton, &QPushButton::clicked, this, &OpdSearchForm::resetLayout);
    }
    bottom->addWidget(
        named(new QLabel(QStringLiteral("Double-Click or Press Enter on the Patient to be Selected"), this),
              "Label1"));
    bottom->addStretch();
    top->addLayout(bottom);
    new FormKeys(this);
    // Cancel is exempt from the field checks, so a half-typed consultant need not be looked up
    // just to leave.
    FieldCheck::setCausesValidation(cancel, false);
    if (m_consultant) FieldCheck::install(m_consultant, [this] { return checkConsultant(); });

    connect(show, &QPushButton::clicked, this, &OpdSearchForm::search);
    connect(cancel, &QPushButton::clicked, this, &OpdSearchForm::reject);
    connect(m_dateRange, &QRadioButton::toggled, this, [this](bool on) {
        // toggled() also fires when the option is switched off, which is ignored here.
        if (!on) return;
        m_fromDate->show();
        m_toDate->show();
    });
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        // 13 is Enter and 27 is Esc, handled here for keys pressed while the grid has the focus.
        if (key == 13) chooseCurrent();
        if (key == 27) reject();
    });
    connect(m_grid, &Grid::dblClick, this, [this] {
        // Row 1 is the blank sorting row. chooseCurrent() still runs after the sort, but finds no
        // key in that row and leaves the dialog open.
        if (m_grid->row() == 1) sortOn(m_grid->col());
        chooseCurrent();
    });

    m_grid->setFixedRows(1);
    m_grid->setRows(1);
    // The column count must be set before defaultLayout(), which writes captions and widths by
    // column index.
    m_grid->setCols(kColCount);
    defaultLayout();
    resize(1000, 700);
    (m_opdCardNo ? m_opdCardNo : m_opdNo)->setFocus();
    if (setup.focusOnName) m_name->setFocus();
    // Opened for a given patient code, the dialog searches at once. This has to stay last, since
    // search() needs the grid and all the controls that criteria() reads.
    if (!setup.pcode.trimmed().isEmpty()) search();
}

// Reads the controls afresh for each search and adds the opener's restrictions from m_setup, which
// the user cannot change here. Fields whose control does not exist for this kind keep their
// defaults.
OpdSearchCriteria OpdSearchForm::criteria() const
{
    OpdSearchCriteria c;
    c.kind = m_kind;
    c.opdNo = m_opdNo->text();
    if (m_billNo) c.billNo = m_billNo->text();
    if (m_opdCardNo) c.cardNo = m_opdCardNo->text();
    c.patientCode = m_patientCode->text();
    if (m_consultant) c.consultant = m_consultant->text();
    c.sex = m_sex->currentText();
    c.name = m_name->text();
    c.guardian = m_guardian->text();
    // A combo box with nothing selected reports index -1, which is raised to 0, the first entry.
    c.age = AgeGroup(std::max(0, m_ageRange->currentIndex()));
    c.address = m_address->text();
    c.phone = m_phone->text();
    c.window = m_today->isChecked()         ? VisitWindow::Today
               : m_withinWeek->isChecked()  ? VisitWindow::Week
               : m_withinMonth->isChecked() ? VisitWindow::Month
               : m_withinYear->isChecked()  ? VisitWindow::Year
               : m_dateRange->isChecked()   ? VisitWindow::Range
                                            : VisitWindow::AllDates;
    // The range is filled in whichever period is chosen; window tells whether it was asked for.
    c.rangeFrom = m_fromDate->value().date();
    c.rangeTo = m_toDate->value().date();
    c.panel = m_regular->isChecked() ? PanelChoice::Regular
              : m_panel->isChecked() ? PanelChoice::Panel
                                     : PanelChoice::Any;
    if (m_general && m_general->isChecked()) c.visitType = OpdVisitType::General;
    if (m_cardPatient && m_cardPatient->isChecked()) c.visitType = OpdVisitType::Card;
    const QString sort = m_sortOrder->currentText().trimmed();
    // The whole caption is compared, so "OPD No" is not confused with "OPD Card No". Text that
    // matches none of the three sorts by name.
    c.sort = sort.compare(QLatin1String("OPD No"), Qt::CaseInsensitive) == 0        ? OpdSort::OpdNo
             : sort.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0        ? OpdSort::Date
             : sort.compare(QLatin1String("OPD Card No"), Qt::CaseInsensitive) == 0 ? OpdSort::CardNo
                                                                                    : OpdSort::Name;
    c.pcode = m_setup.pcode;
    c.emergencyOnly = m_setup.emergencyOnly;
    c.opdType = m_setup.opdType;
    c.notDischargedOnly = m_setup.notDischargedOnly;
    c.withDeductionEntries = m_setup.withDeductionEntries;
    return c;
}

// A width of 0 also hides the column, and -1 leaves the current width alone. Only the card table
// has a -1, so for visits every column returns to its listed width.
void OpdSearchForm::defaultLayout()
{
    const ColumnLook *looks = m_kind == OpdSearchKind::Visits ? kVisitCols : kCardCols;
    for (int col = 0; col < kColCount; ++col) {
        m_grid->setTextMatrix(0, col, QString::fromLatin1(looks[col].caption));
        if (looks[col].width >= 0) m_grid->setColWidth(col, looks[col].width);
        m_grid->setColHidden(col, looks[col].width == 0);
    }
}

void OpdSearchForm::restoreLayout()
{
    // Only the visits window has buttons to save a layout, so only there is one loaded.
    if (m_kind != OpdSearchKind::Visits) return;
    try {
        loadGridLayout(this);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

// The message in done appears only after the save succeeded; a failure goes to the handler and
// shows its own message instead.
void OpdSearchForm::storeLayout(const QString &done)
{
    try {
        saveGridLayout(this);
        msgBox(done);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void OpdSearchForm::saveLayout()
{
    storeLayout(QStringLiteral("Layout Saved"));
}

// The default widths are shown and stored, so later searches restore them too.
void OpdSearchForm::resetLayout()
{
    defaultLayout();
    storeLayout(QStringLiteral("Layout Reset"));
}

// The inner handler takes the searching panel away on any exception and passes it on; the outer
// one reports an AppError, and other exceptions leave the function. The stored layout is applied
// last, also after a reported error or an empty result.
void OpdSearchForm::search()
{
    try {
        // A search of the hospital's visits may take a while: the window says it is searching meanwhile.
        const bool visits = m_kind == OpdSearchKind::Visits;
        if (visits) {
            m_searching->show();
            // The search blocks this thread, so no events are handled meanwhile. The newly shown
            // panel must be laid out and painted now, or it would not be seen until the search is
            // over.
            if (layout()) layout()->activate();
            m_searching->repaint();
        }
        Recordset rows;
        try {
            // Today's date is taken through getServerDate() on the same connection and handed to
            // the search along with the criteria.
            rows = searchOpdVisits(criteria(), m_conn, getServerDate(&m_conn).date());
        } catch (...) {
            m_searching->hide();
            throw;
        }
        m_searching->hide();
        if (rows.isEmpty())
            msgBox(QStringLiteral("No Data found"));
        else
            fillGrid(rows);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
    restoreLayout();
}

// Builds one list of kColCount texts for each record, replacing the previous result. Address and
// phone cells combine three fields each: for visits, column 7 takes fields 7, 8 and 9.
void OpdSearchForm::fillGrid(Recordset &rows)
{
    const bool visits = m_kind == OpdSearchKind::Visits;
    const ColumnLook *looks = visits ? kVisitCols : kCardCols;
    const int addr = visits ? 7 : 8, phone = visits ? 10 : 11;
    m_lines.clear();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QStringList &line = m_lines.emplace_back();
        for (int col = 0; col < kColCount; ++col) {
            const QVariant v = rows.value(col);
            QString text;
            if (looks[col].date)
                text = v.isNull() ? QString() : toDateTime(v).toString(QStringLiteral("dd/MMM/yy"));
            else if (col == addr)
                text = stackedLines(toText(v).trimmed(), toText(rows.value(addr + 1)),
                                    toText(rows.value(addr + 2)));
            else if (col == phone)
                text = stackedLines(toText(v), toText(rows.value(phone + 1)), toText(rows.value(phone + 2)));
            else
                text = toText(v).trimmed();
            // Continuation fields are stored in their own hidden columns too, which keeps every
            // line at kColCount entries, as showLines() and sortOn() expect.
            line << text;
        }
    }
    showLines();
    // More than two rows means at least one match. The first one, in row 2, becomes current, so
    // Enter can choose it straight away.
    if (m_grid->rows() > 2) {
        m_grid->setCurrent(2, 1);
        setFocusIfEnabled(m_grid);
    }
}

// Row 1 stays blank: its double click sorts, and it has no key to choose.
void OpdSearchForm::showLines()
{
    // Drawing is held back until all cells are written, so the grid is not repainted for each one.
    m_grid->setRedraw(false);
    // The 2 stands for the caption row and the blank row: three matches make 5 rows and occupy
    // rows 2 to 4.
    m_grid->setRows(2 + int(m_lines.size()));
    for (int col = 0; col < kColCount; ++col)
        m_grid->setTextMatrix(1, col, {});
    for (int i = 0; i < m_lines.size(); ++i)
        for (int col = 0; col < kColCount; ++col)
            m_grid->setTextMatrix(2 + i, col, m_lines.at(i).at(col));
    m_grid->setRedraw(true);
}

// Sorts the displayed text in ascending order without regard to case. The sort is stable, so
// sorting by name and then by sex keeps the names in order within each sex. It works on m_lines,
// so the caption and blank rows stay in place.
void OpdSearchForm::sortOn(int col)
{
    if (col < 0 || col >= kColCount || m_lines.isEmpty()) return;
    std::stable_sort(m_lines.begin(), m_lines.end(), [col](const QStringList &a, const QStringList &b) {
        return a.at(col).compare(b.at(col), Qt::CaseInsensitive) < 0;
    });
    showLines();
}

void OpdSearchForm::chooseCurrent()
{
    const int row = m_grid->row();
    // Row 0 must be refused here because its key cell holds a caption, which would pass for a key.
    // The blank row 1 is caught by the empty-key test below.
    if (row < 1 || row >= m_grid->rows()) return;
    const QString key = m_grid->textMatrix(row, m_kind == OpdSearchKind::Visits ? 0 : 2).trimmed();
    if (key.isEmpty()) return;
    // The result is set before accept(), which closes the dialog and lets the opener read it.
    m_quit = false;
    m_chosenCode = key;
    accept();
}

void OpdSearchForm::reject()
{
    // Esc, Cancel and the close box alike choose nothing.
    m_quit = true;
    // Clears any earlier choice before the base class closes the dialog, so the opener does not
    // read a stale key.
    m_chosenCode.clear();
    QDialog::reject();
}

void OpdSearchForm::keyPressEvent(QKeyEvent *event)
{
    // Covers F2 presses that reach the dialog itself; other keys keep QDialog's handling, such as
    // Esc calling reject().
    if (event->key() == Qt::Key_F2) {
        search();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Replaces the typed text with the code of the consultant found, which criteria() then uses. It
// returns true on both paths, so the check never refuses the field, and an empty box skips the
// lookup.
bool OpdSearchForm::checkConsultant()
{
    if (m_consultant->text().trimmed().isEmpty()) return true;
    const ConsultantAnswer a = searchConsultant({.typed = m_consultant->text()}, m_conn);
    // No consultant chosen: the box is emptied, so none limits the search.
    m_consultant->setText(a.first ? a.first->code : QString());
    return true;
}

} // namespace drav
