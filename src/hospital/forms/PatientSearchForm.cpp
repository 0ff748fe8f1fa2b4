#include "hospital/forms/PatientSearchForm.h"

#include "billing/links/PatientInfo.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/patients/ConsultantSearch.h"
#include "hospital/patients/PatientSearch.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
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

template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    return named(new QLineEdit(parent), name);
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QRadioButton(caption, parent), name);
}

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

PatientSearchForm::PatientSearchForm(Connection &conn, QWidget *parent) : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmSrchPatient"));
    setWindowTitle(QStringLiteral("Search for Existing Patient"));
    auto *top = new QVBoxLayout(this);
    auto *params = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "Frame1");
    auto *g = new QGridLayout(params);
    int r = 0, c = 0;
    auto place = [&](const QString &caption, QWidget *w, QLabel **label = nullptr) {
        auto *l = new QLabel(caption, params);
        l->setBuddy(w);
        if (label) *label = l;
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1);
        c += 2;
        if (c >= 6) {
            c = 0;
            ++r;
        }
    };
    m_txtcode = lineEdit(params, "txtcode");
    place(QStringLiteral("Code Like"), m_txtcode);
    m_cmbsex = named(new QComboBox(params), "cmbsex");
    m_cmbsex->setEditable(true);
    m_cmbsex->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    place(QStringLiteral("Sex"), m_cmbsex);
    m_txtname = lineEdit(params, "txtname");
    place(QStringLiteral("Name Like"), m_txtname);
    m_txtGuardianName = lineEdit(params, "txtGuardianName");
    place(QStringLiteral("Guardian Name"), m_txtGuardianName);
    m_txtssno = lineEdit(params, "txtssno");
    place(QStringLiteral("SSNO Like"), m_txtssno, &m_label4);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_cmbage = named(new QComboBox(params), "cmbage");
    m_cmbage->addItems({QStringLiteral("Don't Remeber"), QStringLiteral("Below 14 yrs"),
                        QStringLiteral("15-30 yrs"), QStringLiteral("31-50 yrs"),
                        QStringLiteral("51 and above")});
    place(QStringLiteral("Age"), m_cmbage);
    m_taddr1 = lineEdit(params, "taddr1");
    place(QStringLiteral("Address Like"), m_taddr1);
    m_tphone = lineEdit(params, "tphone");
    place(QStringLiteral("Phone / Mobile No"), m_tphone);
    m_txtbarcode = lineEdit(params, "txtbarcode");
    place(QStringLiteral("Bar Code "), m_txtbarcode);
    m_txtpolicy = lineEdit(params, "txtpolicy");
    place(QStringLiteral("Policy No Like"), m_txtpolicy);
    m_txtpanelid = lineEdit(params, "txtpanelid");
    place(QStringLiteral("Panel ID Like"), m_txtpanelid);
    m_txtconsinch = lineEdit(params, "txtconsinch");
    place(QStringLiteral("Consultant"), m_txtconsinch);
    m_lblconsinch = named(new QLabel(params), "lblconsinch");
    g->addWidget(m_lblconsinch, r, c, 1, 2);
    ++r;
    c = 0;
    auto *amounts = new QHBoxLayout;
    m_chkamt = named(new QCheckBox(QStringLiteral("Search By Bill amount Range"), params), "chkamt");
    m_zqfamt = named(new NumberBox(params), "zqfamt");
    m_zqtoamt = named(new NumberBox(params), "zqtoamt");
    for (NumberBox *n : {m_zqfamt, m_zqtoamt}) {
        n->setNumeric(true);
        n->setDecimalPlaces(2);
    }
    amounts->addWidget(m_chkamt);
    amounts->addWidget(new QLabel(QStringLiteral("Bill Amount"), params));
    amounts->addWidget(m_zqfamt);
    amounts->addWidget(new QLabel(QStringLiteral("To"), params));
    amounts->addWidget(m_zqtoamt);
    amounts->addStretch();
    g->addLayout(amounts, r++, 0, 1, 6);

    auto *kinds = new QHBoxLayout;
    m_optOPD = option(params, "optOPD", QStringLiteral("OPD"));
    m_optIPD = option(params, "optIPD", QStringLiteral("IPD"));
    m_optAny = option(params, "optAny", QStringLiteral("Any"));
    auto *kindGroup = new QButtonGroup(this);
    for (QRadioButton *o : {m_optOPD, m_optIPD, m_optAny}) {
        kindGroup->addButton(o);
        kinds->addWidget(o);
    }
    m_optAny->setChecked(true);
    kinds->addStretch();
    m_cmbTop200 = named(new QComboBox(params), "cmbTop200");
    m_cmbTop200->addItems({QStringLiteral("Show Top 500"), QStringLiteral("All")});
    kinds->addWidget(new QLabel(QStringLiteral("Show "), params));
    kinds->addWidget(m_cmbTop200);
    m_sortcombo = named(new QComboBox(params), "sortcombo");
    m_sortcombo->addItems({QStringLiteral("Code"), QStringLiteral("Name")});
    m_sortcombo->setCurrentIndex(1);
    kinds->addWidget(new QLabel(QStringLiteral("Sort On :"), params));
    kinds->addWidget(m_sortcombo);
    g->addLayout(kinds, r++, 0, 1, 6);

    auto *visits = named(new QGroupBox(QStringLiteral("Remember Previous Visit Date"), params), "Frame2");
    auto *vl = new QHBoxLayout(visits);
    m_optToday = option(visits, "optToday", QStringLiteral("To&day"));
    m_optweek = option(visits, "optweek", QStringLiteral("Within a week"));
    m_optmonth = option(visits, "optmonth", QStringLiteral("Within a month"));
    m_optyear = option(visits, "optyear", QStringLiteral("Within a year"));
    m_optalldates = option(visits, "optalldates", QStringLiteral("Don't Remember"));
    m_optspecificdis = option(visits, "optspecificdis", QStringLiteral("Specify Date Range"));
    for (QRadioButton *o : {m_optToday, m_optweek, m_optmonth, m_optyear, m_optalldates, m_optspecificdis})
        vl->addWidget(o);
    m_tdatefrom = named(new DateBox(visits), "tdatefrom");
    m_tdateto = named(new DateBox(visits), "tdateto");
    vl->addWidget(m_tdatefrom);
    vl->addWidget(m_tdateto);
    m_tdatefrom->hide();
    m_tdateto->hide();
    g->addWidget(visits, r++, 0, 1, 6);
    top->addWidget(params);

    m_framesettings = named(new QGroupBox(QStringLiteral("Settings"), this), "Framesettings");
    auto *sl = new QHBoxLayout(m_framesettings);
    sl->addWidget(
        new QLabel(QStringLiteral("While opening patient search choose the option for"), m_framesettings));
    m_optsettoday = option(m_framesettings, "optsettoday", QStringLiteral("To&day"));
    m_optsetweek = option(m_framesettings, "optsetweek", QStringLiteral("Within a week"));
    m_optsetmonth = option(m_framesettings, "optsetmonth", QStringLiteral("Within a month"));
    m_optsetyear = option(m_framesettings, "optsetyear", QStringLiteral("Within a year"));
    for (QRadioButton *o : {m_optsettoday, m_optsetweek, m_optsetmonth, m_optsetyear})
        sl->addWidget(o);
    m_cmdsaveset = named(new QPushButton(QStringLiteral("Save Settings"), m_framesettings), "cmdsaveset");
    sl->addWidget(m_cmdsaveset);
    m_framesettings->hide();
    top->addWidget(m_framesettings);

    m_grid = named(new Grid(this), "fg1");
    top->addWidget(m_grid, 1);
    auto *bottom = new QHBoxLayout;
    m_cmdshow = named(new QPushButton(QStringLiteral("F2: &Show"), this), "cmdshow");
    m_cmdcancel = named(new QPushButton(QStringLiteral("Esc: &Cancel"), this), "cmdcancel");
    m_lblsetting = named(new QPushButton(QStringLiteral("Settings"), this), "lblsetting");
    bottom->addWidget(m_cmdshow);
    bottom->addWidget(m_cmdcancel);
    bottom->addWidget(
        new QLabel(QStringLiteral("Double-Click or Press Enter on the Patient to be Selected"), this));
    bottom->addWidget(new QLabel(QStringLiteral("F7: to see patient's previous visits"), this));
    bottom->addStretch();
    bottom->addWidget(m_lblsetting);
    top->addLayout(bottom);
    for (QPushButton *b : {m_cmdshow, m_cmdcancel, m_lblsetting, m_cmdsaveset})
        b->setAutoDefault(false);
    new FormKeys(this);
    FieldCheck::setCausesValidation(m_cmdcancel, false);
    FieldCheck::install(m_txtconsinch, [this] { return checkConsultant(); });

    connect(m_cmdshow, &QPushButton::clicked, this, &PatientSearchForm::search);
    connect(m_cmdcancel, &QPushButton::clicked, this, &PatientSearchForm::reject);
    connect(m_lblsetting, &QPushButton::clicked, this, &PatientSearchForm::openSettings);
    connect(m_cmdsaveset, &QPushButton::clicked, this, &PatientSearchForm::saveSettings);
    connect(m_optspecificdis, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        m_tdatefrom->show(); // once shown they stay
        m_tdateto->show();
    });
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) chooseCurrent();
        if (key == 27) reject();
    });
    connect(m_grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool &handled) {
        if (key == Qt::Key_F7) {
            handled = true;
            showVisits();
        }
    });
    connect(m_grid, &Grid::dblClick, this, &PatientSearchForm::chooseCurrent);

    m_grid->setFixedRows(1);
    m_grid->setRows(1);
    m_grid->setCols(int(std::size(kColumns)));
    for (int col = 0; col < int(std::size(kColumns)); ++col) {
        m_grid->setTextMatrix(0, col, QString::fromLatin1(kColumns[col].caption));
        if (kColumns[col].width >= 0) m_grid->setColWidth(col, kColumns[col].width);
    }
    // The window opened with; "Within a week" in the settings frame when none is saved.
    const QString saved = settingText(QStringLiteral("psrchdefop")).trimmed().toUpper();
    switch (defaultVisitWindow()) {
    case VisitWindow::Today:
        m_optToday->setChecked(true);
        m_optsettoday->setChecked(true);
        break;
    case VisitWindow::Week:
        m_optweek->setChecked(true);
        m_optsetweek->setChecked(true);
        break;
    case VisitWindow::Year:
        m_optyear->setChecked(true);
        m_optsetyear->setChecked(true);
        break;
    default:
        m_optmonth->setChecked(true);
        (saved == QLatin1String("M") ? m_optsetmonth : m_optsetweek)->setChecked(true);
        break;
    }
    const QString idCaption = settingValue(QStringLiteral("ssnocap"), QStringLiteral("Aadhar No"));
    if (!idCaption.trimmed().isEmpty()) m_label4->setText(idCaption + QStringLiteral(" Like"));
    resize(1000, 700);
    m_txtcode->setFocus();
}

