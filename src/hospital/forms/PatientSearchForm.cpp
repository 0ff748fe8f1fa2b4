/*
 * Finds patients or OPD visits and hands one key back to the caller. The kind given to the
 * constructor decides which controls are built, so some control pointers are set in one mode only
 * and shared code branches on opd() or visits(). search() runs the query for the mode; the patient
 * search reads its controls into criteria and fills the grid from the records. Choosing a row
 * stores its key and accepts, while reject() clears the key, and callers read quit() and
 * chosenCode() once the modal run is over. A second dialog lists one patient's visits, and an
 * installed opener lets other code start the patient search.
 */
#include "hospital/forms/PatientSearchForm.h"

#include "billing/hospital/PatientInfo.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/TypedSettings.h"
#include "hospital/forms/PatientSearchParts.h"
#include "hospital/patients/ConsultantSearch.h"
#include "hospital/patients/PatientSearch.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QButtonGroup>
#include <QCheckBox>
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

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QRadioButton(caption, parent), name);
}

// The look of one grid column. The position in an array of these is the column number, so the
// order of the entries matters; the visits dialog has such an array of its own.
struct ColumnLook {
    const char *caption; // empty: the field name
    int width;           // twips; 0 hidden, -1 the grid's default
};

// The first fifteen columns of the result; the rest show their field names.
const ColumnLook kColumns[] = {
    {"Code", 1000}, {"Name", 3000},    {"Guardian Name", 1400},
    {"SSNo", -1},   {"Age", 500},      {"Date Of Birth", 1200},
    {"Sex", 500},   {"Address", 3500}, {"", 0},
    {"", 0},        {"Phone", 2000},   {"", 0},
    {"", 0},        {"Type", -1},      {"Amount", -1},
};
// Field positions in the patient query's result, which are also the grid columns, because
// fillPatientRows puts field n into column n. ColAddr2, ColCity, ColPhone2 and ColMobile have
// width 0 in kColumns: their text is shown stacked inside ColAddr1 and ColPhone1. A change in the
// query's field order must be made here and in kColumns too.
enum {
    ColCode = 0,
    ColName = 1,
    ColDob = 5,
    ColAddr1 = 7,
    ColAddr2 = 8,
    ColCity = 9,
    ColPhone1 = 10,
    ColPhone2 = 11,
    ColMobile = 12,
    ColType = 13
};

} // namespace

