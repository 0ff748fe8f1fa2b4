/*
 * Builds the start page once in the constructor; load then fills it and decides by the settings
 * which parts are visible. LoadPatients rebuilds the whole patient list from the chosen option,
 * the sort column and the direction, and the Refresh button, a double click in the list and a
 * finished hold or release all end there. Every call turns the direction round, so a caller that
 * wants to keep it must flip it beforehand. The filled grid is also a source of data:
 * holdOrRelease reads the patient's number and hold mark back from its cells.
 */
#include "shell/forms/StartPage.h"

#include "admin/forms/SmallForms.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/links/HospConn.h"
#include "core/rights/HospPatients.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "shell/forms/ExpiryPanel.h"
#include "ui/HospConnect.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/GridSearchForm.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace drav {

namespace {

const char *const kReleaseNotes =
    "https://www.dravolin.com/VunReleaseNotes/Forms/frmReleaseNotes.aspx?pcode=DRAVOLIN";
const char *const kPatientHeads[] = {"Registration No",
                                     "Name",
                                     "Admission Date",
                                     "Consultant Name",
                                     "Room No",
                                     "Panel Name",
                                     "Discharge Order Date",
                                     "Additional Consultant",
                                     "Is Stay",
                                     "Is Dischargeoeder"};
// One width for each heading above, in the column order of the rows read. A twip is 1/1440 inch,
// so 1500 twips are 100 pixels at 96 dots per inch. The two columns of width 0 carry the marks for
// hold and discharge order; holdOrRelease reads the first of them back.
const int kPatientWidths[] = {1500, 2000, 1500, 2000, 1000, 2000, 1500, 2000, 0, 0}; // twips

// The target "go" is never opened: QLabel hands it to linkActivated, and the slots connected in
// the constructor ignore it.
QLabel *link(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"go\">") + text + QStringLiteral("</a>"), parent);
    l->setObjectName(name);
    // Reached by Tab and followed by Enter, like a button.
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Comes after the interaction flags because setting those changes a label's focus policy too.
    l->setFocusPolicy(Qt::StrongFocus);
    return l;
}

} // namespace

StartPage::StartPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dravolin"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_login = new QLabel(this);
    m_login->setObjectName(QStringLiteral("lbluser"));
    top->addWidget(m_login);
    top->addStretch();
    auto *captions = new QVBoxLayout;
    m_version = new QLabel(this);
    m_currentUser = new QLabel(this);
    m_changePassword = link(QStringLiteral("lblchangepassword"), QStringLiteral("Change Password"), this);
    for (QLabel *l : {m_version, m_currentUser, m_changePassword})
        captions->addWidget(l, 0, Qt::AlignRight);
    top->addLayout(captions);
    layout->addLayout(top);
    layout->setAlignment(top, Qt::AlignTop);

    m_patientPanel = new QFrame(this);
    m_patientPanel->setObjectName(QStringLiteral("Picture1"));
    auto *pic = new QVBoxLayout(m_patientPanel);
    auto *opts = new QHBoxLayout;
    m_dischargeOrdered =
        new QRadioButton(QStringLiteral("Patient having Discharge Order issued"), m_patientPanel);
    m_allAdmitted = new QRadioButton(QStringLiteral("All Admitted Patient"), m_patientPanel);
    m_refresh = new QPushButton(QStringLiteral("Refresh"), m_patientPanel);
    m_dischargeOrdered->setChecked(true);
    opts->addWidget(m_dischargeOrdered);
    opts->addWidget(m_allAdmitted);
    opts->addWidget(m_refresh);
    opts->addStretch();
    opts->addWidget(new QLabel(QStringLiteral("F7 - Hold and Release the patient"), m_patientPanel));
    pic->addLayout(opts);
    m_patients = new Grid(m_patientPanel);
    m_patients->setObjectName(QStringLiteral("fg1"));
    m_patients->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_patients->setWordWrap(true);
    // Lets the page see F7 and F3 before the grid handles the key itself.
    m_patients->installEventFilter(this);
    pic->addWidget(m_patients, 1);
    auto *legend = new QHBoxLayout;
    auto swatch = [&](const QColor &c, const QString &text) {
        auto *s = new QLabel(m_patientPanel);
        s->setFixedSize(24, 14);
        s->setAutoFillBackground(true);
        s->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
        legend->addWidget(s);
        legend->addWidget(new QLabel(text, m_patientPanel));
    };
    // Both colours are written again in LoadPatients, where the rows are painted; change them in
    // both places or the legend no longer fits the list.
    swatch(QColor(192, 192, 255), QStringLiteral("Issued Discharge Order"));
    swatch(QColor(224, 224, 224), QStringLiteral("For Hold Patient"));
    legend->addStretch();
    pic->addLayout(legend);
    layout->addWidget(m_patientPanel, 1);
    // Stays hidden until load has a working link and a successful read.
    m_patientPanel->hide();

    auto *bottom = new QHBoxLayout;
    m_developedByLabel = new QLabel(QStringLiteral("Developed By :"), this);
    m_developer = new QLabel(QStringLiteral("Dravolin Software"), this);
    m_releaseNotes = link(QStringLiteral("Label4"), QStringLiteral("Release Notes"), this);
    m_website = new QLabel(QStringLiteral("www.dravolin.com"), this);
    m_showExpiry = link(QStringLiteral("Label8"), QStringLiteral("Show Item Expiry summarize View"), this);
    for (QLabel *l : {m_developedByLabel, m_developer})
        bottom->addWidget(l);
    bottom->addStretch();
    for (QLabel *l : {m_showExpiry, m_releaseNotes, m_website})
        bottom->addWidget(l);
    m_expiry = new ExpiryPanel(this);
    layout->addWidget(m_expiry, 1);
    // Keeps the captions together at the top when the patient list and the expiry panel are hidden.
    layout->addStretch(0);
    layout->addLayout(bottom);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 224, 192));
    setPalette(pal);

    // The result is not used here, since a failed read has already been told. Each press also
    // turns the sort direction round.
    connect(m_refresh, &QPushButton::clicked, this, &StartPage::LoadPatients);
    connect(m_patients, &Grid::dblClick, this, [this] { sortBy(m_patients->col()); });
    connect(m_changePassword, &QLabel::linkActivated, this, [this] {
        // Each click makes a new window, which does not block the page. It frees itself on
        // closing, or goes with the page as its parent.
        auto *form = new ChangePasswordForm(this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    });
    connect(m_releaseNotes, &QLabel::linkActivated, this, [] {
        if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(kReleaseNotes))))
            msgBox(QStringLiteral("No web browser is set up. The release notes are at ") +
                   QString::fromLatin1(kReleaseNotes));
    });
    // Only brings the panel back into view; the call that fills it is in load.
    connect(m_showExpiry, &QLabel::linkActivated, this, [this] { m_expiry->show(); });
}

