/*
 * Builds the option boxes around a register and turns what they hold into column widths and code
 * lookups. buildAdvance lays out the choices that fit the register's kind and ends by calling
 * buildWidths, which fills the m_heads and m_widths lists. After that, width() finds a box by its
 * object name, and the three width getters and setColumnWidths read through it, so the frames must
 * exist before any of them runs. Codes are checked from eventFilter, which hands a box to lookUp.
 * Boxes that a kind lacks stay null, and the methods rely on m_kind or a null test to avoid them.
 */
#include "billing/hospital/PatientInfo.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/links/HospConn.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/forms/LeaveCheck.h"
#include "reports/forms/RegisterForm.h"
#include "reports/registers/RegisterOptions.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/CaptionLabel.h"
#include "ui/controls/NumberBox.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

// The register window's option frames: the advance options, the widths and display options (F5), the users,
// consultant and patient boxes, and the pick lists behind the code boxes.
namespace drav {

namespace {

// One width box of the frame. The name becomes the box's object name and is the key that width()
// searches by, so it must stay in step with the width getters and setColumnWidths.
struct WidthBox {
    const char *name;
    const char *caption;
    int value; // 0: the box starts empty
};

// The width boxes of each register, with the value a new window starts with.
const QList<WidthBox> &widthBoxes(RegisterFormKind kind)
{
    // The order here only sets the place in the frame, four boxes to a row; values are fetched by
    // name, so entries can be moved without touching saleWidths.
    static const QList<WidthBox> sale{{"zq1", "BillNo", 10},
                                      {"zq2", "Name", 15},
                                      {"zq3", "Amt", 8},
                                      {"zq4", "Staxamt", 8},
                                      {"zqheadamt", "Head Amt", 0},
                                      {"zqConcession", "Concession", 0},
                                      {"zqambef", "Amt Bfr Item Wise Concession", 0},
                                      {"zq5", "Net Amt", 8},
                                      {"zq6", "Taxable Amt", 8},
                                      {"zq7", "Tax Amt", 8},
                                      {"zqMrdNo", "MRD No.", 0},
                                      {"zquser", "User Name", 0},
                                      {"zqcash", "Cash Sale", 0},
                                      {"zqcredit", "Credit Sale", 0},
                                      {"zqLedger", "Ledger", 0},
                                      {"zqCreditCard", "Cash Sale (Credit Card)", 0},
                                      {"zqCashSale", "Cash Sale(Cash)", 0},
                                      {"zqtype", "Type", 0}};
    // The same names can carry other captions than in the sale list, and "zqledger" is spelled
    // with a small l here. The search by name is case-sensitive, so taxWidths must use this
    // spelling.
    static const QList<WidthBox> tax{{"zq1", "BillNo", 10},
                                     {"zq2", "Name", 15},
                                     {"zq3", "Amt", 8},
                                     {"zq4", "Staxamt", 8},
                                     {"zq5", "Net Amt", 8},
                                     {"zq6", "Taxable Amt", 8},
                                     {"zq7", "Tax Amt", 8},
                                     {"zqConcession", "Concession", 0},
                                     {"zqheadamt", "Head Amt", 0},
                                     {"zqambef", "Amt Bfr Item Wise Concession", 0},
                                     {"zqMrdNo", "MRD No.", 0},
                                     {"zqledger", "Against Ledger Account", 0}};
    // Two boxes share the caption "Tax Amt": zq4 feeds taxAmt and zq7 feeds tax in purchaseWidths.
    // Tell them apart by name, not by caption.
    static const QList<WidthBox> purchase{{"zq1", "Billno", 10},
                                          {"zqvendorbillno", "Vendor Bill No", 0},
                                          {"zqTinno", "TIN No", 0},
                                          {"zq2", "Vendor Name", 15},
                                          {"zqambef", "Amount Before Concession", 0},
                                          {"zqConcession", "Concession", 0},
                                          {"zq3", "Amount", 8},
                                          {"zq4", "Tax Amt", 8},
                                          {"zqheadamt", "Head Amt", 0},
                                          {"zq5", "Final Bill Amt", 8},
                                          {"zqcash", "Cash", 0},
                                          {"zqcredit", "Credit", 0},
                                          {"zqLedger", "Ledger", 0},
                                          {"zq6", "Taxable Amt", 8},
                                          {"zq7", "Tax Amt", 8}};
    // Purchase leaves the switch and is answered by the return below it, so the function returns a
    // list even for a value outside the enum.
    switch (kind) {
    case RegisterFormKind::Sale:
        return sale;
    case RegisterFormKind::Tax:
        return tax;
    case RegisterFormKind::Purchase:
        break;
    }
    return purchase;
}

// A width box (`width`) holds a column's width in characters; the others hold texts.
QLineEdit *labelledBox(QWidget *parent, QGridLayout *layout, int row, int col, const char *name,
                       const QString &caption, const QString &text = {}, bool width = false)
{
    QLineEdit *b = width ? columnWidthBox(parent, text) : new QLineEdit(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A box takes two grid columns, the caption in col and the input in col + 1, which is why
    // callers step by two.
    layout->addWidget(new QLabel(caption, parent), row, col);
    layout->addWidget(b, row, col + 1);
    return b;
}

// Makes a captioned key box and appends its caption to `labels`. The caption's position in that
// list is what later ties it to its box, so the order of calls matters.
QLineEdit *keyBox(QWidget *parent, QLayout *row, QList<QLabel *> &labels, const char *name,
                  const QString &caption)
{
    // "Patient I&D" shows its letter; the key boxes' captions take no key.
    auto *label = new CaptionLabel(caption, parent);
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    row->addWidget(label);
    row->addWidget(box);
    labels << label;
    return box;
}

// The starting state is set before the caller can connect anything to the box, so building the
// frame triggers no handler.
QCheckBox *checkBox(QWidget *parent, QLayout *layout, const char *name, const QString &caption,
                    bool on = false)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    layout->addWidget(c);
    return c;
}

} // namespace

// Builds the user choice of the sale register's bills. "All" is the starting state, and the button
// for picking names follows the "Selected" choice.
void RegisterForm::buildUsers(QLayout *row)
{
    auto *box = new QGroupBox(QStringLiteral("User"), this);
    auto *l = new QHBoxLayout(box);
    m_userAll = new QRadioButton(QStringLiteral("All"), box);
    m_userAll->setObjectName(QStringLiteral("optAllUser"));
    m_userAll->setChecked(true);
    m_userSelect = new QRadioButton(QStringLiteral("Selected"), box);
    m_userSelect->setObjectName(QStringLiteral("optSelUser"));
    m_selectUser = new QPushButton(QStringLiteral("Select User"), box);
    m_selectUser->setObjectName(QStringLiteral("cmdSelUser"));
    m_selectUser->setAutoDefault(false);
    // Matches the starting choice "All"; the toggled signal, connected further down, takes over
    // from here.
    m_selectUser->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(m_userAll), static_cast<QWidget *>(m_userSelect),
                       static_cast<QWidget *>(m_selectUser)})
        l->addWidget(w);
    row->addWidget(box);
    // Going back to "All" greys the button but leaves m_users as it is, so the list alone does not
    // tell which choice is active.
    connect(m_userSelect, &QRadioButton::toggled, m_selectUser, &QWidget::setEnabled);
    connect(m_selectUser, &QPushButton::clicked, this, [this] { guarded([this] { selectUsers(); }); });
}

