#include "hospital/forms/ReceiptSearchForm.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/links/HospConn.h"
#include "hospital/forms/Named.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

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

const QString kShort = QStringLiteral("dd/MMM/yy");
const QColor kCurrentCell(192, 255, 255);

} // namespace

ReceiptSearchForm::ReceiptSearchForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmreceiptSearch"));
    setWindowTitle(QStringLiteral("Search Receipt No"));
    resize(980, 680);
    auto *top = new QVBoxLayout(this);
    top->addWidget(named(new QLabel(QStringLiteral("Search for Receipt"), this), "Label3"));
    auto *frame = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "Frame1");
    auto *grid = new QGridLayout(frame);
    // Puts a caption at the given column and its control one to the right, so column 2 fills
    // columns 2 and 3. The two pairs take columns 0 to 3, which leaves column 4 to the option
    // frames.
    const auto field = [&](const char *caption, QWidget *w, int row, int col) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), frame), row, col);
        grid->addWidget(w, row, col + 1);
    };
    field("Reg. No Like", m_code = named(new QLineEdit(frame), "txtcode"), 0, 0);
    field("Name Like", m_name = named(new QLineEdit(frame), "txtname"), 0, 2);
    field("Mobile like", m_mobile = named(new QLineEdit(frame), "txtmobile"), 1, 0);
    field("Address like", m_address = named(new QLineEdit(frame), "txtAddr"), 1, 2);
    field("Age ", m_age = named(new QLineEdit(frame), "txtage"), 2, 0);
    m_sex = named(new QComboBox(frame), "cmbsex");
    m_sex->addItems({QStringLiteral("All"), QStringLiteral("Male"), QStringLiteral("Female")});
    field("Sex", m_sex, 2, 2);
    field("Cheque No Like", m_chequeNo = named(new QLineEdit(frame), "txtchqno"), 3, 0);
    field("Receipt No Like", m_receiptNo = named(new QLineEdit(frame), "txtrectno"), 3, 2);
    m_sort = named(new QComboBox(frame), "sortcombo");
    m_sort->addItems(
        {QStringLiteral("Registration No"), QStringLiteral("Date"), QStringLiteral("Receipt No")});
    field("Sort On :", m_sort, 4, 0);

    // Qt makes radio buttons exclusive among those with the same parent. The kinds, the patient
    // types and the date windows therefore each need a group box of their own, or picking one
    // would uncheck a button of another set.
    m_kindFrame = named(new QGroupBox(frame), "Frame4");
    auto *kinds = new QVBoxLayout(m_kindFrame);
    // The order matters: criteria() casts a button's position to ReceiptKind, and loadInputs()
    // uses the kind as an index into this list. A new kind has to take the same place here as in
    // the enum.
    for (const auto &[name, caption] : {std::pair{"optRect", "Receipt"},
                                        {"optRefund", "Refund"},
                                        {"optCreitNote", "Credit Note"},
                                        {"optchqbounce", "Debit Notes (exclusing Linked)"}}) {
        m_kinds << named(new QRadioButton(QString::fromLatin1(caption), m_kindFrame), name);
        kinds->addWidget(m_kinds.back());
    }
    m_kinds.first()->setChecked(true);
    grid->addWidget(m_kindFrame, 0, 4, 3, 1);
    m_typeFrame = named(new QGroupBox(frame), "Frame3");
    auto *types = new QVBoxLayout(m_typeFrame);
    types->addWidget(m_opd = named(new QRadioButton(QStringLiteral("OPD"), m_typeFrame), "optOPD"));
    types->addWidget(m_ipd = named(new QRadioButton(QStringLiteral("IPD"), m_typeFrame), "optIPD"));
    types->addWidget(m_any = named(new QRadioButton(QStringLiteral("Any"), m_typeFrame), "optAny"));
    m_any->setChecked(true);
    grid->addWidget(m_typeFrame, 3, 4, 2, 1);
    auto *dates = named(new QGroupBox(QStringLiteral("Remember Payment Date"), frame), "Frame2");
    auto *dateBox = new QGridLayout(dates);
    int i = 0;
    // These positions are cast to ReceiptWindow in criteria(), so they have to follow the enum.
    // Code elsewhere in the form also counts on the first button meaning no date limit and the
    // last meaning the typed range.
    for (const auto &[name, caption] : {std::pair{"optalldates", "Don't Remember"},
                                        {"optToday", "To&day"},
                                        {"optweek", "Within a week"},
                                        {"optmonth", "Within a month"},
                                        {"optyear", "Within a year"},
                                        {"optspecificdis", "Specify Date Range"}}) {
        m_windows << named(new QRadioButton(QString::fromLatin1(caption), dates), name);
        dateBox->addWidget(m_windows.back(), i / 3, i % 3);
        ++i;
    }
    m_windows.first()->setChecked(true);
    m_from = named(new DateBox(dates), "tdatefrom");
    m_to = named(new DateBox(dates), "tdateto");
    // The date boxes start hidden, as they matter for the last window alone; its toggled signal
    // brings them up.
    m_from->hide();
    m_to->hide();
    dateBox->addWidget(m_from, 2, 0);
    dateBox->addWidget(m_to, 2, 1);
    connect(m_windows.back(), &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_from->show();
            m_to->show();
        }
    });
    grid->addWidget(dates, 5, 0, 1, 5);
    top->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    auto *show = named(new QPushButton(QStringLiteral("F2: &Show"), this), "cmdshow");
    m_cancel = named(new QPushButton(QStringLiteral("Esc: &Cancel"), this), "cmdcancel");
    m_cancel->hide();
    buttons->addWidget(show);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    top->addLayout(buttons);
    m_grid = named(new Grid(this), "fg1");
    top->addWidget(m_grid, 1);
    top->addWidget(
        named(new QLabel(QStringLiteral("Double-Click or Press Enter on the Receipt to be Selected"), this),
              "Label1"));
    setUpGrid();
    // The grid has to exist before a filter is installed, because eventFilter() calls
    // m_grid->viewport() on the events it sees. Both objects are watched: keys arrive at the grid
    // itself, while mouse events of a scrolling view go to its viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &Grid::enterCell, this, [this] { m_grid->setCellBackColor(kCurrentCell); });
    connect(m_grid, &Grid::leaveCell, this, [this] { m_grid->setCellBackColor(QColor()); });
    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { search(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        quit = true;
        reject();
    });
    // Adding the items left index 0 current; this makes Date the sort order a new form starts
    // with.
    m_sort->setCurrentIndex(1);
}