void StartPage::load()
{
    m_version->setText(QStringLiteral("Version ") + app().version);
    m_currentUser->setText(QStringLiteral("User: ") + app().userName);
    m_login->setText(QStringLiteral("Login: ") + app().userName);
    // Only the presence of the file counts, its content is not read here. When it exists, both
    // "Developed By" captions are hidden.
    const bool dealer = QFile::exists(QDir(appFolder()).filePath(QStringLiteral("Dealer.ini")));
    m_developedByLabel->setVisible(!dealer);
    m_developer->setVisible(!dealer);
    // Records what the settings say, not whether the connection works, so it stays true when
    // connecting fails and searchPatients has to connect for itself.
    m_linked = hospitalLinkOn() && inPatientBillingOn();
    // Hidden first, so that a repeated load does not leave an older list in view when the link is
    // now off or the read fails.
    m_patientPanel->hide();
    // A hospital database the link refuses, or one whose read fails, is told in words and leaves the page
    // without the list: the shop's own books open all the same.
    if (m_linked && connectHospDb() && LoadPatients()) m_patientPanel->show();
    const bool expiry = itemExpiryPopUp();
    m_expiry->setVisible(expiry);
    m_showExpiry->setVisible(expiry);
    // The conversion to int cuts off a fraction: 7.9 days would count as 7.
    if (expiry) m_expiry->LoadExpiry(int(toNumber(settingText(QStringLiteral("syexpdays")))));
}