void RegisterForm::selectUsers()
{
    // A new choice replaces the last one.
    m_users.clear();
    LookupRequest req = registerUsersList();
    // The pick list gets the address of the member itself, so it works on m_users directly while
    // it is open.
    req.chosen = &m_users;
    req.callForm = this;
    const LookupResult first = showLookup(req);
    // The code handed back by the call is added after whatever the list already holds; a blank one
    // is dropped so that no empty user name gets in.
    if (!first.code.trimmed().isEmpty()) m_users.append(first.code.trimmed());
}

// Adds the row of choices, then the advance frame, then the widths frame, so they appear in that
// order from top to bottom. `top` must really be a box layout, because the casts below are not
// checked at run time.
void RegisterForm::buildAdvance(QLayout *top)
{
    const bool sale = m_kind == RegisterFormKind::Sale;
    auto *choices = new QHBoxLayout;
    if (sale) {
        auto *cons = new QGroupBox(QStringLiteral("Consultant"), this);
        auto *cl = new QHBoxLayout(cons);
        m_consAll = new QRadioButton(QStringLiteral("All"), cons);
        m_consAll->setObjectName(QStringLiteral("optallcons"));
        m_consAll->setChecked(true);
        m_consSelect = new QRadioButton(QStringLiteral("Select"), cons);
        m_consSelect->setObjectName(QStringLiteral("optselcons"));
        m_consultant = new QLineEdit(cons);
        m_consultant->setObjectName(QStringLiteral("txtcons"));
        // "All" is checked above, so the code box starts closed to input.
        m_consultant->setEnabled(false);
        m_consName = new QLabel(cons);
        m_consName->setObjectName(QStringLiteral("lblconsname"));
        for (QWidget *w : {static_cast<QWidget *>(m_consAll), static_cast<QWidget *>(m_consSelect),
                           static_cast<QWidget *>(m_consultant), static_cast<QWidget *>(m_consName)})
            cl->addWidget(w);
        choices->addWidget(cons);
        // Leaving "Select" empties both the code and the name, so a consultant typed earlier
        // cannot linger behind a disabled box.
        connect(m_consSelect, &QRadioButton::toggled, this, [this](bool on) {
            m_consultant->setEnabled(on);
            if (!on) {
                m_consultant->clear();
                m_consName->clear();
            }
        });
        // The patient basis is checked before the signal is connected, so building does not run
        // switchKeyBox; the first choice of the visible key box has to come from a separate call.
        m_basedOn = new QGroupBox(QStringLiteral("Based On"), this);
        auto *bl = new QHBoxLayout(m_basedOn);
        auto *byPatient = new QRadioButton(QStringLiteral("Reg No/Patient ID"), m_basedOn);
        byPatient->setObjectName(QStringLiteral("optpatno"));
        byPatient->setChecked(true);
        m_baseMrd = new QRadioButton(QStringLiteral("MRD No"), m_basedOn);
        m_baseMrd->setObjectName(QStringLiteral("optmrdbase"));
        bl->addWidget(byPatient);
        bl->addWidget(m_baseMrd);
        choices->addWidget(m_basedOn);
        // The three key boxes share one place: the basis and the hospital link choose which one shows.
        m_mrdNo = keyBox(this, choices, m_keyLabels, "txtmrdno", QStringLiteral("MRD No"));
        // The creation order MRD No, Reg No, Patient ID is also the order of m_keyLabels, and
        // switchKeyBox pairs boxes and captions by that index. Changing one order means changing
        // the other.
        m_regNo = keyBox(this, choices, m_keyLabels, "txtPatNo", QStringLiteral("Reg No"));
        m_patient = keyBox(this, choices, m_keyLabels, "txtpatient", QStringLiteral("Patient I&D"));
        // One connection is enough: the two buttons exclude each other, so this one toggles
        // whichever of them is clicked.
        connect(m_baseMrd, &QRadioButton::toggled, this, [this] { switchKeyBox(); });
    }
    if (m_kind == RegisterFormKind::Tax) {
        QList<QLabel *> shownAlways; // the tax register has only this key box
        // The local list goes away at the end of the block, but the caption lives on because the
        // window is its parent. m_keyLabels stays empty for this register.
        m_regNo = keyBox(this, choices, shownAlways, "txtPatNo", QStringLiteral("Reg No"));
    }
    // The purchase register has no patient, so m_patientName stays null there.
    if (m_kind != RegisterFormKind::Purchase) {
        m_patientName = new QLabel(this);
        m_patientName->setObjectName(QStringLiteral("lblPName"));
        choices->addWidget(m_patientName);
    }
    if (m_kind == RegisterFormKind::Purchase) {
        choices->addWidget(new QLabel(QStringLiteral("Vendor Account"), this));
        m_vendor = new QLineEdit(this);
        m_vendor->setObjectName(QStringLiteral("txtvendor"));
        choices->addWidget(m_vendor);
    }
    auto *adv = new QPushButton(QStringLiteral("Advance Option"), this);
    adv->setObjectName(QStringLiteral("CMDADV"));
    adv->setAutoDefault(false);
    choices->addWidget(adv);
    choices->addStretch();
    // The row was created without a parent; adding it to `top` gives it an owner.
    static_cast<QBoxLayout *>(top)->addLayout(choices);

    m_advance = new QGroupBox(QStringLiteral("Advance Option"), this);
    m_advance->setObjectName(QStringLiteral("frmAdv"));
    auto *a = new QHBoxLayout(m_advance);
    m_billGross = checkBox(m_advance, a, "chkBillGrossAMT",
                           QStringLiteral("Use bill gross amt for amt Before Concession"));
    auto *hide = new QPushButton(QStringLiteral("Hide"), m_advance);
    hide->setObjectName(QStringLiteral("cmdhide"));
    hide->setAutoDefault(false);
    a->addWidget(hide);
    a->addStretch();
    m_advance->hide();
    static_cast<QBoxLayout *>(top)->addWidget(m_advance);
    // The button opens and closes the frame by turns. The frame is the connection's context
    // object, so the lambda is no longer called once the frame is destroyed.
    connect(adv, &QPushButton::clicked, m_advance,
            [this] { m_advance->setVisible(!m_advance->isVisible()); });
    connect(hide, &QPushButton::clicked, m_advance, &QWidget::hide);
    buildWidths(top);
}