void PatientSearchForm::setProposed(const QString &name, const QString &guardian, const QString &mobile)
{
    if (!name.trimmed().isEmpty()) m_txtname->setText(name.trimmed().toUpper());
    if (!guardian.trimmed().isEmpty()) m_txtGuardianName->setText(guardian.trimmed());
    if (!mobile.trimmed().isEmpty()) m_tphone->setText(mobile.trimmed());
}

PatientSearchCriteria PatientSearchForm::criteria() const
{
    PatientSearchCriteria c;
    c.code = m_txtcode->text();
    c.sex = m_cmbsex->currentText();
    c.name = m_txtname->text();
    c.guardian = m_txtGuardianName->text();
    c.ssno = m_txtssno->text();
    c.age = AgeGroup(m_cmbage->currentIndex() < 0 ? 0 : m_cmbage->currentIndex());
    c.address = m_taddr1->text();
    c.phone = m_tphone->text();
    c.byAmount = m_chkamt->isChecked();
    if (!m_zqfamt->text().trimmed().isEmpty()) c.amountFrom = m_zqfamt->value();
    if (!m_zqtoamt->text().trimmed().isEmpty()) c.amountTo = m_zqtoamt->value();
    c.consultant = m_txtconsinch->text();
    c.barcode = m_txtbarcode->text();
    c.kind = m_optOPD->isChecked() ? VisitKind::Opd : m_optIPD->isChecked() ? VisitKind::Ipd : VisitKind::Any;
    c.window = m_optToday->isChecked()         ? VisitWindow::Today
               : m_optweek->isChecked()        ? VisitWindow::Week
               : m_optmonth->isChecked()       ? VisitWindow::Month
               : m_optyear->isChecked()        ? VisitWindow::Year
               : m_optspecificdis->isChecked() ? VisitWindow::Range
                                               : VisitWindow::AllDates;
    c.rangeFrom = m_tdatefrom->value().date();
    c.rangeTo = m_tdateto->value().date();
    c.policy = m_txtpolicy->text();
    c.panelId = m_txtpanelid->text();
    c.top500 = m_cmbTop200->currentIndex() == 0;
    c.sort = m_sortcombo->currentIndex() == 0 ? PatientSort::Code : PatientSort::Name;
    c.opdType = m_opdType;
    return c;
}