// Brings the grid back to its headings and one blank line. The constructor calls it, and so does
// search() before each query: cutting the grid to two lines drops the earlier results, so none
// remain if the connection fails.
void ReceiptSearchForm::setUpGrid()
{
    m_grid->setRows(2);
    m_grid->setCols(8);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    // The column order is shared with the cells list in search(), and chooseCurrent() reads the
    // receipt number from column 0. Captions, widths and the count of 8 have to change together.
    const QStringList captions{"Receipt No",   "Registration No", "Date",        "Name",
                               "Patient Code", "Cheque No",       "Cheque Date", "Type"};
    const int widths[] = {1500, 1500, 1500, 3500, 1500, 1000, 1000, 1000};
    for (int c = 0; c < 8; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    // "Cheque Date" is wider than the width its column was drawn with.
    m_grid->widenToHeadings();
}

void ReceiptSearchForm::showEvent(QShowEvent *event)
{
    // The inputs are applied before the base class handles the show, and on the first show alone.
    // Later changes to typ, paytype, forpatno or showCancel have no effect on this instance.
    if (!m_loaded) guarded([this] { loadInputs(); });
    QDialog::showEvent(event);
}

void ReceiptSearchForm::loadInputs()
{
    // Set before any other step, so a failure further down does not make the next show run the
    // whole set-up again.
    m_loaded = true;
    m_cancel->setVisible(showCancel);
    // Blanks around the text and its case are ignored: " i " checks IPD, "O" checks OPD. A blank
    // typ leaves Any checked and the frame open to the user.
    if (!typ.trimmed().isEmpty()) {
        (typ.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0 ? m_ipd : m_opd)
            ->setChecked(true);
        m_typeFrame->setEnabled(false);
    }
    // The kind comes from the caller and the frame is disabled in every case, so the user sees
    // which kind is searched but cannot switch to another.
    m_kinds.at(int(receiptKindOf(paytype)))->setChecked(true);
    m_kindFrame->setEnabled(false);
    // A given patient number searches without waiting for the user. It goes into the registration
    // number field and the first window is checked, so no date limit hides older receipts.
    if (!forpatno.trimmed().isEmpty()) {
        m_code->setText(forpatno.trimmed());
        m_windows.first()->setChecked(true);
        search();
    }
}

// Reads the controls as they stand, without checking or trimming the texts. The two cancellation
// flags come straight from the public members at each call, so unlike the other inputs they may
// still be changed after the first show.
ReceiptCriteria ReceiptSearchForm::criteria() const
{
    ReceiptCriteria c;
    c.regNo = m_code->text();
    c.name = m_name->text();
    c.mobile = m_mobile->text();
    c.address = m_address->text();
    c.age = m_age->text();
    c.sex = m_sex->currentText();
    c.chequeNo = m_chequeNo->text();
    c.receiptNo = m_receiptNo->text();
    // The position of the checked button is the enum value: the third button, k = 2, gives
    // ReceiptKind(2). The windows below work the same way.
    for (int k = 0; k < m_kinds.size(); ++k)
        if (m_kinds.at(k)->isChecked()) c.kind = ReceiptKind(k);
    c.patientType = m_opd->isChecked()   ? ReceiptPatientType::Opd
                    : m_ipd->isChecked() ? ReceiptPatientType::Ipd
                                         : ReceiptPatientType::Any;
    for (int w = 0; w < m_windows.size(); ++w)
        if (m_windows.at(w)->isChecked()) c.window = ReceiptWindow(w);
    c.from = m_from->value().date();
    c.to = m_to->value().date();
    const int sort = m_sort->currentIndex();
    // The combo offers the first three orders. Name is what remains for any other index, such as
    // -1 when nothing is selected.
    c.sort = sort == 0   ? ReceiptSort::RegistrationNo
             : sort == 1 ? ReceiptSort::Date
             : sort == 2 ? ReceiptSort::ReceiptNo
                         : ReceiptSort::Name;
    c.leaveOutCancelRequests = notIncludeInZuRequestCancel;
    c.hideCancelled = hideCancelReceipt;
    return c;
}

void ReceiptSearchForm::search()
{
    // Clearing comes before the connection test, so a failed connection leaves an empty grid
    // rather than the results of the previous search.
    setUpGrid();
    if (!connectHospDb()) return;
    // The server's date is handed over as the current day, so the search does not depend on this
    // computer's clock.
    const QList<ReceiptRow> rows = searchReceipts(criteria(), hospConn(), getServerDate().date());
    if (rows.isEmpty()) {
        // One line leaves the headings alone, without the blank sorting line, as there is nothing
        // to sort or choose.
        m_grid->setRows(1);
        msgBox(QStringLiteral("No Data found"));
        return;
    }
    // Line 1 stays blank: a double click there sorts the lines.
    m_grid->setRows(int(rows.size()) + 2);
    // Rows without a valid date, for instance a payment with no cheque, get an empty cell.
    const auto day = [](const QDateTime &d) { return d.isValid() ? d.date().toString(kShort) : QString(); };
    for (int i = 0; i < rows.size(); ++i) {
        const ReceiptRow &r = rows.at(i);
        const QStringList cells{r.rectno, r.patno,    day(r.bdate),      r.name,
                                r.pcode,  r.chequeNo, day(r.chequeDate), r.typ};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setTextMatrix(i + 2, c, cells.at(c));
    }
    // Makes the first result current and gives the grid the focus, so Enter can choose it straight
    // away.
    m_grid->setCurrent(2, 1);
    m_grid->setFocus();
}

void ReceiptSearchForm::chooseCurrent()
{
    const int row = m_grid->row();
    if (row < 2 || m_grid->textMatrix(row, 0).trimmed().isEmpty()) return;
    quit = false;
    selrectno = m_grid->textMatrix(row, 0).trimmed();
    accept();
}

void ReceiptSearchForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        guarded([this] { search(); });
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // The close box and Esc give up the search, whether or not the caller shows the Cancel button.
        quit = true;
        reject();
        return;
    }
    // Enter in a field moves on to the next one. Passed to QDialog, it could press the default
    // button instead.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != m_grid) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Handles Enter on the grid and double clicks on its viewport before the grid does. Returning true