// Builds the hidden F5 frame and fills m_heads and m_widths by appending. It must run once per
// window, since a second run would double both lists.
void RegisterForm::buildWidths(QLayout *top)
{
    const bool sale = m_kind == RegisterFormKind::Sale;
    m_widthFrame = new QGroupBox(QStringLiteral("Adjust Widths"), this);
    m_widthFrame->setObjectName(QStringLiteral("FrameWidth"));
    auto *frame = new QVBoxLayout(m_widthFrame);
    auto *display = new QHBoxLayout;
    frame->addLayout(display);
    // One check box serves two wordings: for sales it splits cash into cash and card columns, and
    // setColumnWidths reads it in the sale branch only.
    m_cashCard = checkBox(m_widthFrame, display, "chkGrpOnCashCredit",
                          sale ? QStringLiteral("Show Cash Sale in cash and credit Card")
                               : QStringLiteral("Require Cash/Credit Breakup"));
    m_summary = checkBox(m_widthFrame, display, "CHKSummaryRep", QStringLiteral("Summary Report"));
    m_amtBefore = checkBox(m_widthFrame, display, "chkAmtbfritem",
                           QStringLiteral("Show Amount Before Item Wise Concession"), true);
    m_amtAfter = checkBox(m_widthFrame, display, "chkAmtafterItem",
                          QStringLiteral("Show Amount After Item Wise Concession"), true);
    if (m_kind == RegisterFormKind::Tax)
        m_mrdOnly =
            checkBox(m_widthFrame, display, "chkMrdNo", QStringLiteral("Show Sale/Return which have MRD No"));
    auto *lists = new QHBoxLayout;
    frame->addLayout(lists);
    lists->addWidget(new QLabel(QStringLiteral("show amt after or before discount"), m_widthFrame));
    m_afterDiscount = new QComboBox(m_widthFrame);
    m_afterDiscount->setObjectName(QStringLiteral("Combo1"));
    m_afterDiscount->addItems({QStringLiteral("BEFORE"), QStringLiteral("AFTER")});
    lists->addWidget(m_afterDiscount);
    lists->addWidget(new QLabel(QStringLiteral("Order Report Based on Billno"), m_widthFrame));
    m_orderByBill = new QComboBox(m_widthFrame);
    m_orderByBill->setObjectName(QStringLiteral("cmbOrd"));
    // The entries depend on the kind: Date or Vendor for purchases, No or Yes otherwise. The same
    // index therefore means different things, and a reader of this list must know m_kind. The
    // first entry is current at the start.
    m_orderByBill->addItems(m_kind == RegisterFormKind::Purchase
                                ? QStringList{QStringLiteral("Date"), QStringLiteral("Vendor")}
                                : QStringList{QStringLiteral("No"), QStringLiteral("Yes")});
    lists->addWidget(m_orderByBill);
    if (m_kind == RegisterFormKind::Tax) {
        lists->addWidget(new QLabel(QStringLiteral("Ledger Account"), m_widthFrame));
        m_ledger = new QLineEdit(m_widthFrame);
        m_ledger->setObjectName(QStringLiteral("txtledgeraccount"));
        lists->addWidget(m_ledger);
    }
    lists->addStretch();

    auto *heads = new QGroupBox(QStringLiteral("Additional Bill Heads to be shown "), m_widthFrame);
    auto *hl = new QGridLayout(heads);
    // Four boxes, txtaddhead1 to txtaddhead4, in column pairs 0-1, 2-3, 4-5 and 6-7.
    // setColumnWidths indexes m_heads from 0 to 3 without a size check, so the count must not
    // drop. The temporary name bytes last until labelledBox has copied them into the object name.
    for (int h = 0; h < 4; ++h)
        m_heads << labelledBox(heads, hl, 0, 2 * h,
                               QStringLiteral("txtaddhead%1").arg(h + 1).toLatin1().constData(),
                               QStringLiteral("Head%1").arg(h + 1));
    frame->addWidget(heads);

    auto *w = new QGridLayout;
    frame->addLayout(w);
    const QList<WidthBox> &boxes = widthBoxes(m_kind);
    const bool patientTypes = patientTypeShown();
    // Four boxes to a row, two columns each. The sale register's last entry has i = 17: row 17 / 4
    // = 4, caption in column 2 * (17 % 4) = 2, input in column 3.
    for (int i = 0; i < boxes.size(); ++i) {
        const WidthBox &b = boxes.at(i);
        // A starting value of 0 gives an empty box rather than the text "0".
        QLineEdit *box =
            labelledBox(m_widthFrame, w, i / 4, 2 * (i % 4), b.name, QString::fromLatin1(b.caption),
                        b.value ? QString::number(b.value) : QString(), true);
        box->setMaximumWidth(50);
        m_widths << box;
        // Where patient types are not shown, the box and its caption are hidden but the box stays
        // in m_widths, so width("zqtype") still finds it. The caption has no pointer of its own
        // and is fetched from its grid cell.
        if (qstrcmp(b.name, "zqtype") == 0 && !patientTypes) {
            box->hide();
            w->itemAtPosition(i / 4, 2 * (i % 4))->widget()->hide();
        }
    }
    m_widthFrame->hide();
    static_cast<QBoxLayout *>(top)->addWidget(m_widthFrame);
}