PatientSearchForm::PatientSearchForm(Connection &conn, PatientSearchKind kind,
                                     const PatientSearchSetup &setup, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_kind(kind), m_setup(setup)
{
    switch (kind) {
    case PatientSearchKind::Patients:
        setObjectName(QStringLiteral("frmSrchPatient"));
        setWindowTitle(QStringLiteral("Search for Existing Patient"));
        break;
    case PatientSearchKind::OpdVisits:
        setObjectName(QStringLiteral("frmSrchOPDPatient"));
        setWindowTitle(QStringLiteral("Search for Existing OPD Patient"));
        break;
    case PatientSearchKind::OpdCards:
        setObjectName(QStringLiteral("frmopdcardsearchform"));
        setWindowTitle(QStringLiteral("Search OPD Card Patient"));
        break;
    }
    auto *top = new QVBoxLayout(this);
    buildHeading(top);
    top->addWidget(opd() ? buildOpdParams() : buildPatientParams());
    if (!opd()) top->addWidget(buildSettings());
    buildResults(top);
    top->addLayout(buildButtons());
    new FormKeys(this);
    // Comes after the build steps because it needs the grid and the consultant box; showStartState
    // likewise writes to the grid, the date options and the settings buttons.
    wireKeys();
    showStartState();
    resize(1000, 700);
    // Focus goes to the card number box where one was built, otherwise to the OPD number box.
    // focusOnName is applied afterwards and so overrides both. A non-blank patient code starts the
    // search right here, before the caller has shown the window, so the grid, the keys and the
    // start state must be ready by now.
    if (opd()) {
        (m_opdCardNo ? m_opdCardNo : m_opdNo)->setFocus();
        if (setup.focusOnName) m_name->setFocus();
        if (!setup.pcode.trimmed().isEmpty()) search();
    } else {
        m_code->setFocus();
    }
}

void PatientSearchForm::buildHeading(QVBoxLayout *top)
{
    if (!opd()) return;
    m_heading = named(new QLabel(QStringLiteral("Search for OPD Patient"), this), "Label3");
    // The code is trimmed for the test and for the text: " P12 " gives "Search for OPD Patient For
    // Patient Code P12", while a code of blanks leaves the plain heading.
    if (!m_setup.pcode.trimmed().isEmpty())
        m_heading->setText(m_heading->text() + QStringLiteral(" For Patient Code ") +
                           m_setup.pcode.trimmed());
    top->addWidget(m_heading);
}

// The result grid, and under it the OPD searches' "Searching" frame.
void PatientSearchForm::buildResults(QVBoxLayout *top)
{
    m_grid = named(new Grid(this), "fg1");
    if (opd()) m_grid->setTag(QStringLiteral("GRSEARCHPAT"));
    top->addWidget(m_grid, 1);
    if (!opd()) return;
    m_searching = named(new QGroupBox(QStringLiteral("Searching"), this), "frameserach");
    (new QHBoxLayout(m_searching))
        ->addWidget(new QLabel(QStringLiteral("Please Wait Searching........"), m_searching));
    m_searching->hide();
    top->addWidget(m_searching);
}

QHBoxLayout *PatientSearchForm::buildButtons()
{
    auto *bottom = new QHBoxLayout;
    auto *show = named(new QPushButton(QStringLiteral("F2: &Show"), this), opd() ? "cmdShow" : "cmdshow");
    auto *cancel =
        named(new QPushButton(QStringLiteral("Esc: &Cancel"), this), opd() ? "cmdCancel" : "cmdcancel");
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Turning that
    // off keeps Enter free for choosing the grid's current row.
    for (QPushButton *b : {show, cancel})
        b->setAutoDefault(false);
    bottom->addWidget(show);
    bottom->addWidget(cancel);
    if (visits()) addLayoutButtons(bottom);
    auto *hint =
        new QLabel(QStringLiteral("Double-Click or Press Enter on the Patient to be Selected"), this);
    if (opd()) hint->setObjectName(QStringLiteral("Label1"));
    bottom->addWidget(hint);
    if (!opd()) bottom->addWidget(new QLabel(QStringLiteral("F7: to see patient's previous visits"), this));
    bottom->addStretch();
    if (!opd()) {
        m_settingsButton = named(new QPushButton(QStringLiteral("Settings"), this), "lblsetting");
        m_settingsButton->setAutoDefault(false);
        bottom->addWidget(m_settingsButton);
        connect(m_settingsButton, &QPushButton::clicked, this, &PatientSearchForm::openSettings);
    }
    // Cancel is marked as not causing validation, so that a half-typed consultant need not be
    // looked up before the window can be left.
    FieldCheck::setCausesValidation(cancel, false);
    connect(show, &QPushButton::clicked, this, &PatientSearchForm::search);
    connect(cancel, &QPushButton::clicked, this, &PatientSearchForm::reject);
    return bottom;
}

// The consultant's check, Enter on the grid, and its double click: the OPD searches' blank row 1
// sorts on the column clicked; the patient search's F7 shows the visits.
void PatientSearchForm::wireKeys()
{
    // The consultant box does not exist in every mode, hence the null test; checkConsultant treats
    // its name label the same way.
    if (m_consultant) FieldCheck::install(m_consultant, [this] { return checkConsultant(); });
    wireResultKeys(m_grid, this, [this] { chooseCurrent(); });
    if (opd()) {
        connect(m_grid, &Grid::dblClick, this, [this] {
            // After a sort the call still goes on to chooseCurrent, which closes the window only
            // when the current row has a key.
            if (m_grid->row() == 1) sortOn(m_grid->col());
            chooseCurrent();
        });
        return;
    }
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key == Qt::Key_F7) {
            handled = true;
            showVisits();
        }
    });
    connect(m_grid, &Grid::dblClick, this, &PatientSearchForm::chooseCurrent);
}