// keeps the event from the grid, even when chooseCurrent() found nothing to choose.
bool ReceiptSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A single result makes three lines (headings, blank, result), so more than 3 means at
        // least two results to put in order.
        if (m_grid->row() == 1 && m_grid->rows() > 3) {
            // The blank line sorts the results by the clicked column.
            const int col = m_grid->col();
            QList<QStringList> lines;
            for (int r = 2; r < m_grid->rows(); ++r) {
                QStringList line;
                for (int c = 0; c < m_grid->cols(); ++c)
                    line << m_grid->textMatrix(r, c);
                lines << line;
            }
            // The comparison is on the displayed text, ignoring case. The sort is stable, so lines
            // with equal text keep their order and a second sort on another column refines the
            // first.
            std::stable_sort(lines.begin(), lines.end(), [col](const QStringList &a, const QStringList &b) {
                return QString::compare(a.at(col), b.at(col), Qt::CaseInsensitive) < 0;
            });
            for (int r = 0; r < lines.size(); ++r)
                for (int c = 0; c < m_grid->cols(); ++c)
                    m_grid->setTextMatrix(r + 2, c, lines.at(r).at(c));
        }
        // After a sort the current line is still 1, so this call returns without choosing; on a
        // result line it takes the receipt and closes the dialog.
        chooseCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace drav
