/*
 * Sets up and prints the stock register for a list of items chosen beforehand. The constructor
 * copies the item codes and the period, shows the items in a grid and builds the controls for
 * widths, letter format, page breaks, index and first page. PrintReport gathers the copied values
 * and the current state of those controls into one request, builds the report from it and sends it
 * off. Key presses in the controls pass through eventFilter, which opens the frames and the header
 * and footer editor.
 */
#include "reports/forms/StockRegisterForm.h"

#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/SettingsStore.h"
#include "reports/forms/HeadFootForm.h"
#include "reports/forms/StockFormKit.h"
#include "reports/outputs/ReportSupport.h"
#include "reports/stock/StockRegister.h"
#include "ui/Guarded.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace drav {

// Codes and names run in parallel by index. QStringList::value gives an empty string past the end,
// so a shorter names list leaves blank names instead of failing.
StockRegisterForm::StockRegisterForm(const QStringList &codes, const QStringList &names, const QDate &from,
                                     const QDate &to, QWidget *parent)
    : QWidget(parent), m_codes(codes), m_from(from), m_to(to)
{
    setObjectName(QStringLiteral("frmsummaryledger"));
    setWindowTitle(QStringLiteral("Ledger Form"));
    // The window deletes itself once closed, so it has to be created with new, and a pointer to it
    // is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Read once here, so a change to the setting does not reach a window that is already open.
    m_qtyDecimals = int(toNumber(quantityDecimals()));
    auto *top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Printing Stock Ledger for the following items."), this));

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setCols(2);
    m_grid->setFixedCols(0);
    // One heading row, one row per item and one blank row at the end: 3 codes give 5 rows, with
    // the items in rows 1 to 3. No codes still leave 2 rows.
    m_grid->setRows(int(codes.size()) + 2);
    m_grid->setFixedRows(1);
    m_grid->setColWidth(0, 1700);
    m_grid->setColWidth(1, 4800);
    m_grid->setTextMatrix(0, 0, QStringLiteral("CODE"));
    m_grid->setTextMatrix(0, 1, QStringLiteral("NAME"));
    for (int i = 0; i < codes.size(); ++i) {
        m_grid->setTextMatrix(i + 1, 0, codes.at(i));
        m_grid->setTextMatrix(i + 1, 1, names.value(i));
    }
    top->addWidget(m_grid, 1);

    m_widths = makeWidthFrame(this, QStringLiteral("Define Widths"),
                              {{"lentxtdate", "Date"},
                               {"lentxtdesc", "Description"},
                               {"lentxtreceive", "Receive"},
                               {"lentxtissue", "Issue"},
                               {"lentxtrbal", "R.Balance"}},
                              QStringLiteral("15"), m_widthBoxes);
    m_widthBoxes.value(QStringLiteral("lentxtdesc"))->setText(QStringLiteral("25"));
    top->addWidget(m_widths);

    // Also fills in m_letter, which PrintReport and eventFilter rely on.
    m_letterFrame = makeLetterFrame(this, m_letter);
    top->addWidget(m_letterFrame);

    auto *options = new QHBoxLayout;
    m_pageBreak = new QCheckBox(QStringLiteral("Item Wise Page Break"), this);
    m_pageBreak->setObjectName(QStringLiteral("Chkitemwise"));
    m_index = new QCheckBox(QStringLiteral("Generate Index"), this);
    m_index->setObjectName(QStringLiteral("chkgeneralindex"));
    auto *pageLabel = new QLabel(QStringLiteral("Page Numbering Start from"), this);
    m_firstPage = new QLineEdit(this);
    m_firstPage->setObjectName(QStringLiteral("zqPage"));
    m_firstPage->setMaximumWidth(60);
    pageLabel->setBuddy(m_firstPage);
    options->addWidget(m_pageBreak);
    options->addWidget(m_index);
    options->addWidget(pageLabel);
    options->addWidget(m_firstPage);
    options->addStretch();
    top->addLayout(options);
    top->addWidget(new QLabel(
        QStringLiteral("F5-To adjust Widths   F7-To set header and footer   F8-To set the letter type"),
        this));

    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    resize(760, 560);
    new FormKeys(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // findChildren leaves out the form itself, so it needs its own filter for keys that arrive
    // while no control has the focus.
    installEventFilter(this);
}

// The items come from m_codes, not from the grid, and the options are read at the moment of
// printing. A first page of 0 or -3 is raised to 1, while 5 stays 5.
void StockRegisterForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    guarded([&] {
        StockRegisterRequest r{.codes = m_codes,
                               .from = m_from,
                               .to = m_to,
                               .widths = widthTexts(m_widthBoxes),
                               .qtyDecimals = m_qtyDecimals,
                               .pageBreakPerItem = m_pageBreak->isChecked(),
                               .index = m_index->isChecked(),
                               // No number typed: the pages count from 1.
                               .firstPage = std::max(1, int(toNumber(m_firstPage->text())))};
        // Index 1 is the letter format; with another choice r.letter keeps its default. "SL" has
        // to be the key the F7 editor is opened with, and loading it here lets the next print pick
        // up lines edited meanwhile.
        if (m_letter->currentIndex() == 1) r.letter = loadHeadFoot(QStringLiteral("SL"));
        StockPrint p = stockRegisterReport(r);
        showNotices(sendStockPrint(options.first(), p, QStringLiteral("Sorry No data found"), false));
    });
}

// A handled key returns true, so the control with the focus does not act on it as well.
bool StockRegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (toggleWidths(event, m_widths, m_widthBoxes.value(QStringLiteral("lentxtdate")))) return true;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F8) {
            m_letterFrame->setVisible(!m_letterFrame->isVisible());
            if (m_letterFrame->isVisible()) m_letter->setFocus();
            return true;
        }
        if (key == Qt::Key_F7) {
            guarded([this] { openHeadFootEditor(QStringLiteral("SL"), this); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StockRegisterForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

} // namespace drav