// The grid's headings and the options the window opens with.
void PatientSearchForm::showStartState()
{
    m_grid->setFixedRows(1);
    // Just the heading row, so there is nothing to choose until a search has filled the grid.
    m_grid->setRows(1);
    if (opd()) {
        m_grid->setCols(kOpdCols);
        defaultLayout();
        return;
    }
    m_grid->setCols(int(std::size(kColumns)));
    for (int col = 0; col < int(std::size(kColumns)); ++col) {
        m_grid->setTextMatrix(0, col, QString::fromLatin1(kColumns[col].caption));
        if (kColumns[col].width >= 0) m_grid->setColWidth(col, kColumns[col].width);
    }
    showDefaultWindow();
    // A site can rename the identity field: a setting of "Card No" gives the label "Card No Like".
    // A blank setting keeps the label from buildPatientParams.
    const QString idCaption = settingText(QStringLiteral("ssnocap"));
    if (!idCaption.trimmed().isEmpty()) m_ssNoCaption->setText(idCaption + QStringLiteral(" Like"));
}

QGroupBox *PatientSearchForm::buildPatientParams()
{
    auto *params = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "Frame1");
    ParamGrid g(params);
    m_code = g.line("txtcode", QStringLiteral("Code Like"));
    m_sex = sexBox(params);
    g.place(QStringLiteral("Sex"), m_sex);
    m_name = g.line("txtname", QStringLiteral("Name Like"));
    m_guardian = g.line("txtGuardianName", QStringLiteral("Guardian Name"));
    // Built by hand rather than with g.line because the caption label must be kept: showStartState
    // may replace its text.
    m_ssNo = named(new QLineEdit(params), "txtssno");
    m_ssNoCaption = g.place(QStringLiteral("SSNO Like"), m_ssNo);
    m_ssNoCaption->setObjectName(QStringLiteral("Label4"));
    m_ageRange = ageBox(params);
    g.place(QStringLiteral("Age"), m_ageRange);
    m_address = g.line("taddr1", QStringLiteral("Address Like"));
    m_phone = g.line("tphone", QStringLiteral("Phone / Mobile No"));
    m_barcode = g.line("txtbarcode", QStringLiteral("Bar Code "));
    m_policyNo = g.line("txtpolicy", QStringLiteral("Policy No Like"));
    m_panelId = g.line("txtpanelid", QStringLiteral("Panel ID Like"));
    m_consultant = g.line("txtconsinch", QStringLiteral("Consultant"));
    m_consultantName = named(new QLabel(params), "lblconsinch");
    // Sits beside the consultant's code and stays empty until checkConsultant writes the name
    // found there.
    g.layout()->addWidget(m_consultantName, g.row(), g.col(), 1, 2);
    g.newRow();
    auto *amounts = new QHBoxLayout;
    m_byAmount = named(new QCheckBox(QStringLiteral("Search By Bill amount Range"), params), "chkamt");
    m_fromAmount = named(new NumberBox(params), "zqfamt");
    m_toAmount = named(new NumberBox(params), "zqtoamt");
    for (NumberBox *n : {m_fromAmount, m_toAmount}) {
        n->setNumeric(true);
        n->setDecimalPlaces(2);
    }
    amounts->addWidget(m_byAmount);
    amounts->addWidget(new QLabel(QStringLiteral("Bill Amount"), params));
    amounts->addWidget(m_fromAmount);
    amounts->addWidget(new QLabel(QStringLiteral("To"), params));
    amounts->addWidget(m_toAmount);
    amounts->addStretch();
    g.wideRow(amounts);
    g.wideRow(buildPatientKinds(params));
    m_dates = makeVisitDateOptions(params, AllDatesPlace::AfterYear);
    g.wideRow(m_dates.frame);
    return params;
}