bool StartPage::LoadPatients()
{
    // Turned before the read, and it stays turned when the read fails. From the initial false the
    // first list is descending, the second ascending.
    m_descending = !m_descending;
    QList<QVariantList> patients;
    // The rows are read into a local list before the grid is touched, so a failed read leaves the
    // earlier rows on screen.
    try {
        patients = admittedPatients(hospConn(), m_dischargeOrdered->isChecked(), m_sortColumn, m_descending);
    } catch (const AppError &e) {
        msgBox(QStringLiteral("The admitted patients could not be read from the hospital's database: ") +
                   e.message(),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // Every path from here on must reach setRedraw(true) below, or the grid is left with redrawing
    // off.
    m_patients->setRedraw(false);
    m_patients->setCols(10);
    m_patients->setFixedRows(1);
    // Cuts the grid down to its heading row, which drops the previous patients; addItem then
    // appends from row 1.
    m_patients->setRows(1);
    for (int c = 0; c < 10; ++c) {
        m_patients->setTextMatrix(0, c, QString::fromLatin1(kPatientHeads[c]));
        m_patients->setColWidth(c, kPatientWidths[c]);
    }
    // No heading is cut: a column is at least as wide as its heading.
    m_patients->widenToHeadings();
    // The C locale gives English month names on any PC, for example 05/Mar/2024. A value without a
    // valid date leaves the cell empty.
    const QLocale c = QLocale::c();
    for (const QVariantList &r : patients) {
        // Rounding before the comparison lets a mark that arrives as a floating-point number still
        // match 1.
        const bool held = std::lround(toNumber(r.value(8))) == 1;
        const bool order = std::lround(toNumber(r.value(9))) == 1;
        // Hold goes before the discharge order: a patient with both marks is shown grey, not blue.
        const QColor back = held ? QColor(224, 224, 224) : order ? QColor(192, 192, 255) : QColor(Qt::white);
        QStringList cells;
        for (int col = 0; col < 10; ++col) {
            // value() yields an empty variant past the end of a row, so a short row does not go
            // out of range.
            QString text = toText(r.value(col)).trimmed();
            if (col == 2) text = c.toString(toDateTime(r.value(col)).date(), QStringLiteral("dd/MMM/yyyy"));
            // Written as a plain number, 1.0 as "1", because holdOrRelease turns the text of
            // column 8 back into a number.
            if (col == 8 || col == 9) text = QString::number(toNumber(r.value(col)));
            cells << text;
        }
        m_patients->addItem(cells);
        // The row has to be added first: rows() - 1 is then the patient just appended.
        for (int col = 0; col < 10; ++col)
            m_patients->setCellBackColor(m_patients->rows() - 1, col, back);
    }
    m_patients->setRedraw(true);
    // With no patients only the heading row exists, and it must not become the current row.
    if (m_patients->rows() > 1) m_patients->setCurrent(1, 0);
    // An empty list counts as success too, so load still shows the panel.
    return true;
}

void StartPage::sortBy(int column)
{
    const QString sort = patientSortColumn(column);
    // A column without a sort name keeps the previous sorting, but the list is still reloaded and
    // its direction turned. A new column does not reset the direction either: after a descending
    // list the next one is ascending, whichever column was chosen.
    if (!sort.isEmpty()) m_sortColumn = sort;
    LoadPatients();
}

void StartPage::holdOrRelease()
{
    // No current cell, as in an empty list, means there is no patient to act on.
    if (!m_patients->currentIndex().isValid()) return;
    const int row = m_patients->row();
    const QString patno = m_patients->textMatrix(row, 0).trimmed();
    if (patno.isEmpty()) return; // a row without a registration number holds nobody
    // The mark comes from the grid as last loaded, so it decides between hold and release by what
    // the user sees on the row.
    const bool release = toNumber(m_patients->textMatrix(row, 8)) != 0;
    const QString word = release ? QStringLiteral("Release") : QStringLiteral("Hold");
    if (msgBox(QStringLiteral("Do you want to put the patient on ") + word, MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) != Answer::Yes)
        return;
    try {
        // Asked before a release as well as before a hold; any text returned ends the action and
        // is shown as the reason.
        const QString refusal = holdRefusal(hospConn(), patno);
        if (!refusal.isEmpty()) {
            msgBox(refusal);
            return;
        }
        if (release) {
            releasePatient(mainConn(), hospConn(), patno);
        } else {
            const auto remark = inputBox(QStringLiteral("Remarks for holding the patient ") +
                                         m_patients->textMatrix(row, 1).trimmed() + QStringLiteral("(") +
                                         patno + QStringLiteral(")"));
            // Dismissing the box gives no value and ends quietly, while confirming it with blanks
            // only gives a text that is empty once trimmed, and that is told below.
            if (!remark) return;
            if (remark->trimmed().isEmpty()) {
                msgBox(QStringLiteral("Please Provide The remarks"));
                return;
            }
            const Outcome held = holdPatient(mainConn(), hospConn(), patno, *remark);
            // Notices are shown whether or not the hold went through; only a completed one goes on
            // to the closing message and the reload.
            showNotices(held);
            if (!held.done) return;
        }
    } catch (const AppError &e) {
        // A database failure ends here without a reload, so list and direction stay as they were.
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    msgBox(QStringLiteral("Now the patient is on ") + word);
    m_descending = !m_descending; // the reload flips it back: the order stays
    LoadPatients();
}

GridSearchForm *StartPage::searchPatients()
{
    // Connects again because m_linked stands for the settings only.
    if (!m_linked || !connectHospDb()) return nullptr;
    return showGridSearch(m_patients, this, false, QColor(255, 255, 128));
}

bool StartPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_patients && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // F7 is handled only here, so it works only while the list has the focus. Returning true
        // ends the key's journey; otherwise F3 could travel on to keyPressEvent and start the
        // search a second time.
        if (key == Qt::Key_F7) {
            holdOrRelease();
            return true;
        }
        if (key == Qt::Key_F3) {
            searchPatients();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StartPage::keyPressEvent(QKeyEvent *e)
{
    // Enter moves to the next control, as Tab does, when the focused control has not used the key
    // itself.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // Serves F3 when the focus is on the page but outside the list.
    if (e->key() == Qt::Key_F3) {
        searchPatients();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace drav