// Reads a box as a whole number, rounding halves away from zero: a value of 7.5 gives 8. A name
// that no box carries gives 0, the same as a width of zero, so a misspelled name shows up as a
// hidden column and not as an error.
int RegisterForm::width(const char *name) const
{
    for (QLineEdit *b : m_widths)
        if (b->objectName() == QLatin1String(name)) return int(std::lround(toNumber(b->text())));
    return 0;
}

// Picks the one key box to show. The MRD basis wins; otherwise no hospital link means no box at
// all, an IPD link means Reg No, and any other link means Patient ID. With m_linked false and the
// patient basis chosen, all three are hidden and emptied.
void RegisterForm::switchKeyBox()
{
    // The other registers never create m_baseMrd, so this test must come before it is read.
    if (m_kind != RegisterFormKind::Sale) return;
    const bool byMrd = m_baseMrd->isChecked();
    // Same order as m_keyLabels, because the loop uses one index for both.
    const QList<QLineEdit *> boxes{m_mrdNo, m_regNo, m_patient};
    QLineEdit *shown = byMrd ? m_mrdNo : !m_linked ? nullptr : m_ipdLink ? m_regNo : m_patient;
    for (int i = 0; i < boxes.size(); ++i) {
        boxes.at(i)->setVisible(boxes.at(i) == shown);
        m_keyLabels.at(i)->setVisible(boxes.at(i) == shown);
        // A hidden box restricts nothing.
        if (boxes.at(i) != shown) boxes.at(i)->clear();
    }
    // The name belonged to the key chosen before; the next lookup fills it again.
    if (m_patientName) m_patientName->clear();
}