QHBoxLayout *PatientSearchForm::buildPatientKinds(QGroupBox *params)
{
    auto *kinds = new QHBoxLayout;
    m_opd = option(params, "optOPD", QStringLiteral("OPD"));
    m_ipd = option(params, "optIPD", QStringLiteral("IPD"));
    m_anyKind = option(params, "optAny", QStringLiteral("Any"));
    // A button group of their own makes these three exclusive among themselves, whatever other
    // radio buttons share the parent.
    auto *kindGroup = new QButtonGroup(this);
    for (QRadioButton *o : {m_opd, m_ipd, m_anyKind}) {
        kindGroup->addButton(o);
        kinds->addWidget(o);
    }
    m_anyKind->setChecked(true);
    kinds->addStretch();
    m_rowLimit = named(new QComboBox(params), "cmbTop200");
    // patientCriteria reads this box by index, and index 0 means the limited search. A combo box
    // starts on its first item, so the limit is on unless the user picks "All".
    m_rowLimit->addItems({QStringLiteral("Show Top 500"), QStringLiteral("All")});
    kinds->addWidget(new QLabel(QStringLiteral("Show "), params));
    kinds->addWidget(m_rowLimit);
    m_sortOrder = named(new QComboBox(params), "sortcombo");
    // Also read by index: 0 sorts on code, anything else on name. Keep the order of the items in
    // step with patientCriteria.
    m_sortOrder->addItems({QStringLiteral("Code"), QStringLiteral("Name")});
    m_sortOrder->setCurrentIndex(1);
    kinds->addWidget(new QLabel(QStringLiteral("Sort On :"), params));
    kinds->addWidget(m_sortOrder);
    return kinds;
}

// The frame starts hidden. openSettings shows it once the manager gate is passed, and saveSettings
// hides it again after a successful save.
QGroupBox *PatientSearchForm::buildSettings()
{
    m_settingsFrame = named(new QGroupBox(QStringLiteral("Settings"), this), "Framesettings");
    auto *sl = new QHBoxLayout(m_settingsFrame);
    sl->addWidget(
        new QLabel(QStringLiteral("While opening patient search choose the option for"), m_settingsFrame));
    // These four need no button group: radio buttons with the same parent are exclusive by default
    // in Qt, and the frame holds no others.
    m_defaultToday = option(m_settingsFrame, "optsettoday", QStringLiteral("To&day"));
    m_defaultWeek = option(m_settingsFrame, "optsetweek", QStringLiteral("Within a week"));
    m_defaultMonth = option(m_settingsFrame, "optsetmonth", QStringLiteral("Within a month"));
    m_defaultYear = option(m_settingsFrame, "optsetyear", QStringLiteral("Within a year"));
    for (QRadioButton *o : {m_defaultToday, m_defaultWeek, m_defaultMonth, m_defaultYear})
        sl->addWidget(o);
    m_saveSettings = named(new QPushButton(QStringLiteral("Save Settings"), m_settingsFrame), "cmdsaveset");
    m_saveSettings->setAutoDefault(false);
    sl->addWidget(m_saveSettings);
    m_settingsFrame->hide();
    connect(m_saveSettings, &QPushButton::clicked, this, &PatientSearchForm::saveSettings);
    return m_settingsFrame;
}

// The window opened with; "Within a week" in the settings frame when none is saved.
void PatientSearchForm::showDefaultWindow()
{
    // The raw setting is read beside defaultVisitWindow() because the default branch below cannot
    // tell a saved month from a missing setting by the enum alone.
    const QString saved = settingText(QStringLiteral("psrchdefop")).trimmed().toUpper();
    switch (defaultVisitWindow()) {
    case VisitWindow::Today:
        m_dates.today->setChecked(true);
        m_defaultToday->setChecked(true);
        break;
    case VisitWindow::Week:
        m_dates.week->setChecked(true);
        m_defaultWeek->setChecked(true);
        break;
    case VisitWindow::Year:
        m_dates.year->setChecked(true);
        m_defaultYear->setChecked(true);
        break;
    default:
        // The search itself opens on the month either way; only the button in the settings frame
        // differs. A saved " m " is trimmed and uppercased to "M" and ticks "Within a month",
        // while any other text that ends up here ticks "Within a week".
        m_dates.month->setChecked(true);
        (saved == QLatin1String("M") ? m_defaultMonth : m_defaultWeek)->setChecked(true);
        break;
    }
}

// Prefills the search boxes without starting a search. Blank arguments are skipped, so text
// already in a box survives. Only the name is uppercased; guardian and mobile are just trimmed.
void PatientSearchForm::setProposed(const QString &name, const QString &guardian, const QString &mobile)
{
    if (!name.trimmed().isEmpty()) m_name->setText(name.trimmed().toUpper());
    if (!guardian.trimmed().isEmpty()) m_guardian->setText(guardian.trimmed());
    if (!mobile.trimmed().isEmpty()) m_phone->setText(mobile.trimmed());
}

