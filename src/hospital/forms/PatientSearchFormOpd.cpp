/*
 * Builds the parameters of the OPD visit and card searches, runs the query and shows what it
 * found. A search reads the boxes into an OpdSearchCriteria, keeps the rows returned as text cells
 * in m_lines and draws the grid from that list; sorting reorders the same list and draws again
 * without another query. The boxes must be built before the criteria are read, because only those
 * that one of the two searches lacks are tested for null.
 */
#include "hospital/forms/PatientSearchForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "hospital/forms/PatientSearchParts.h"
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

struct ColumnLook {
    const char *caption; // empty: folded into another cell, hidden
    int width;           // twips; -1 the grid's default
    bool date = false;
};
// The position is both the grid column and the field's index in the recordset, so this table, the
// query's field order and the address and phone indexes in fillOpdRows change together. Its 15
// entries match kOpdCols, which bounds the loops over it. Fields 8 and 9 are folded into the
// address at 7, 11 and 12 into the phone at 10.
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
// Here the address is at 8 with 9 and 10 folded in, and the phone at 11 with 12 and 13. The -1
// leaves OPD No at the width it has.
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

} // namespace

// The order of the calls decides each box's place on screen. Boxes that belong to the other search
// are not created, and opdCriteria tests those members for null.
QGroupBox *PatientSearchForm::buildOpdParams()
{
    const bool visitSearch = visits();
    auto *params = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "Frame1");
    ParamGrid g(params);
    if (!visitSearch) m_opdCardNo = g.line("txtopdcardno", QStringLiteral("OPD Card No"));
    m_opdNo = g.line("txtcode", QStringLiteral("OPD No"));
    if (visitSearch) m_billNo = g.line("txtbillno", QStringLiteral("Bill No"));
    m_patientCode = visitSearch ? g.line("txtpcode", QStringLiteral("Code Like"))
                                : g.line("txtpatientid", QStringLiteral("Patient ID"));
    if (visitSearch) m_consultant = g.line("txtxcons", QStringLiteral("Consultant"));
    m_sex = sexBox(params);
    g.place(QStringLiteral("Sex"), m_sex);
    m_name = g.line("txtname", QStringLiteral("Name Like"));
    m_guardian = visitSearch ? g.line("txtGaurdainName", QStringLiteral("Guardain Name"))
                             : g.line("txtGuardianname", QStringLiteral("Guardian Name"));
    m_ageRange = ageBox(params);
    g.place(QStringLiteral("Age"), m_ageRange);
    m_address = g.line("taddr1", QStringLiteral("Address Like"));
    m_phone = g.line("tphone", QStringLiteral("Telephone No"));
    m_sortOrder = named(new QComboBox(params), "sortcombo");
    if (visitSearch) {
        m_sortOrder->addItems({QStringLiteral("OPD No"), QStringLiteral("Date"), QStringLiteral("Name")});
        m_sortOrder->setCurrentIndex(2);
    } else {
        m_sortOrder->addItems(
            {QStringLiteral("OPD No"), QStringLiteral("OPD Card No"), QStringLiteral("Date")});
        m_sortOrder->setCurrentIndex(1);
    }
    g.place(QStringLiteral("Sort On :"), m_sortOrder);
    // The visit search places 11 pairs and the card search 10, so the last row is part filled
    // either way. Without this step the date options, which span all the columns, would land on
    // top of that row's boxes.
    g.newRow();
    m_dates = makeVisitDateOptions(params, AllDatesPlace::First);
    m_dates.allDates->setChecked(true);
    g.wideRow(m_dates.frame);
    g.wideRow(buildOpdKinds(params));
    return params;
}

