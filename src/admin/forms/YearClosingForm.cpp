/*
 * Drives the year closing from a dialog: the operator chooses a target database, and the buttons
 * then carry the open year into it, whole or in parts. Choosing runs openNew, which sorts the
 * target into a fresh one, for which it keeps m_closing, or one already closed into from this
 * year, for which it records m_closedDay instead. The closing and the two partial carries ask
 * haveNew first, while carryAgain looks at m_closedDay. The work itself belongs to YearClosing and
 * the drift functions; the form supplies the date, the questions, the progress text and the
 * messages.
 */
#include "admin/forms/YearClosingForm.h"

#include "admin/forms/ConnectionSettingsForm.h"
#include "admin/forms/FormButtons.h"
#include "admin/yearend/ClosingDrift.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/keyboard/Keyboard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace drav {

namespace {

QLabel *label(QWidget *parent, const char *name, const char *caption)
{
    auto *l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Runs a step of the window under the wait cursor, the progress cleared after it; a refusal is shown.
// False when it was refused.
bool runWaiting(QLabel *progress, const std::function<void()> &step)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        step();
    } catch (const AppError &e) {
        // Restored before the message box opens, so the operator does not answer it under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        progress->clear();
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    QApplication::restoreOverrideCursor();
    progress->clear();
    return true;
}

} // namespace