// Takes a snapshot of the patient search's controls. Texts go in as typed, without trimming, and
// the method reads controls that buildPatientParams creates, so it belongs to the patient search
// alone.
PatientSearchCriteria PatientSearchForm::patientCriteria() const
{
    PatientSearchCriteria c;
    c.code = m_code->text();
    c.sex = m_sex->currentText();
    c.name = m_name->text();
    c.guardian = m_guardian->text();
    c.ssno = m_ssNo->text();
    c.age = ageOf(m_ageRange);
    c.address = m_address->text();
    c.phone = m_phone->text();
    c.byAmount = m_byAmount->isChecked();
    // Each bound is copied only when its box holds text; a blank box leaves the criteria's own
    // default in place. The bounds are copied even when the amount check box is off, and byAmount
    // carries that state separately.
    if (!m_fromAmount->text().trimmed().isEmpty()) c.amountFrom = m_fromAmount->value();
    if (!m_toAmount->text().trimmed().isEmpty()) c.amountTo = m_toAmount->value();
    c.consultant = m_consultant->text();
    c.barcode = m_barcode->text();
    c.kind = m_opd->isChecked() ? VisitKind::Opd : m_ipd->isChecked() ? VisitKind::Ipd : VisitKind::Any;
    c.window = m_dates.window();
    // Both range dates are copied whichever date option is ticked; the option itself travels in
    // window.
    c.rangeFrom = m_dates.from->value().date();
    c.rangeTo = m_dates.to->value().date();
    c.policy = m_policyNo->text();
    c.panelId = m_panelId->text();
    c.top500 = m_rowLimit->currentIndex() == 0;
    c.sort = m_sortOrder->currentIndex() == 0 ? PatientSort::Code : PatientSort::Name;
    c.opdType = m_setup.opdType;
    return c;
}

void PatientSearchForm::search()
{
    // Only AppError is caught. It is shown and the window stays open, and because the layout step
    // stands after the try block it runs after a failure too.
    try {
        if (opd())
            findOpdVisits();
        else
            findHospitalPatients();
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
    // The visit search's widths come back after every search, whatever it found.
    if (visits()) restoreLayout();
}

void PatientSearchForm::findHospitalPatients()
{
    // The day comes from the database server and not from the local clock, so a wrong date on one
    // workstation does not shift the date passed to the search.
    PatientSearchResult result = searchPatients(patientCriteria(), m_conn, getServerDate(&m_conn).date());
    // A search that ran no query and one that found nothing get the same message. The return comes
    // before fillPatientRows, so the grid keeps the rows it had and later code may count on at
    // least one record.
    if (!result.ranQuery || result.rows.isEmpty()) {
        msgBox(QStringLiteral("No Data found"));
        return;
    }
    fillPatientRows(result.rows);
}

// Rebuilds headings, widths and rows on each search, since the number of fields and the meaning of
// the last columns depend on the shape of the result. The records must hold fields at least up to
// ColMobile in the enum's order, because the address and phone cells read their neighbours by
// position.
void PatientSearchForm::fillPatientRows(Recordset &rows)
{
    const ResultShape shape = resultShape();
    const int cols = rows.fieldCount();
    m_grid->setRows(1);
    m_grid->setCols(cols);
    for (int col = 0; col < cols; ++col) {
        // The bounds test stands first, so columns past the end of kColumns never index it. Column
        // 1 shows "Name"; column 8 has an empty caption and shows its field name; column 13 shows
        // "Type" only for PerBillTyped and its field name otherwise.
        const bool fixed = col < int(std::size(kColumns)) && kColumns[col].caption[0] &&
                           (col < ColType || shape == ResultShape::PerBillTyped);
        m_grid->setTextMatrix(0, col,
                              fixed ? QString::fromLatin1(kColumns[col].caption) : rows.field(col).name);
        if (col < int(std::size(kColumns)) && kColumns[col].width >= 0)
            m_grid->setColWidth(col, kColumns[col].width);
    }
    // One row for the heading plus one for each record: 3 records give 4 rows, and the loop below
    // fills rows 1 to 3. The count must therefore cover the whole result before the loop starts.
    m_grid->setRows(1 + rows.recordCount());
    int row = 1;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
        for (int col = 0; col < cols; ++col) {
            // Tests by column come before the test by type, so the birth date gets shortDate while
            // other dates come out like 05/Mar/2024. In a PerBillTyped result "I" in any case
            // reads IPD, and everything else, a blank included, reads OPD. The hidden address and
            // phone parts are still written to their own columns as well.
            const QVariant v = rows.value(col);
            QString text;
            if (col == ColDob)
                text = shortDate(v);
            else if (col == ColAddr1)
                text = stackedLines(toText(v).trimmed(), toText(rows.value(ColAddr2)),
                                    toText(rows.value(ColCity)));
            else if (col == ColPhone1)
                text = stackedLines(toText(v), toText(rows.value(ColPhone2)), toText(rows.value(ColMobile)));
            else if (col == ColType && shape == ResultShape::PerBillTyped)
                text = toText(v).trimmed().toUpper() == QLatin1String("I") ? QStringLiteral("IPD")
                                                                           : QStringLiteral("OPD");
            else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                text = toDateTime(v).toString(QStringLiteral("dd/MMM/yyyy"));
            else
                text = toText(v).trimmed();
            m_grid->setTextMatrix(row, col, text);
        }
    }
    // Row 1 exists because the caller turned away empty results. With the focus moved to the grid,
    // Enter can choose the first patient at once.
    m_grid->setCurrent(1, ColName);
    setFocusIfEnabled(m_grid);
}