// Locks or frees the display options as a group. The width boxes are not in the list, so they stay
// as they are. The first six members are used without a null test, so buildWidths must have run.
void RegisterForm::setDisplayEnabled(bool enabled)
{
    QList<QWidget *> display{m_cashCard, m_amtBefore, m_amtAfter, m_summary, m_afterDiscount, m_orderByBill};
    for (QLineEdit *h : m_heads)
        display << h;
    if (m_mrdOnly) display << m_mrdOnly;
    if (m_ledger) display << m_ledger;
    for (QWidget *w : display)
        w->setEnabled(enabled);
}

// Finds the pick list by comparing `box` with the members. Members that this kind never creates
// are null and cannot match, since `box` itself must not be null. The result replaces the box's
// text whatever it is, so an empty code empties the box.
void RegisterForm::lookUp(QLineEdit *box)
{
    const bool blank = box->text().trimmed().isEmpty();
    LookupRequest req;
    if (box == m_account) {
        // A blank account is accepted as it stands and opens no list; the ledger and the bill
        // heads follow the same rule.
        if (blank) return;
        req = registerAccountList(m_kind == RegisterFormKind::Purchase);
    } else if (box == m_ledger) {
        if (blank) return;
        req = registerLedgerList();
    } else if (m_heads.contains(box)) {
        if (blank) return;
        req = registerHeadList();
    } else if (box == m_consultant) {
        // An empty box opens the list too: "Select" needs a consultant.
        req = registerConsultantList();
    } else if (box == m_mrdNo) {
        // There is no blank test here either, so leaving this box empty opens its list.
        req = registerMrdList();
    } else if (box == m_regNo) {
        // Reg No and Patient ID have methods of their own because they read the hospital database
        // and also fill in the patient's name.
        lookUpRegistration();
        return;
    } else if (box == m_patient) {
        lookUpPatient();
        return;
    } else {
        // A box with no list behind it, such as a width box, keeps what was typed.
        return;
    }
    req.value = box->text().trimmed();
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    req.retControl = box;
    box->setText(showLookup(req).code);
    // Only the consultant has a name label here. It is read from the code now in the box, not from
    // the one typed, and is emptied along with it.
    if (box == m_consultant)
        m_consName->setText(
            box->text().trimmed().isEmpty()
                ? QString()
                : getCodeField(box->text().trimmed(), QStringLiteral("consmast"), QStringLiteral("Name")));
}

