/*
 * Runs two register windows that work alike: a period is chosen, the register is fetched into
 * m_data, the grid shows it and the print frame sends it out. enableSelection switches each window
 * between choosing, with the inputs open, and showing, with the inputs locked and the print frame
 * visible. showRegister leads to the second state, reset or cancel back to the first. Printing
 * works from m_data, not from the grid cells. Column widths typed in the frame that F5 toggles are
 * read at the moment of printing.
 */
#include "reports/forms/PanelRegisterForms.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QCloseEvent>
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

// The parent owns the button; the layout just places it. The object name must be plain Latin-1
// text.
QPushButton *button(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    layout->addWidget(b);
    return b;
}

// One entry of a width frame: name becomes the object name of the edit box, label the text beside
// it, and caption the key under which the typed width reaches the report.
struct WidthBox {
    const char *name;
    const char *label;
    const char *caption; // the printed column it sizes
};

// Builds the frame hidden, since F5 brings it up, and adds each edit box to out under its printed
// caption. The boxes belong to the frame, so the pointers in out are good as long as the frame
// lives.
QGroupBox *widthFrame(QWidget *parent, const QString &title, const QList<WidthBox> &boxes,
                      QHash<QString, QLineEdit *> &out)
{
    auto *frame = new QGroupBox(title, parent);
    auto *g = new QGridLayout(frame);
    int i = 0;
    for (const WidthBox &b : boxes) {
        QLineEdit *e = columnWidthBox(frame);
        e->setObjectName(QString::fromLatin1(b.name));
        // Four label and box pairs fill a row, each pair taking two grid columns: the sixth entry
        // (i = 5) lands in row 1, label in column 2 and box in column 3.
        g->addWidget(new QLabel(QString::fromLatin1(b.label), frame), i / 4, (i % 4) * 2);
        g->addWidget(e, i / 4, (i % 4) * 2 + 1);
        out.insert(QString::fromLatin1(b.caption), e);
        ++i;
    }
    frame->hide();
    return frame;
}

// Takes the texts as they stand at the call, under the same captions, so the report code gets
// plain strings and no widgets.
QHash<QString, QString> widthTexts(const QHash<QString, QLineEdit *> &boxes)
{
    QHash<QString, QString> out;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        out.insert(it.key(), it.value()->text());
    return out;
}

} // namespace

// Serves both for an empty layout and for a filled register. Old cells are cleared first, so rows
// of an earlier, longer register do not linger.
void showRegisterGrid(Grid *grid, const RegisterGrid &data)
{
    grid->clearCells();
    grid->setCols(int(data.captions.size()));
    grid->setFixedRows(1);
    // One heading row and one empty row are added: 3 data rows give 5 grid rows, with the data in
    // rows 1 to 3 and row 4 blank.
    grid->setRows(int(data.rows.size()) + 2);
    for (int c = 0; c < data.captions.size(); ++c) {
        grid->setTextMatrix(0, c, data.captions.at(c));
        // From kindColumn on, a column without a caption carries data for the code and is hidden.
        // The flag is set for shown columns too, so one hidden by an earlier layout comes back.
        grid->setColHidden(c, c >= data.kindColumn && data.captions.at(c).isEmpty());
    }
    for (int r = 0; r < data.rows.size(); ++r) {
        const QStringList &row = data.rows.at(r);
        for (int c = 0; c < row.size(); ++c)
            grid->setTextMatrix(r + 1, c, row.at(c));
        // A row too short to reach kindColumn gives an empty kind and keeps the plain background,
        // as does any mark other than Y or N.
        const QString kind = row.value(data.kindColumn).trimmed();
        if (kind != QLatin1String("Y") && kind != QLatin1String("N")) continue;
        const QColor colour = kind == QLatin1String("Y") ? QColor(0, 255, 0) : QColor(255, 255, 0);
        for (int c = 0; c < row.size(); ++c)
            grid->setCellBackColor(r + 1, c, colour);
    }
    // A long heading ("Item Wise Net Amount") reads whole over its column.
    grid->widenToHeadings();
}

// ---- Panel wise bill register ----

