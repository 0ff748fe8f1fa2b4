#include "hospital/forms/OpdSearchForm.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "hospital/forms/PatientSearchParts.h"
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

struct ColumnLook {
    const char *caption; // empty: folded into another cell, hidden
    int width;           // twips; -1 the grid's default
    bool date = false;
};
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
    top->addWidget(buildParams());
    m_grid = named(new Grid(this), "fg1");
    m_grid->setTag(QStringLiteral("GRSEARCHPAT"));
    top->addWidget(m_grid, 1);
    m_searching = named(new QGroupBox(QStringLiteral("Searching"), this), "frameserach");
    (new QHBoxLayout(m_searching))
        ->addWidget(new QLabel(QStringLiteral("Please Wait Searching........"), m_searching));
    m_searching->hide();
    top->addWidget(m_searching);
    top->addLayout(buildButtons());
    new FormKeys(this);
    if (m_consultant) FieldCheck::install(m_consultant, [this] { return checkConsultant(); });
    wireResultKeys(m_grid, this, [this] { chooseCurrent(); });
    connect(m_grid, &Grid::dblClick, this, [this] {
        if (m_grid->row() == 1) sortOn(m_grid->col());
        chooseCurrent();
    });

    m_grid->setFixedRows(1);
    m_grid->setRows(1);
    m_grid->setCols(kColCount);
    defaultLayout();
    resize(1000, 700);
    (m_opdCardNo ? m_opdCardNo : m_opdNo)->setFocus();
    if (setup.focusOnName) m_name->setFocus();
    if (!setup.pcode.trimmed().isEmpty()) search();
}

QGroupBox *OpdSearchForm::buildParams()
{
    const bool visits = m_kind == OpdSearchKind::Visits;
    auto *params = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "Frame1");
    ParamGrid g(params);
    if (!visits) m_opdCardNo = g.line("txtopdcardno", QStringLiteral("OPD Card No"));
    m_opdNo = g.line("txtcode", QStringLiteral("OPD No"));
    if (visits) m_billNo = g.line("txtbillno", QStringLiteral("Bill No"));
    m_patientCode = visits ? g.line("txtpcode", QStringLiteral("Code Like"))
                           : g.line("txtpatientid", QStringLiteral("Patient ID"));
    if (visits) m_consultant = g.line("txtxcons", QStringLiteral("Consultant"));
    m_sex = sexBox(params);
    g.place(QStringLiteral("Sex"), m_sex);
    m_name = g.line("txtname", QStringLiteral("Name Like"));
    m_guardian = visits ? g.line("txtGaurdainName", QStringLiteral("Guardain Name"))
                        : g.line("txtGuardianname", QStringLiteral("Guardian Name"));
    m_ageRange = ageBox(params);
    g.place(QStringLiteral("Age"), m_ageRange);
    m_address = g.line("taddr1", QStringLiteral("Address Like"));
    m_phone = g.line("tphone", QStringLiteral("Telephone No"));
    m_sortOrder = named(new QComboBox(params), "sortcombo");
    if (visits) {
        m_sortOrder->addItems({QStringLiteral("OPD No"), QStringLiteral("Date"), QStringLiteral("Name")});
        m_sortOrder->setCurrentIndex(2);
    } else {
        m_sortOrder->addItems(
            {QStringLiteral("OPD No"), QStringLiteral("OPD Card No"), QStringLiteral("Date")});
        m_sortOrder->setCurrentIndex(1);
    }
    g.place(QStringLiteral("Sort On :"), m_sortOrder);
    g.newRow();
    m_dates = makeVisitDateOptions(params, AllDatesPlace::First);
    m_dates.allDates->setChecked(true);
    g.wideRow(m_dates.frame);
    g.wideRow(buildKinds(params));
    return params;
}

QHBoxLayout *OpdSearchForm::buildKinds(QGroupBox *params)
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
    if (m_kind == OpdSearchKind::Visits) {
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

QHBoxLayout *OpdSearchForm::buildButtons()
{
    auto *bottom = new QHBoxLayout;
    auto *show = named(new QPushButton(QStringLiteral("F2: &Show"), this), "cmdShow");
    auto *cancel = named(new QPushButton(QStringLiteral("Esc: &Cancel"), this), "cmdCancel");
    for (QPushButton *b : {show, cancel})
        b->setAutoDefault(false);
    bottom->addWidget(show);
    bottom->addWidget(cancel);
    if (m_kind == OpdSearchKind::Visits) {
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
    FieldCheck::setCausesValidation(cancel, false);
    connect(show, &QPushButton::clicked, this, &OpdSearchForm::search);
    connect(cancel, &QPushButton::clicked, this, &OpdSearchForm::reject);
    return bottom;
}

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
    if (m_kind != OpdSearchKind::Visits) return;
    try {
        loadGridLayout(this);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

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

void OpdSearchForm::search()
{
    try {
        // A search of the hospital's visits may take a while: the window says it is searching meanwhile.
        const bool visits = m_kind == OpdSearchKind::Visits;
        if (visits) {
            m_searching->show();
            if (layout()) layout()->activate();
            m_searching->repaint();
        }
        Recordset rows;
        try {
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
void OpdSearchForm::showLines()
{
    m_grid->setRedraw(false);
    m_grid->setRows(2 + int(m_lines.size()));
    for (int col = 0; col < kColCount; ++col)
        m_grid->setTextMatrix(1, col, {});
    for (int i = 0; i < m_lines.size(); ++i)
        for (int col = 0; col < kColCount; ++col)
            m_grid->setTextMatrix(2 + i, col, m_lines.at(i).at(col));
    m_grid->setRedraw(true);
}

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
    const QString key = currentKey(m_grid, m_kind == OpdSearchKind::Visits ? 0 : 2);
    if (key.isEmpty()) return;
    m_quit = false;
    m_chosenCode = key;
    accept();
}

void OpdSearchForm::reject()
{
    // Esc, Cancel and the close box alike choose nothing.
    m_quit = true;
    m_chosenCode.clear();
    QDialog::reject();
}

void OpdSearchForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        search();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool OpdSearchForm::checkConsultant()
{
    if (m_consultant->text().trimmed().isEmpty()) return true;
    const ConsultantAnswer a = searchConsultant({.typed = m_consultant->text()}, m_conn);
    // No consultant chosen: the box is emptied, so none limits the search.
    m_consultant->setText(a.first ? a.first->code : QString());
    return true;
}

} // namespace drav