// Checks a registration number against the hospital database and shows whose it is. The blank test
// comes first, so an empty box does not even try to connect.
void RegisterForm::lookUpRegistration()
{
    if (m_regNo->text().trimmed().isEmpty() || !connectHospDb()) return;
    Connection &hosp = hospConn();
    LookupRequest req = registerRegistrationList(hosp);
    req.value = m_regNo->text().trimmed();
    req.callForm = this;
    req.retControl = m_regNo;
    m_regNo->setText(showLookup(req).code);
    // No number came back, so there is no patient to name and the queries below are skipped.
    if (m_regNo->text().trimmed().isEmpty()) {
        m_patientName->clear();
        return;
    }
    // The name takes two steps: the registration number gives the patient code from "bills", and
    // that code gives the name from "patient". Both must use the hospital connection, so it is
    // passed explicitly.
    const QString pcode = lookupValue(QStringLiteral("PatNo"), m_regNo->text().trimmed(),
                                      QStringLiteral("bills"), QStringLiteral("PCode"), {}, {}, &hosp);
    m_patientName->setText(getCodeField(pcode, QStringLiteral("patient"), QStringLiteral("Name"), &hosp));
}

// Turns the typed patient key into the stored patient code and name. With an IPD link the Reg No
// box is the one in use, so nothing is done here.
void RegisterForm::lookUpPatient()
{
    if (!m_patient->isEnabled() || m_ipdLink || !connectHospDb()) return;
    if (m_patient->text().trimmed().isEmpty()) return;
    const ZuPatient p = getPatientInfo(m_patient->text().trimmed(), {}, hospConn());
    // The box ends up holding the record's code, which may differ from what was typed.
    m_patient->setText(p.pcode);
    m_patientName->setText(p.patname);
}