PanelRegisterForm::PanelRegisterForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmpanelreport"));
    setWindowTitle(QStringLiteral("Panel Wise Bill Register"));
    auto *top = new QVBoxLayout(this);
    auto *choose = new QHBoxLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("zqfromdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("zqtodate"));
    choose->addWidget(new QLabel(QStringLiteral("From Date"), this));
    choose->addWidget(m_from);
    choose->addWidget(new QLabel(QStringLiteral("To Date"), this));
    choose->addWidget(m_to);
    // Radio buttons exclude each other within one parent. The panel choice and the layout choice
    // therefore need a frame each; in a common parent, checking Summarized would clear All
    // Patient.
    m_panelFrame = new QGroupBox(this);
    auto *pf = new QHBoxLayout(m_panelFrame);
    m_all = new QRadioButton(QStringLiteral("All Patient"), m_panelFrame);
    m_all->setObjectName(QStringLiteral("optpanel"));
    m_all->setChecked(true);
    m_selected = new QRadioButton(QStringLiteral("Selected Panel"), m_panelFrame);
    m_selected->setObjectName(QStringLiteral("optselectedpanel"));
    pf->addWidget(m_all);
    pf->addWidget(m_selected);
    m_panelButton = button(m_panelFrame, pf, "cmdsrlect", QStringLiteral("Panel"));
    // toggled fires on a change, not for the starting state, so the button is disabled by hand to
    // agree with All Patient being checked.
    m_panelButton->setEnabled(false);
    choose->addWidget(m_panelFrame);
    m_layoutFrame = new QGroupBox(this);
    auto *lf = new QHBoxLayout(m_layoutFrame);
    m_detailed = new QRadioButton(QStringLiteral("Detailed"), m_layoutFrame);
    m_detailed->setObjectName(QStringLiteral("optdet"));
    m_detailed->setChecked(true);
    m_summarized = new QRadioButton(QStringLiteral("Summarized"), m_layoutFrame);
    m_summarized->setObjectName(QStringLiteral("optsumm"));
    lf->addWidget(m_detailed);
    lf->addWidget(m_summarized);
    choose->addWidget(m_layoutFrame);
    m_show = button(this, choose, "cmdShow", QStringLiteral("Show"));
    m_reset = button(this, choose, "cmdReset", QStringLiteral("Reset"));
    m_reset->setEnabled(false);
    top->addLayout(choose);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    // The third string of each entry is the key handed to the report, so it has to stay equal to
    // the printed column's caption, whatever the label says.
    m_widths = widthFrame(this, QStringLiteral("Adjust Width"),
                          {{"zqbill", "Bill No", "Bill No"},
                           {"zqdate", "Date", "Date"},
                           {"zqname", "Patient Name", "Patient Name"},
                           {"zqitem", "Item", "Item"},
                           {"zqBatchNo", "Batch No", "Batch No"},
                           {"zqexp", "Expiry Date", "Expiry Date"},
                           {"zqiamt", "Item Wise Net Amount", "Item Wise Net Amount"},
                           {"zqqty", "Qty", "Qty"},
                           {"zqrate", "Rate", "Rate"},
                           {"zqamount", "Amount", "Amount"},
                           {"zqtax", "Tax Amount", "Tax Amount"},
                           {"zqnetamt", "Net Amount", "Net Amount"},
                           {"zqiname", "Item Name", "Item Name"},
                           {"zqTaxp", "Tax %", "Tax %"}},
                          m_widthBoxes);
    m_widths->setObjectName(QStringLiteral("framewidth"));
    top->addWidget(m_widths);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("F5 Adjust Width"), this));
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    m_print->hide();
    bottom->addWidget(m_print);
    top->addLayout(bottom);
    resize(1000, 700);
    new FormKeys(this);

    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    // Counterpart of saveTags in closeEvent. It runs after the controls have been built and named
    // and the dates set to today.
    loadTags(this);
    // The detailed layout matches the Detailed button checked above, so the window opens with
    // headings and no rows.
    m_data = panelRegisterLayout(true);
    showRegisterGrid(m_grid, m_data);

    connect(m_selected, &QRadioButton::toggled, m_panelButton, &QWidget::setEnabled);
    connect(m_panelButton, &QPushButton::clicked, this, [this] { guarded([this] { choosePanels(); }); });
    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showRegister(); }); });
    connect(m_reset, &QPushButton::clicked, this, [this] { reset(); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    m_from->setFocus();
}

// The earlier choice is dropped before the lookup opens. Leaving it with Esc or without a code
// therefore leaves no panels chosen, and showRegister then asks for one if Selected Panel is
// checked.
void PanelRegisterForm::choosePanels()
{
    m_panels.clear();
    LookupRequest req;
    req.table = QStringLiteral("panel");
    req.listQuery = QStringLiteral("Select code,name from panel");
    req.sortColumn = QStringLiteral("code");
    req.caption = QStringLiteral("Choose Panel...");
    req.multiple = true;
    req.alwaysOpen = true;
    QStringList chosen;
    // The lookup gets a pointer to this local list, so the request must not be used after the
    // function returns.
    req.chosen = &chosen;
    const LookupResult r = showLookup(req);
    if (r.escaped || r.code.trimmed().isEmpty()) return;
    // The code of the result goes first, followed by the further codes the lookup put into chosen.
    m_panels << r.code.trimmed() << chosen;
}

// The empty layout goes up before the checks and the fetch, so old figures are gone while a
// message is open. If the fetch throws, m_data still holds that layout and the inputs stay open,
// because they are locked after it.
void PanelRegisterForm::showRegister()
{
    const bool detailed = m_detailed->isChecked();
    m_data = panelRegisterLayout(detailed);
    showRegisterGrid(m_grid, m_data);
    // panels starts as nullopt, which stands for all bills; it is filled just for Selected Panel,
    // and there an empty list is refused before the fetch.
    PanelRegisterChoice choice{m_from->value().date(), m_to->value().date(), detailed, std::nullopt};
    if (m_selected->isChecked()) {
        if (m_panels.isEmpty()) {
            msgBox(QStringLiteral("Please Select Panel"), MsgButtons::Ok);
            return;
        }
        choice.panels = m_panels;
    }
    m_data = panelRegister(choice);
    // Locking comes before the check for rows, so after "Data not found" the way to another period
    // is through Reset.
    enableSelection(false);
    if (m_data.rows.isEmpty()) {
        msgBox(QStringLiteral("Data not found"), MsgButtons::Ok);
        return;
    }
    showRegisterGrid(m_grid, m_data);
    // showRegisterGrid sets fixed rows but no fixed columns, so the first two columns are fixed
    // here, once the columns exist.
    m_grid->setFixedCols(2);
}

// Goes back to choosing with the dates and the chosen panels kept. The inputs are enabled first,
// since a disabled date box cannot take the focus.
void PanelRegisterForm::reset()
{
    enableSelection(true);
    m_data = panelRegisterLayout(m_detailed->isChecked());
    showRegisterGrid(m_grid, m_data);
    setFocusIfEnabled(m_from);
}

// The inputs and the Reset button are in opposite states, and the print frame shows just while the
// inputs are locked. This keeps the dates unchanged between fetching and printing.
void PanelRegisterForm::enableSelection(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_panelFrame, m_from, m_to, m_layoutFrame, m_show})
        w->setEnabled(enabled);
    m_reset->setEnabled(!enabled);
    m_print->setVisible(!enabled);
    // Show has just been disabled, so the focus moves to Reset, which was enabled above and can
    // take it.
    if (!enabled) m_reset->setFocus();
}