// Builds the window and lists the tables but opens no target: m_next and m_closing stay null until
// openNew runs. The main connection is held by reference and must outlive the form.
YearClosingForm::YearClosingForm(Connection &main, QWidget *parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("frmClosingYear"));
    setWindowTitle(QStringLiteral("Export Closing Year"));
    auto *grid = new QGridLayout(this);
    auto *choose = enterButton("Command1", "...", this);
    grid->addWidget(label(this, "Label1", "Select Database"), 0, 0);
    grid->addWidget(choose, 0, 1);
    grid->addWidget(label(this, "Label6", "Closing Date"), 1, 0);
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("zqdate"));
    // Starts at today; openNew replaces it with the recorded day when the chosen database was
    // already closed into.
    m_date->setValue(QDate::currentDate());
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(label(this, "Label2", "All Tables"), 2, 0, 1, 2);
    m_tables = new QTableWidget(0, 1, this);
    m_tables->setObjectName(QStringLiteral("fg1"));
    m_tables->setHorizontalHeaderLabels({QStringLiteral("Table Name")});
    m_tables->horizontalHeader()->setStretchLastSection(true);
    m_tables->verticalHeader()->hide();
    // The list is only for looking at: no cell can be edited, and without focus it is passed over
    // when the keyboard moves through the window.
    m_tables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tables->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_tables, 3, 0, 1, 2);
    m_progress = label(this, "Label4", "");
    grid->addWidget(m_progress, 4, 0, 1, 2);
    m_closeYear = enterButton("cmdImport", "Close Year", this);
    auto *stock = enterButton("cmdClosing", "Closing Balance", this);
    auto *ledgers = enterButton("cmdaccount", "Client Balance", this);
    m_carryAgain = enterButton("cmdCarryAgain", "Carry Again", this);
    auto *cancel = enterButton("cmdCancel", "&Cancel", this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_closeYear, stock, ledgers, m_carryAgain, cancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 2);
    resize(560, 480);

    // The tables of the open database, as the closing finds them.
    const QStringList names = copyableTables(m_main);
    m_tables->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        m_tables->setItem(i, 0, new QTableWidgetItem(names[i]));

    connect(choose, &QPushButton::clicked, this, [this] { guarded([this] { chooseDatabase(); }); });
    connect(m_closeYear, &QPushButton::clicked, this, [this] { guarded([this] { closeYear(); }); });
    connect(stock, &QPushButton::clicked, this, [this] { guarded([this] { closingBalance(); }); });
    connect(ledgers, &QPushButton::clicked, this, [this] { guarded([this] { clientBalance(); }); });
    connect(m_carryAgain, &QPushButton::clicked, this, [this] { guarded([this] { carryAgain(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
    choose->setFocus();
}

// Defined here, where Connection is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it. m_closing is declared after m_next and so is
// destroyed first, ahead of the connection it was built on.
YearClosingForm::~YearClosingForm() = default;

void YearClosingForm::chooseDatabase()
{
    ConnectionSettingsForm settings(this);
    settings.connectionFile = QString::fromLatin1(kExportConnFileName);
    settings.frmcap = QStringLiteral("Select Database");
    showModal(&settings);
    // Runs however the settings dialog was left, so cancelling it still opens and checks the
    // database the connection file names at that moment.
    openNew();
}

// Drops the earlier target and judges the one now named in the connection file. True does not
// promise that a closing can run: it is also returned for a database already closed into, where
// m_closing stays null and Carry Again is the way on.
bool YearClosingForm::openNew()
{
    // The closing holds on to the connection it was built with, so it goes first.
    m_closing.reset();
    m_next.reset();
    try {
        m_next = openFromDb(m_main);
    } catch (const AppError &e) {
        msgBox(e.message() + QStringLiteral("\r\nConnection fail on Source Database."), MsgButtons::Ok,
               MsgIcon::Critical);
        return false;
    }
    // A database the closing cannot make ready is refused now, saying what to do, before anything is asked.
    if (const QString why = exportTargetRefusal(*m_next); !why.isEmpty()) {
        m_next.reset();
        msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // Cleared before the freshness check, so that a valid day after it can only have come from
    // closedFrom below.
    m_closedDay = {};
    m_closing = std::make_unique<YearClosing>(m_main, *m_next);
    try {
        m_closing->checkFresh();
    } catch (const AppError &e) {
        // checkFresh reports a used database by throwing. Without m_closing, haveNew refuses the
        // whole closing and both partial carries, even when m_next is kept for Carry Again.
        m_closing.reset();
        // The new year this one was closed into: told what the old year took in since, to carry again.
        if (const std::optional<QDate> day = closedFrom(m_main, *m_next)) {
            m_closedDay = *day;
            // For showing only: tellDrift and carryAgain do not read the box, so a date typed over
            // it does not change what they work on.
            m_date->setValue(*day);
            // A refusal while the drift is worked out is shown there, and the database stays
            // chosen all the same.
            tellDrift();
            return true;
        }
        // Used, but not by a closing of this year: nothing can be done with it, and the message is
        // the one checkFresh gave.
        m_next.reset();
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_closing->setProgress(progressShown());
    return true;
}

// Guards the steps that need m_closing and words the refusal by case: a target already closed into
// is pointed to Carry Again, no target at all to the "..." button.
bool YearClosingForm::haveNew()
{
    if (m_closing) return true;
    if (m_closedDay.isValid()) {
        msgBox(
            QStringLiteral("This year has been closed into the chosen database already: Carry Again brings "
                           "in what it lacks, and a new closing needs a fresh database."),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    msgBox(QStringLiteral("Choose the new database with \"...\" first."), MsgButtons::Ok,
           MsgIcon::Exclamation);
    return false;
}

// The returned function captures the form, so it must not be called after the form is gone;
// m_closing may keep it because the form owns m_closing.
std::function<void(const QString &)> YearClosingForm::progressShown()
{
    return [this](const QString &text) {
        m_progress->setText(text);
        // setText only schedules a repaint, and the steps hold this thread without returning to
        // the event loop, so the text would otherwise appear after the work was over.
        m_progress->repaint();
    };
}

// Can be invalid, so callers test isValid() before they pass it on.
QDate YearClosingForm::closingDate() const
{
    return m_date->value().date();
}

void YearClosingForm::closeYear()
{
    if (!haveNew()) return;
    if (!closingDate().isValid()) {
        msgBox(QStringLiteral("Enter the closing date first."), MsgButtons::Ok, MsgIcon::Exclamation);
        m_date->setFocus();
        return;
    }
    if (msgBox(QStringLiteral(" Do you want to export close year ?"), MsgButtons::YesNo, Answer::No,
               MsgIcon::Question) != Answer::Yes)
        return;
    Outcome closed;
    if (!runWaiting(m_progress, [&] { closed = m_closing->run(closingDate()); })) return;
    // Shown before the outcome is tested: a run can end without an exception and still not be
    // done, and the notices are then all the operator is told.
    showNotices(closed);
    if (!closed.done) return;
    // Reached only by a finished closing, so neither a log file nor the success message follows a
    // refused one.
    const QString path = writeTransferLog(m_closing->log());
    msgBox(QStringLiteral("Data Export Successfully."));
    msgBox(QStringLiteral(" The Logfile of all working has been saved in ") + path +
           QStringLiteral(" file."));
}

// Carries the stock alone and asks no question first. The count is put on the progress label after
// the work, where it stays, replacing the last progress text.
void YearClosingForm::closingBalance()
{
    if (!haveNew() || !closingDate().isValid()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int rows = 0;
    try {
        rows = m_closing->carryStock(closingDate());
    } catch (const AppError &e) {
        QApplication::restoreOverrideCursor();
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QApplication::restoreOverrideCursor();
    m_progress->setText(QStringLiteral(" Opening stock rows written: %1").arg(rows));
}

// Can fail in two ways: an AppError, shown as an error, or a returned outcome that is not done,
// for which the notices speak and no count is shown.
void YearClosingForm::clientBalance()
{
    if (!haveNew() || !closingDate().isValid()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    YearClosing::CarriedLedgers carried;
    try {
        carried = m_closing->carryLedgers(closingDate());
    } catch (const AppError &e) {
        QApplication::restoreOverrideCursor();
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QApplication::restoreOverrideCursor();
    showNotices(carried.outcome);
    if (!carried.outcome.done) return;
    m_progress->setText(QStringLiteral(" Opening balances set: %1").arg(carried.ledgers));
}

// Reads through m_next and needs the day in m_closedDay; openNew sets both before it calls this.
void YearClosingForm::tellDrift()
{
    QString words;
    if (!runWaiting(m_progress, [&] { words = closingDrift(m_main, *m_next, m_closedDay).words(); })) return;
    msgBox(words, MsgButtons::Ok, MsgIcon::Information);
}

void YearClosingForm::carryAgain()
{
    if (!m_closedDay.isValid()) {
        msgBox(QStringLiteral("Choose with \"...\" the database this year was closed into first."),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    CarriedAgain carried;
    // The drav:: is needed: inside this method the plain name finds the member, which hides the
    // free function. The progress function is passed along here because there is no m_closing to
    // hold it.
    if (!runWaiting(m_progress, [&] { carried = drav::carryAgain(m_main, *m_next, progressShown()); }))
        return;
    showNotices(carried.outcome);
    if (!carried.outcome.done) return;
    m_progress->setText(QStringLiteral(" Carried again: %1 bills, %2 vouchers%3")
                            .arg(carried.bills)
                            .arg(carried.vouchers)
                            .arg(carried.openings ? QStringLiteral(", the openings") : QString()));
    // What is still apart (bills of another's number) is told again.
    tellDrift();
}

} // namespace drav