// Reads the width boxes afresh at each call, so the result reflects the frame as it is now. A
// width of 0 stands for a column left out.
SaleRegisterWidths RegisterForm::saleWidths() const
{
    SaleRegisterWidths w;
    w.billNo = width("zq1");
    w.name = width("zq2");
    w.amount = width("zq3");
    w.staxAmt = width("zq4");
    w.head = width("zqheadamt");
    w.concession = width("zqConcession");
    w.amtBfrConc = width("zqambef");
    w.netAmt = width("zq5");
    w.taxable = width("zq6");
    w.tax = width("zq7");
    w.mrdNo = width("zqMrdNo");
    w.user = width("zquser");
    w.cashSale = width("zqcash");
    w.creditSale = width("zqcredit");
    w.ledger = width("zqLedger");
    w.cashSaleCard = width("zqCreditCard");
    // Easy to mix up: "zqCashSale" is the cash part of the split, while "zqcash" above is the
    // undivided cash sale.
    w.cashSaleCash = width("zqCashSale");
    w.type = width("zqtype");
    return w;
}

// Uses the tax list's names only; that register has no cash, credit, user or type boxes to read.
TaxRegisterWidths RegisterForm::taxWidths() const
{
    TaxRegisterWidths w;
    w.billNo = width("zq1");
    w.name = width("zq2");
    w.amount = width("zq3");
    w.staxAmt = width("zq4");
    w.netAmt = width("zq5");
    w.taxable = width("zq6");
    w.tax = width("zq7");
    w.concession = width("zqConcession");
    w.head = width("zqheadamt");
    w.amtBfrConc = width("zqambef");
    w.mrdNo = width("zqMrdNo");
    w.ledger = width("zqledger");
    return w;
}

// Here zq2 is the vendor's name and zq5 the final bill amount, so these lines cannot be copied
// from the sale register without checking the captions.
PurchaseRegisterWidths RegisterForm::purchaseWidths() const
{
    PurchaseRegisterWidths w;
    w.billNo = width("zq1");
    w.vendorBillNo = width("zqvendorbillno");
    w.tin = width("zqTinno");
    w.vendor = width("zq2");
    w.amtBefore = width("zqambef");
    w.concession = width("zqConcession");
    w.amount = width("zq3");
    w.taxAmt = width("zq4");
    w.head = width("zqheadamt");
    w.netAmt = width("zq5");
    w.cash = width("zqcash");
    w.credit = width("zqcredit");
    w.ledger = width("zqLedger");
    w.taxable = width("zq6");
    w.tax = width("zq7");
    return w;
}