// Called with a list whose first entry selects the kind of output; sendRegisterReport receives it
// as it is.
void PanelRegisterForm::PrintReport(QList<int> &options)
{
    // first() on an empty list is undefined in Qt, so an empty list ends in an AppError instead.
    if (options.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Subscript out of range"));
    // The layout is told from the data held, not from the radio button: more than 9 captions
    // counts as detailed, 9 or fewer as summarized. A change to the number of columns in either
    // layout has to keep this limit true.
    RegisterReport rep = panelRegisterReport(m_data, m_data.captions.size() > 9, widthTexts(m_widthBoxes),
                                             m_from->value().date(), m_to->value().date());
    if (rep.rows.isEmpty()) {
        msgBox(QStringLiteral("Data not Found"), MsgButtons::Ok);
        return;
    }
    showNotices(sendRegisterReport(options.first(), rep));
}

// F5 and Esc end here; other keys go on to QWidget, which lets them pass to the parent.
void PanelRegisterForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        m_widths->setVisible(!m_widths->isVisible());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Esc and the print frame's Event9 both go through close(), so the tags are saved on those ways
// out too.
void PanelRegisterForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

// ---- Summarized patient register ----

PatientRegisterForm::PatientRegisterForm(QWidget *parent) : QWidget(parent)
{
    // Built like the panel window but with no choice beyond the period. The grid is left without a
    // layout here; showRegister or cancel gives it the headings.
    setObjectName(QStringLiteral("Frmsummarizedpatientregister"));
    setWindowTitle(QStringLiteral("Summarized Patient Register"));
    auto *top = new QVBoxLayout(this);
    auto *choose = new QHBoxLayout;
    m_from = new DateBox(this);
    m_from->setObjectName(QStringLiteral("fdate"));
    m_to = new DateBox(this);
    m_to->setObjectName(QStringLiteral("tdate"));
    choose->addWidget(new QLabel(QStringLiteral("From Date"), this));
    choose->addWidget(m_from);
    choose->addWidget(new QLabel(QStringLiteral("To Date"), this));
    choose->addWidget(m_to);
    m_show = button(this, choose, "cmdShow", QStringLiteral("Show"));
    m_cancel = button(this, choose, "CMDCancel", QStringLiteral("Cancel"));
    m_cancel->setEnabled(false);
    choose->addStretch();
    top->addLayout(choose);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    // Labels and keys differ in places: the box labelled "Amt After Discount" is stored under
    // "Amount After Discount", the printed caption.
    m_widths = widthFrame(this, QStringLiteral("Adjust Widths"),
                          {{"zqsno", "Sno", "SNo"},
                           {"zqpatno", "Registration No", "Registration No"},
                           {"zqpatname", "Name", "Name"},
                           {"zqamt", "Amount", "Amount"},
                           {"zqamafter", "Amt After Discount", "Amount After Discount"},
                           {"zqnetamt", "Net Amt", "Net Amount"}},
                          m_widthBoxes);
    m_widths->setObjectName(QStringLiteral("frmwidth"));
    top->addWidget(m_widths);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    m_print->hide();
    top->addWidget(m_print);
    resize(1000, 700);
    new FormKeys(this);

    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());
    loadTags(this);

    connect(m_show, &QPushButton::clicked, this, [this] { guarded([this] { showRegister(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    m_from->setFocus();
}

// The grid is emptied to its headings before the fetch. If the fetch throws, the inputs are still
// open and m_data holds the empty layout.
void PatientRegisterForm::showRegister()
{
    m_data = patientRegisterLayout();
    showRegisterGrid(m_grid, m_data);
    m_data = patientRegister(m_from->value().date(), m_to->value().date());
    enableSelection(false);
    // With no rows the grid keeps the headings set above, and the inputs stay locked until Cancel.
    if (m_data.rows.isEmpty()) {
        msgBox(QStringLiteral("Data Not Found"), MsgButtons::Ok);
        return;
    }
    showRegisterGrid(m_grid, m_data);
}

// Enables the inputs before moving the focus to the first date, and replaces m_data so that the
// old register is no longer held for printing.
void PatientRegisterForm::cancel()
{
    enableSelection(true);
    m_data = patientRegisterLayout();
    showRegisterGrid(m_grid, m_data);
    setFocusIfEnabled(m_from);
}

// Cancel is enabled when Show is disabled, and must be so before it takes the focus in the last
// line.
void PatientRegisterForm::enableSelection(bool enabled)
{
    m_from->setEnabled(enabled);
    m_to->setEnabled(enabled);
    m_show->setEnabled(enabled);
    m_cancel->setEnabled(!enabled);
    m_print->setVisible(!enabled);
    if (!enabled) m_cancel->setFocus();
}

void PatientRegisterForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Subscript out of range"));
    // The report is built anew from m_data on each call, so widths changed since the last print
    // take effect without fetching again.
    RegisterReport rep = patientRegisterReport(m_data, widthTexts(m_widthBoxes));
    if (rep.rows.isEmpty()) {
        msgBox(QStringLiteral("Data Not Found"), MsgButtons::Ok);
        return;
    }
    showNotices(sendRegisterReport(options.first(), rep));
}

void PatientRegisterForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        m_widths->setVisible(!m_widths->isVisible());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Saves the tags while the controls still exist, then lets QWidget handle the close.
void PatientRegisterForm::closeEvent(QCloseEvent *event)
{
    saveTags(this);
    QWidget::closeEvent(event);
}

} // namespace drav
