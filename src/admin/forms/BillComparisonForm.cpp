/*
 * Compares the bills of a period between the main database and the hospital database and shows the
 * result in a grid that can also be printed. Showing fills two members: the compared rows, which
 * printing uses again, and a sink of captions and text rows, from which the grid is painted and
 * the report takes its title. The print widths sit in a frame that F5 shows or hides, and they are
 * read only when a report is made. The period is saved when the window closes and loaded when it
 * next opens.
 */
#include "admin/forms/BillComparisonForm.h"

#include "admin/forms/PeriodBoxes.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/links/HospConn.h"
#include "ui/HospConnect.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Screen widths by grid column, apart from the print widths in the F5 frame. showComparison
// indexes this with each caption's position, so a new column in the comparison needs an entry here
// too.
const int kWidths[] = {1200, 1400, 1500, 1000, 1500, 800, 1300, 1300, 1200};

} // namespace

BillComparisonForm::BillComparisonForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmZUDravbill"));
    setWindowTitle(QStringLiteral("Bill Comparision"));
    auto *top = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    const PeriodBoxes boxes = makePeriodBoxes(this, QStringLiteral("fdate"), QStringLiteral("tdate"));
    m_from = boxes.from;
    m_to = boxes.to;
    period->addWidget(new QLabel(QStringLiteral("From"), this));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(m_to);
    m_show = new QPushButton(QStringLiteral("&Show"), this);
    m_show->setObjectName(QStringLiteral("cmdShow"));
    m_show->setAutoDefault(false);
    period->addWidget(m_show);
    period->addStretch();
    top->addLayout(period);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid);
    m_widthFrame = new QGroupBox(QStringLiteral("Widths"), this);
    m_widthFrame->setObjectName(QStringLiteral("Frame1"));
    auto *lengths = new QGridLayout(m_widthFrame);
    const ComparisonWidths defaults;
    const struct {
        // The order matters: widths() reads these boxes back by position, so a box moved or added
        // here must be matched there. The object names serve widthBox and must stay unique.
        const char *name, *caption;
        int width;
    } widthBoxes[] = {{"zqbl", "Billno", defaults.billNo},
                      {"zqdt", "Date", defaults.date},
                      {"zqip", "IPD No", defaults.ipdNo},
                      {"zqpat", "Patient", defaults.patient},
                      {"zqitem", "Item", defaults.item},
                      {"zqqty", "Qty", defaults.qty},
                      {"zqphar", "Pharmacy Amt", defaults.pharmacy},
                      {"zqzu", "ZU Amt", defaults.zu},
                      {"zqprof", "Profit", defaults.profit}};
    int i = 0;
    for (const auto &b : widthBoxes) {
        QLineEdit *box = columnWidthBox(m_widthFrame, QString::number(b.width));
        box->setObjectName(QString::fromLatin1(b.name));
        // Five label and box pairs to a row: the seventh pair (i = 6) lands in row 1, with its
        // label in column 2 and its box in column 3.
        lengths->addWidget(new QLabel(QString::fromLatin1(b.caption), m_widthFrame), i / 5, (i % 5) * 2);
        lengths->addWidget(box, i / 5, (i % 5) * 2 + 1);
        m_widths << box;
        ++i;
    }
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    auto *hint = new QLabel(QStringLiteral("F5: Define Widths"), this);
    hint->setObjectName(QStringLiteral("Label3"));
    top->addWidget(hint);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    resize(960, 560);
    new FormKeys(this);
    installEventFilter(this);
    // A key press goes to the widget that has the focus, so the form watches each child for F5 as
    // well as itself. The loop reaches only widgets that exist by now, so it must stay after all
    // of them are made.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    connect(m_show, &QPushButton::clicked, this, &BillComparisonForm::showComparison);
    // Only the caption row stands until the first Show.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    // The period last used, where one was saved.
    loadTags(this);
    m_from->setFocus();
}

void BillComparisonForm::closeEvent(QCloseEvent *event)
{
    // Saved while the boxes still hold their values; the constructor's loadTags brings them back.
    saveTags(this);
    QWidget::closeEvent(event);
}

bool BillComparisonForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        // isHidden tells whether the frame itself was hidden, even while the whole window is not
        // on the screen; isVisible would be false in both cases.
        const bool show = m_widthFrame->isHidden();
        // Noted before the frame is hidden, because Qt moves the focus off a widget that
        // disappears. Closing the frame sends the focus to the grid only if it was inside the
        // frame or nowhere; otherwise the user's place is kept.
        QWidget *focus = focusWidget();
        m_widthFrame->setVisible(show);
        if (show)
            m_widths.first()->setFocus();
        else if (!focus || m_widthFrame->isAncestorOf(focus))
            m_grid->setFocus();
        // F5 stops here, so the focused widget does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Finds a box by its object name, matched exactly; null when there is none, so the caller must
// test the result.
QLineEdit *BillComparisonForm::widthBox(const QString &name) const
{
    for (QLineEdit *box : m_widths)
        if (box->objectName() == name) return box;
    return nullptr;
}

ComparisonWidths BillComparisonForm::widths() const
{
    // The positions follow the order of the constructor's table. The conversion to int drops any
    // fraction.
    const auto width = [this](int i) { return int(toNumber(m_widths.at(i)->text())); };
    return {.billNo = width(0),
            .date = width(1),
            .ipdNo = width(2),
            .patient = width(3),
            .item = width(4),
            .qty = width(5),
            .pharmacy = width(6),
            .zu = width(7),
            .profit = width(8)};
}

// Prints what the last Show compared, not the period now in the date boxes, and does nothing
// before there are rows. The widths are read at this moment, so a change made under F5 counts
// without pressing Show again. Only the first option is used, passed on as the report's
// destination.
void BillComparisonForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty() || m_rows.isEmpty()) return;
    ColumnReport rep = comparisonReport(m_rows, m_sink.title, widths());
    showNotices(sendColumnReport(options.first(), rep));
}

void BillComparisonForm::showComparison()
{
    // hospConn() is used below, so the hospital connection must be up first; without it the grid
    // stays as it was.
    if (!connectHospDb()) return;
    try {
        const QDate from = m_from->value().date(), to = m_to->value().date();
        m_rows = compareBills(from, to, mainConn(), hospConn());
        writeComparison(m_rows, from, to, m_sink);
    } catch (const AppError &e) {
        // Returning here leaves the grid untouched, so the previous comparison stays on the screen
        // after an error.
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Painting is held back until the whole grid is filled, and must be turned on again at the
    // end.
    m_grid->setRedraw(false);
    const int cols = int(m_sink.captions.size());
    m_grid->setRows(1 + int(m_sink.rows.size()));
    m_grid->setCols(cols);
    m_grid->setFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        m_grid->setTextMatrix(0, c, m_sink.captions.at(c));
        m_grid->setColWidth(c, kWidths[c]);
        if (c >= 5) m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Grid row 0 holds the captions, so sink row r goes to grid row r + 1. value(c) gives an empty
    // text where a row is shorter than the captions.
    for (int r = 0; r < m_sink.rows.size(); ++r)
        for (int c = 0; c < cols; ++c)
            m_grid->setTextMatrix(r + 1, c, m_sink.rows.at(r).value(c));
    // The last sink row is the total, and the caption row shifts it down by one: with 4 sink rows
    // it is grid row 4, which is painted yellow.
    const int total = int(m_sink.rows.size());
    for (int c = 0; c < cols; ++c)
        m_grid->setCellBackColor(total, c, QColor(255, 255, 0));
    m_grid->setRedraw(true);
}

} // namespace drav