// Sets the screen widths after the grid has its columns. The boxes only switch a column on or off
// here: a "zq3" of 8 or of 20 gives the same 1500 twips, provided the amount after concession is
// ticked.
void RegisterForm::setColumnWidths()
{
    const int n = m_grid->cols();
    // A column beyond the grid's current count is skipped, so the same calls work while the grid
    // has fewer columns.
    const auto set = [this, n](int col, int twips) {
        if (col < n) m_grid->setColWidth(col, twips);
    };
    // A summary has no single bills, so the sale branch hides bill number, name, type and user.
    const bool summary = m_summary->isChecked();
    if (m_kind == RegisterFormKind::Sale) {
        // A zero or empty width box hides its column on screen too; a hidden column keeps its values.
        const bool patientTypes = patientTypeShown();
        // With the split on, the single cash column gives way to a cash and a card column:
        // CashSale gets 0 and the other two 1500 each. With it off, both of those are 0 and
        // CashSale follows its own width box.
        const bool split = m_cashCard->isChecked();
        set(salecol::Date, 1500);
        set(salecol::BillNo, width("zq1") != 0 && !summary ? 1500 : 0);
        set(salecol::Name, width("zq2") != 0 && !summary ? 1500 : 0);
        set(salecol::MrdNo, width("zqMrdNo") > 0 ? 1000 : 0);
        set(salecol::Type, patientTypes && !summary ? 800 : 0);
        set(salecol::AmtBfrConc, width("zqambef") != 0 && m_amtBefore->isChecked() ? 800 : 0);
        set(salecol::User, summary ? 0 : 1500);
        set(salecol::Concession, width("zqConcession") != 0 ? 1000 : 0);
        set(salecol::Amount, width("zq3") != 0 && m_amtAfter->isChecked() ? 1500 : 0);
        set(salecol::CashCredit, 0);
        // A head column shows when its head code is filled in; "zqheadamt" plays no part on
        // screen.
        for (int h = 0; h < 4; ++h)
            set(salecol::Head1 + h, m_heads.at(h)->text().trimmed().isEmpty() ? 0 : 1000);
        set(salecol::STaxAmt, width("zq4") != 0 ? 1500 : 0);
        set(salecol::NetAmt, width("zq5") != 0 ? 1500 : 0);
        set(salecol::CashSale, !split && width("zqcash") > 0 ? 1500 : 0);
        set(salecol::CashSaleCash, split ? 1500 : 0);
        set(salecol::CashSaleCard, split ? 1500 : 0);
        set(salecol::CreditSale, width("zqcredit") > 0 ? 1500 : 0);
        set(salecol::SaleAc, 1500);
        set(salecol::Ledger, width("zqLedger") > 0 ? 1200 : 0);
        set(salecol::Mark, 0);
        return;
    }
    // Only two tax columns are touched; the others keep the width the grid already has.
    if (m_kind == RegisterFormKind::Tax) {
        set(taxcol::MrdNo, width("zqMrdNo") > 0 ? 1000 : 0);
        // This only ever narrows the column. Ticking the option again does not widen it here, so
        // the grid's normal widths must be set beforehand.
        if (!m_amtBefore->isChecked()) set(taxcol::AmtBfrConc, 0);
        return;
    }
    if (!m_amtBefore->isChecked()) set(purcol::AmtBefore, 0);
}

// Runs lookUp for a box being left, with m_looking as the state kept between calls. The return
// value comes from QWidget alone, so the check does not decide whether the event goes on.
bool RegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    checkOnLeave(watched, event, m_looking, [this](QLineEdit *box) { lookUp(box); });
    return QWidget::eventFilter(watched, event);
}

} // namespace drav