// Radio buttons under one parent exclude each other, so each set gets its own group box: choosing
// a panel kind leaves the visit type alone.
QHBoxLayout *PatientSearchForm::buildOpdKinds(QGroupBox *params)
{
    const auto option = [](QWidget *parent, const char *name, const QString &caption) {
        return named(new QRadioButton(caption, parent), name);
    };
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
    if (visits()) {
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
    return kinds;
}

void PatientSearchForm::addLayoutButtons(QHBoxLayout *bottom)
{
    auto *saveLayoutButton = named(new QPushButton(QStringLiteral("Save Layout"), this), "Label12");
    auto *resetLayoutButton = named(new QPushButton(QStringLiteral("Reset Layout"), this), "Label13");
    for (QPushButton *b : {saveLayoutButton, resetLayoutButton}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of these instead of choosing a row.
        b->setAutoDefault(false);
        FieldCheck::setCausesValidation(b, false);
        bottom->addWidget(b);
    }
    connect(saveLayoutButton, &QPushButton::clicked, this, &PatientSearchForm::saveLayout);
    connect(resetLayoutButton, &QPushButton::clicked, this, &PatientSearchForm::resetLayout);
}

OpdSearchCriteria PatientSearchForm::opdCriteria() const
{
    OpdSearchCriteria c;
    c.kind = visits() ? OpdSearchKind::Visits : OpdSearchKind::Cards;
    c.opdNo = m_opdNo->text();
    if (m_billNo) c.billNo = m_billNo->text();
    if (m_opdCardNo) c.cardNo = m_opdCardNo->text();
    c.patientCode = m_patientCode->text();
    if (m_consultant) c.consultant = m_consultant->text();
    c.sex = m_sex->currentText();
    c.name = m_name->text();
    c.guardian = m_guardian->text();
    c.age = ageOf(m_ageRange);
    c.address = m_address->text();
    c.phone = m_phone->text();
    c.window = m_dates.window();
    c.rangeFrom = m_dates.from->value().date();
    c.rangeTo = m_dates.to->value().date();
    c.panel = m_regular->isChecked() ? PanelChoice::Regular
              : m_panel->isChecked() ? PanelChoice::Panel
                                     : PanelChoice::Any;
    if (m_general && m_general->isChecked()) c.visitType = OpdVisitType::General;
    if (m_cardPatient && m_cardPatient->isChecked()) c.visitType = OpdVisitType::Card;
    // The sort goes by the item's caption, not its index, since the searches list different items:
    // index 1 is Date for visits but OPD Card No for cards. A caption changed in buildOpdParams
    // must change here too, or the sort falls through to Name.
    const QString sort = m_sortOrder->currentText().trimmed();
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

// Changes only what is on screen; storing is left to storeLayout. Columns with a width other than
// 0 are also shown again if they were hidden.
void PatientSearchForm::defaultLayout()
{
    const ColumnLook *looks = visits() ? kVisitCols : kCardCols;
    for (int col = 0; col < kOpdCols; ++col) {
        m_grid->setTextMatrix(0, col, QString::fromLatin1(looks[col].caption));
        if (looks[col].width >= 0) m_grid->setColWidth(col, looks[col].width);
        m_grid->setColHidden(col, looks[col].width == 0);
    }
}

// An AppError from the read is reported and goes no further, so the caller carries on with the
// widths the grid has.
void PatientSearchForm::restoreLayout()
{
    if (!visits()) return;
    try {
        loadGridLayout(this);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void PatientSearchForm::storeLayout(const QString &done)
{
    try {
        saveGridLayout(this);
        msgBox(done);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void PatientSearchForm::saveLayout()
{
    storeLayout(QStringLiteral("Layout Saved"));
}

// The default widths are shown and stored, so later searches restore them too.
void PatientSearchForm::resetLayout()
{
    defaultLayout();
    storeLayout(QStringLiteral("Layout Reset"));
}

// A search of the hospital's visits may take a while: the window says it is searching meanwhile.
void PatientSearchForm::findOpdVisits()
{
    if (visits()) {
        m_searching->show();
        // repaint() draws at once, while show() alone would wait for the event loop, which this
        // function does not return to until the search is over. Activating the layout first gives
        // the frame its place and size before it is drawn.
        if (layout()) layout()->activate();
        m_searching->repaint();
    }
    Recordset rows;
    // The server's date is read inside the try as well, so a failure there also hides the
    // searching frame before the error goes on to the caller.
    try {
        rows = searchOpdVisits(opdCriteria(), m_conn, getServerDate(&m_conn).date());
    } catch (...) {
        m_searching->hide();
        throw;
    }
    m_searching->hide();
    if (rows.isEmpty())
        msgBox(QStringLiteral("No Data found"));
    else
        fillOpdRows(rows);
}

void PatientSearchForm::fillOpdRows(Recordset &rows)
{
    const bool visitSearch = visits();
    const ColumnLook *looks = visitSearch ? kVisitCols : kCardCols;
    const int addr = visitSearch ? 7 : 8, phone = visitSearch ? 10 : 11;
    m_lines.clear();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QStringList &line = m_lines.emplace_back();
        for (int col = 0; col < kOpdCols; ++col) {
            // A folded field is written twice: in a visit row, field 8 joins the stacked text of
            // cell 7 and also fills its own hidden cell 8.
            const QVariant v = rows.value(col);
            QString text;
            if (looks[col].date)
                text = shortDate(v);
            else if (col == addr)
                text = stackedLines(toText(v).trimmed(), toText(rows.value(addr + 1)),
                                    toText(rows.value(addr + 2)));
            else if (col == phone)
                text = stackedLines(toText(v), toText(rows.value(phone + 1)), toText(rows.value(phone + 2)));
            else
                text = toText(v).trimmed();
            line << text;
        }
    }
    showLines();
    if (m_grid->rows() > 2) {
        m_grid->setCurrent(2, 1);
        setFocusIfEnabled(m_grid);
    }
}

// Row 1 stays blank: its double click sorts, and it has no key to choose.
void PatientSearchForm::showLines()
{
    m_grid->setRedraw(false);
    // Three lines give 5 rows: the captions, the blank row and rows 2 to 4. Line i is grid row i +
    // 2, and a shorter result drops the rows left by a longer one.
    m_grid->setRows(2 + int(m_lines.size()));
    for (int col = 0; col < kOpdCols; ++col)
        m_grid->setTextMatrix(1, col, {});
    for (int i = 0; i < m_lines.size(); ++i)
        for (int col = 0; col < kOpdCols; ++col)
            m_grid->setTextMatrix(2 + i, col, m_lines.at(i).at(col));
    m_grid->setRedraw(true);
}

// Reorders m_lines itself, by the text shown, so the order lasts until the next search refills the
// list. The sort is stable: sorting on Name and then on Sex keeps the names in order within each
// sex.
void PatientSearchForm::sortOn(int col)
{
    if (col < 0 || col >= kOpdCols || m_lines.isEmpty()) return;
    std::stable_sort(m_lines.begin(), m_lines.end(), [col](const QStringList &a, const QStringList &b) {
        return a.at(col).compare(b.at(col), Qt::CaseInsensitive) < 0;
    });
    showLines();
}

} // namespace drav