void PatientSearchForm::chooseCurrent()
{
    // The key handed back: the patient's code, the OPD number, or the card number.
    const QString code = currentKey(m_grid, m_kind == PatientSearchKind::OpdCards ? 2 : ColCode);
    // A row without a key leaves the window open and the earlier choice untouched.
    if (code.isEmpty()) return;
    // Both members are set before accept(), which ends the modal run after which the caller reads
    // them.
    m_quit = false;
    m_chosenCode = code;
    accept();
}

void PatientSearchForm::showVisits()
{
    const QString code = currentKey(m_grid, ColCode);
    if (code.isEmpty()) return;
    try {
        // The visits window runs its queries in its constructor, so building it inside the try
        // block means a failed query is reported before any window appears. It lives on the stack
        // and is destroyed before its parent.
        PatientVisitsForm visits(code, m_conn, this);
        showModal(&visits);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void PatientSearchForm::reject()
{
    // Esc, Cancel and the close box alike choose nothing.
    m_quit = true;
    m_chosenCode.clear();
    QDialog::reject();
}

void PatientSearchForm::keyPressEvent(QKeyEvent *event)
{
    // The OPD searches take F2 with any modifier, the patient search a plain F2 only.
    if (event->key() == Qt::Key_F2 && (opd() || event->modifiers() == Qt::NoModifier)) {
        search();
        return;
    }
    // Other keys must reach the base class: QDialog turns Esc into a call of the virtual reject(),
    // which is how Esc clears the choice.
    QDialog::keyPressEvent(event);
}

// Turns whatever was typed into a consultant's code and shows the name beside it. It returns true
// on every path, so the check never holds the user in the field; an unresolved entry is emptied
// instead.
bool PatientSearchForm::checkConsultant()
{
    if (m_consultant->text().trimmed().isEmpty()) {
        if (m_consultantName) m_consultantName->clear();
        return true;
    }
    const ConsultantAnswer a = searchConsultant({.typed = m_consultant->text()}, m_conn);
    // Nothing chosen: the field is emptied, so no consultant limits the search.
    m_consultant->setText(a.first ? a.first->code : QString());
    if (m_consultantName) m_consultantName->setText(a.first ? a.first->name : QString());
    return true;
}

void PatientSearchForm::openSettings()
{
    // A refusal leaves the frame hidden, and with it the save button, which sits inside the frame.
    if (!chkManagerShowing()) return;
    m_settingsFrame->show();
    setFocusIfEnabled(m_defaultToday->isChecked() ? m_defaultToday : m_defaultWeek);
}

void PatientSearchForm::saveSettings()
{
    // AllDates is the answer when no button is ticked. showDefaultWindow ticks one as the window
    // opens and the buttons are exclusive, so normally one of the four applies.
    const VisitWindow w = m_defaultToday->isChecked()   ? VisitWindow::Today
                          : m_defaultWeek->isChecked()  ? VisitWindow::Week
                          : m_defaultMonth->isChecked() ? VisitWindow::Month
                          : m_defaultYear->isChecked()  ? VisitWindow::Year
                                                        : VisitWindow::AllDates;
    // A failed save returns with the frame still open and the choice intact, ready for another
    // try. The date option of the running search is not changed by a save.
    try {
        saveDefaultVisitWindow(w);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    msgBox(QStringLiteral("Saved Successfully"));
    m_settingsFrame->hide();
}

// Loads and shows everything in the constructor, in two queries: the patient's heading data, then
// the visits. The connection is used only here and is not kept, and errors go up to whoever builds
// the dialog.
PatientVisitsForm::PatientVisitsForm(const QString &pcode, Connection &conn, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPatientBillDetails"));
    setWindowTitle(QStringLiteral("Patient Previous Visit Details"));
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Patient Details"), this);
    auto *g = new QGridLayout(frame);
    int r = 0;
    // Adds one caption and value pair. r is captured by reference and raised only in the second
    // addWidget, so both labels land in the same grid row and the next call takes the row below.
    auto row = [&](const QString &caption, const char *name) {
        auto *value = named(new QLabel(frame), name);
        g->addWidget(new QLabel(caption, frame), r, 0);
        g->addWidget(value, r++, 1);
        return value;
    };
    m_codeLabel = row(QStringLiteral("Code"), "lblCode");
    m_nameLabel = row(QStringLiteral("Name"), "lblName");
    m_addressLabel = row(QStringLiteral("Address"), "lbladdress");
    m_phoneLabel = row(QStringLiteral("Tel No"), "lblPhone");
    top->addWidget(frame);
    m_grid = named(new Grid(this), "fg1");
    top->addWidget(m_grid, 1);
    auto *exit = named(new QPushButton(QStringLiteral("&Exit"), this), "Command1");
    exit->setAutoDefault(false);
    top->addWidget(exit, 0, Qt::AlignRight);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);

    const PatientVisitHead head = patientVisitHead(pcode, conn);
    m_codeLabel->setText(head.code);
    m_nameLabel->setText(head.name);
    m_addressLabel->setText(head.address);
    m_phoneLabel->setText(head.phone);
    const QList<PatientVisit> visits = patientVisits(pcode, conn);
    // Six entries, matching the count given to setCols and the heading loop; a new column needs
    // all three changed, plus a line in the loop over the visits.
    const ColumnLook cols[] = {{"Regd No.", 1500}, {"Bill No.", 1500}, {"Type", 1000},
                               {"Date", 1800},     {"Amount", 1800},   {"Consultant", 1800}};
    m_grid->setCols(6);
    m_grid->setFixedRows(1);
    // At least one row is kept below the heading: no visits give 2 rows, the second blank, and 3
    // visits give 4.
    m_grid->setRows(std::max<int>(2, 1 + int(visits.size())));
    for (int c = 0; c < 6; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(cols[c].caption));
        m_grid->setColWidth(c, cols[c].width);
    }
    int rowNo = 1;
    for (const PatientVisit &v : visits) {
        m_grid->setTextMatrix(rowNo, 0, v.patNo);
        m_grid->setTextMatrix(rowNo, 1, v.billNo);
        m_grid->setTextMatrix(rowNo, 2, v.type);
        // A visit without a valid date gets an empty cell.
        m_grid->setTextMatrix(rowNo, 3,
                              v.date.isValid() ? v.date.toString(QStringLiteral("dd/MMM/yyyy")) : QString());
        m_grid->setTextMatrix(rowNo, 4, fmtAmount(v.amount));
        m_grid->setTextMatrix(rowNo, 5, v.consultant);
        ++rowNo;
    }
    resize(820, 480);
}

// Registers the opener through which other code starts the patient search. An empty string is
// returned both when the request has no connection and when the user leaves without choosing, so
// callers cannot tell these two apart.
void installPatientSearchForm()
{
    setPatientSearchOpener([](const PatientSearchRequest &req) -> QString {
        if (!req.conn) return {};
        PatientSearchForm form(*req.conn, PatientSearchKind::Patients);
        // The name and the OPD type must be set before showModal, because searching and choosing
        // happen inside that call.
        form.setProposed(req.name);
        form.setOpdType(req.opdType);
        showModal(&form);
        return form.quit() ? QString() : form.chosenCode();
    });
}

} // namespace drav