void PatientSearchForm::search()
{
    try {
        PatientSearchResult result = searchPatients(criteria(), m_conn, getServerDate(&m_conn).date());
        if (!result.ranQuery || result.rows.isEmpty()) {
            msgBox(QStringLiteral("No Data found"));
            return;
        }
        fillGrid(result.rows);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void PatientSearchForm::fillGrid(Recordset &rows)
{
    const ResultShape shape = resultShape();
    const int cols = rows.fieldCount();
    m_grid->setRows(1);
    m_grid->setCols(cols);
    for (int col = 0; col < cols; ++col) {
        const bool fixed = col < int(std::size(kColumns)) && kColumns[col].caption[0] &&
                           (col < ColType || shape == ResultShape::PerBillTyped);
        m_grid->setTextMatrix(0, col,
                              fixed ? QString::fromLatin1(kColumns[col].caption) : rows.field(col).name);
        if (col < int(std::size(kColumns)) && kColumns[col].width >= 0)
            m_grid->setColWidth(col, kColumns[col].width);
    }
    m_grid->setRows(1 + rows.recordCount());
    int row = 1;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
        for (int col = 0; col < cols; ++col) {
            const QVariant v = rows.value(col);
            QString text;
            if (col == ColDob)
                text = v.isNull() ? QString() : toDateTime(v).toString(QStringLiteral("dd/MMM/yy"));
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
    m_grid->setCurrent(1, ColName);
    setFocusIfEnabled(m_grid);
}

void PatientSearchForm::chooseCurrent()
{
    const int row = m_grid->row();
    if (row < 1 || row >= m_grid->rows()) return;
    const QString code = m_grid->textMatrix(row, ColCode).trimmed();
    if (code.isEmpty()) return;
    m_quit = false;
    m_selpcode = code;
    accept();
}

void PatientSearchForm::showVisits()
{
    const int row = m_grid->row();
    if (row < 1 || row >= m_grid->rows()) return;
    const QString code = m_grid->textMatrix(row, ColCode).trimmed();
    if (code.isEmpty()) return;
    try {
        PatientVisitsForm visits(code, m_conn, this);
        showModal(&visits);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void PatientSearchForm::reject()
{
    m_quit = true;
    m_selpcode.clear();
    QDialog::reject();
}

void PatientSearchForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        search();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PatientSearchForm::checkConsultant()
{
    if (m_txtconsinch->text().trimmed().isEmpty()) {
        m_lblconsinch->clear();
        return true;
    }
    const ConsultantAnswer a = searchConsultant({.typed = m_txtconsinch->text()}, m_conn);
    // Nothing chosen: the field is emptied, so no consultant limits the search.
    m_txtconsinch->setText(a.first ? a.first->code : QString());
    m_lblconsinch->setText(a.first ? a.first->name : QString());
    return true;
}

void PatientSearchForm::openSettings()
{
    if (!chkManager(true)) return;
    m_framesettings->show();
    setFocusIfEnabled(m_optsettoday->isChecked() ? m_optsettoday : m_optsetweek);
}

void PatientSearchForm::saveSettings()
{
    const VisitWindow w = m_optsettoday->isChecked()   ? VisitWindow::Today
                          : m_optsetweek->isChecked()  ? VisitWindow::Week
                          : m_optsetmonth->isChecked() ? VisitWindow::Month
                          : m_optsetyear->isChecked()  ? VisitWindow::Year
                                                       : VisitWindow::AllDates;
    try {
        saveDefaultVisitWindow(w);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    msgBox(QStringLiteral("Saved Successfully"));
    m_framesettings->hide();
}

PatientVisitsForm::PatientVisitsForm(const QString &pcode, Connection &conn, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPatientBillDetails"));
    setWindowTitle(QStringLiteral("Patient Previous Visit Details"));
    auto *top = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Patient Details"), this);
    auto *g = new QGridLayout(frame);
    int r = 0;
    auto row = [&](const QString &caption, const char *name) {
        auto *value = named(new QLabel(frame), name);
        g->addWidget(new QLabel(caption, frame), r, 0);
        g->addWidget(value, r++, 1);
        return value;
    };
    m_lblCode = row(QStringLiteral("Code"), "lblCode");
    m_lblName = row(QStringLiteral("Name"), "lblName");
    m_lbladdress = row(QStringLiteral("Address"), "lbladdress");
    m_lblPhone = row(QStringLiteral("Tel No"), "lblPhone");
    top->addWidget(frame);
    m_grid = named(new Grid(this), "fg1");
    top->addWidget(m_grid, 1);
    auto *exit = named(new QPushButton(QStringLiteral("&Exit"), this), "Command1");
    exit->setAutoDefault(false);
    top->addWidget(exit, 0, Qt::AlignRight);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 27) reject();
    });
    new FormKeys(this);

    const PatientVisitHead head = patientVisitHead(pcode, conn);
    m_lblCode->setText(head.code);
    m_lblName->setText(head.name);
    m_lbladdress->setText(head.address);
    m_lblPhone->setText(head.phone);
    const QList<PatientVisit> visits = patientVisits(pcode, conn);
    const ColumnLook cols[] = {{"Regd No.", 1500}, {"Bill No.", 1500}, {"Type", 1000},
                               {"Date", 1800},     {"Amount", 1800},   {"Consultant", 1800}};
    m_grid->setCols(6);
    m_grid->setFixedRows(1);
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
        m_grid->setTextMatrix(rowNo, 3,
                              v.date.isValid() ? v.date.toString(QStringLiteral("dd/MMM/yyyy")) : QString());
        m_grid->setTextMatrix(rowNo, 4, QString::number(v.amount, 'f', 2));
        m_grid->setTextMatrix(rowNo, 5, v.consultant);
        ++rowNo;
    }
    resize(820, 480);
}

void installPatientSearchForm()
{
    setPatientSearchOpener([](const PatientSearchRequest &req) -> QString {
        if (!req.conn) return {};
        PatientSearchForm form(*req.conn);
        form.setProposed(req.name);
        form.setOpdType(req.opdType);
        showModal(&form);
        return form.quit() ? QString() : form.selpcode();
    });
}

} // namespace drav
