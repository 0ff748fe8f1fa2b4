/*
 * Lists pending order quantities for a range of dates, items and parties, and prints that list.
 * showReport() turns the choices into a query, fills the grid and keeps the rows and titles;
 * PrintReport() works from what was kept, so changing the choices afterwards does not alter a
 * printout until the report is shown again. Column lengths are different: they are read from their
 * boxes when printing starts. An event filter on the form and its children answers F5 and F6
 * wherever the keyboard stands.
 */
#include "purchase/forms/PendingOrderReportForm.h"

#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "purchase/orders/PendingReport.h"
#include "ui/Guarded.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QButtonGroup>
#include <QCheckBox>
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

// Returns the pointer in its own type, so a widget can be created, named and stored in one
// expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

PendingOrderReportForm::PendingOrderReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPendingOrderRep"));
    setWindowTitle(QStringLiteral("Pending Order Report"));
    auto *top = new QVBoxLayout(this);
    auto *heading = named(new QLabel(QStringLiteral("Pending Order Report"), this), "Label8");
    QFont big = heading->font();
    big.setBold(true);
    heading->setFont(big);
    top->addWidget(heading);
    // The choices of the report stand in a frame of their own, which F6 hides and shows again.
    m_paramFrame = named(new QWidget(this), "Frame2");
    auto *params = new QGridLayout(m_paramFrame);
    params->setContentsMargins(0, 0, 0, 0);
    m_from = named(new DateBox(this), "zqFrom");
    m_to = named(new DateBox(this), "zqTo");
    m_fromItem = named(new QLineEdit(this), "fItem");
    m_toItem = named(new QLineEdit(this), "tItem");
    m_fromParty = named(new QLineEdit(this), "fParty");
    m_toParty = named(new QLineEdit(this), "tParty");
    m_allItems = named(new QCheckBox(QStringLiteral("All Items"), this), "Check1");
    m_allParties = named(new QCheckBox(QStringLiteral("All Vendor"), this), "Check2");
    m_byParty = named(new QRadioButton(QStringLiteral("Vendor Wise"), this), "OpParty");
    auto *byItem = named(new QRadioButton(QStringLiteral("Item Wise"), this), "OpItem");
    m_saleOrders = named(new QRadioButton(QStringLiteral("Sale Order"), this), "chksale");
    auto *purchaseOrders = named(new QRadioButton(QStringLiteral("Purchase Order"), this), "chkpurchase");
    // The four radio buttons share one parent and would otherwise exclude each other. Two groups
    // keep the choice of headings apart from the choice of order kind, so one button of each pair
    // can be on.
    auto *grouping = new QButtonGroup(this);
    grouping->addButton(m_byParty);
    grouping->addButton(byItem);
    auto *kind = new QButtonGroup(this);
    kind->addButton(m_saleOrders);
    kind->addButton(purchaseOrders);
    byItem->setChecked(true);
    purchaseOrders->setChecked(true);
    auto *show = named(new QPushButton(QStringLiteral("Show"), this), "cmdShow");
    params->addWidget(new QLabel(QStringLiteral("From Date"), this), 0, 0);
    params->addWidget(m_from, 0, 1);
    params->addWidget(new QLabel(QStringLiteral("To Date"), this), 0, 2);
    params->addWidget(m_to, 0, 3);
    params->addWidget(new QLabel(QStringLiteral("From Item"), this), 1, 0);
    params->addWidget(m_fromItem, 1, 1);
    params->addWidget(new QLabel(QStringLiteral("To Item"), this), 1, 2);
    params->addWidget(m_toItem, 1, 3);
    params->addWidget(m_allItems, 1, 4);
    params->addWidget(new QLabel(QStringLiteral("From Vendor"), this), 2, 0);
    params->addWidget(m_fromParty, 2, 1);
    params->addWidget(new QLabel(QStringLiteral("To Vendor"), this), 2, 2);
    params->addWidget(m_toParty, 2, 3);
    params->addWidget(m_allParties, 2, 4);
    params->addWidget(m_byParty, 3, 0);
    params->addWidget(byItem, 3, 1);
    params->addWidget(m_saleOrders, 3, 2);
    params->addWidget(purchaseOrders, 3, 3);
    params->addWidget(show, 3, 4);
    top->addWidget(m_paramFrame);
    for (int i = 0; i < 3; ++i) {
        m_titles[i] = new QLabel(this);
        m_titles[i]->setObjectName(QStringLiteral("Label%1").arg(9 + i));
        top->addWidget(m_titles[i]);
    }
    m_grid = named(new Grid(this), "MSHFlexGrid1");
    top->addWidget(m_grid, 1);
    m_grid->setCols(5);
    m_grid->setFixedCols(0);
    m_grid->setRows(1);
    const QStringList captions = {"Order No", "Item Code", "Item Name", "Pending Order Qty", "Title"};
    const int widths[] = {1200, 1200, 4000, 2000, 0};
    for (int c = 0; c < 5; ++c) {
        m_grid->setTextMatrix(0, c, captions[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    // The last column carries the group of a line as data for the row; it has no width and is
    // hidden from the user.
    m_grid->setColHidden(4, true);
    m_from->setValue(QDate::currentDate());
    m_to->setValue(QDate::currentDate());

    // Ties an "all" box to its pair of limits. Ticking it empties and disables both, so the query
    // carries two empty strings for that range; clearing it enables them again, but the earlier
    // text does not come back.
    const auto allToggles = [](QCheckBox *all, QLineEdit *from, QLineEdit *to) {
        connect(all, &QCheckBox::toggled, from, [from, to](bool on) {
            for (QLineEdit *e : {from, to}) {
                if (on) e->clear();
                e->setEnabled(!on);
            }
        });
    };
    allToggles(m_allItems, m_fromItem, m_toItem);
    allToggles(m_allParties, m_fromParty, m_toParty);
    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { showReport(); }); });

    m_widthFrame = named(new QGroupBox(QStringLiteral("Define Lengths"), this), "Frame3");
    auto *lengths = new QHBoxLayout(m_widthFrame);
    const std::pair<const char *, const char *> boxes[] = {
        {"zqOrderNo", "Order no"}, {"zqcode", "Code"}, {"zqName", "Name"}, {"zqqty", "Qty"}};
    // The starting lengths come from the defaults of PendingReportWidths, so the boxes and the
    // printing code cannot drift apart. The order here is order number, code, name, quantity, and
    // PrintReport() reads the boxes by the same positions.
    const PendingReportWidths defaults;
    const double lengthsAtOpen[] = {defaults.orderNo, defaults.code, defaults.name, defaults.qty};
    for (int i = 0; i < 4; ++i) {
        lengths->addWidget(new QLabel(QString::fromLatin1(boxes[i].second), m_widthFrame));
        m_widths[i] = named(columnWidthBox(m_widthFrame, plainNumber(lengthsAtOpen[i])), boxes[i].first);
        lengths->addWidget(m_widths[i]);
    }
    m_widthFrame->hide();
    top->addWidget(m_widthFrame);
    auto *hints = new QHBoxLayout;
    hints->addWidget(named(new QLabel(QStringLiteral("Press F5 for Adjusting Widths"), this), "Label7"));
    hints->addWidget(
        named(new QLabel(QStringLiteral("Press F6 to Change Pending Order Settings"), this), "Label12"));
    hints->addStretch();
    top->addLayout(hints);
    m_print = named(new VunPrintFrame(this), "PrintFrame1");
    m_print->setForm(this);
    m_print->hide();
    top->addWidget(m_print);
    // Leaving through the print frame keeps the typed values for the next opening; Esc does not.
    connect(m_print, &VunPrintFrame::Event9, this, [this] {
        saveTags(this);
        close();
    });
    new FormKeys(this);
    // The lengths are written again after loadTags(), so the form opens with the defaults even if
    // that call has put other values into these boxes. The order of the two steps matters.
    loadTags(this);
    for (int i = 0; i < 4; ++i)
        m_widths[i]->setText(plainNumber(lengthsAtOpen[i]));
    // Done last, when the children exist: a widget created after this point would not pass its
    // keys through the filter, and F5 and F6 would go unanswered while it has the keyboard.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool PendingOrderReportForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Returning true ends the key here. The parents carry the same filter, so a key passed on to
    // them could toggle the frame a second time.
    if (key == Qt::Key_F5) {
        m_widthFrame->setVisible(!m_widthFrame->isVisible());
        return true;
    }
    if (key == Qt::Key_F6) {
        // Hidden, the choices leave the list the whole window; the keyboard goes with what stays shown.
        const bool show = m_paramFrame->isHidden();
        // Read before the frame is hidden, because Qt takes the focus away from a widget that
        // disappears, and afterwards it could not be told whether the keyboard stood among the
        // choices. If it stood on something that stays shown, it is left there.
        QWidget *focus = focusWidget();
        m_paramFrame->setVisible(show);
        if (show)
            m_from->setFocus();
        else if (!focus || m_paramFrame->isAncestorOf(focus))
            m_grid->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PendingOrderReportForm::PrintReport(QList<int> &options)
{
    // The first option alone is used, as the target of the printout; an empty list prints nothing.
    if (options.isEmpty()) return;
    const PendingReportWidths widths{.orderNo = toNumber(m_widths[0]->text()),
                                     .code = toNumber(m_widths[1]->text()),
                                     .name = toNumber(m_widths[2]->text()),
                                     .qty = toNumber(m_widths[3]->text())};
    ColumnReport rep = pendingReportPrint(m_rows, m_shownTitles, widths);
    showNotices(sendColumnReport(options.first(), rep));
}

void PendingOrderReportForm::showReport()
{
    const PendingReportQuery query{
        .from = m_from->value().date(),
        .to = m_to->value().date(),
        .kind = m_saleOrders->isChecked() ? PendingOrderKind::Sale : PendingOrderKind::Purchase,
        .grouping = m_byParty->isChecked() ? PendingGrouping::ByParty : PendingGrouping::ByItem,
        .fromItem = m_fromItem->text(),
        .toItem = m_toItem->text(),
        .fromParty = m_fromParty->text(),
        .toParty = m_toParty->text()};
    // Cuts the grid back to its heading before the query runs, so old lines do not stand beside
    // new choices.
    m_grid->setRows(1);
    m_rows = pendingOrderReport(query);
    for (const PendingReportRow &r : m_rows) {
        const int row = m_grid->rows();
        m_grid->setRows(row + 1);
        m_grid->setTextMatrix(row, 0, r.orderNo);
        m_grid->setTextMatrix(row, 1, r.code);
        m_grid->setTextMatrix(row, 2, r.name);
        // A heading row is coloured across the four visible columns and gets no quantity. An
        // ordinary row gets its quantity and, in the hidden column, its group.
        if (r.heading) {
            for (int c = 0; c < 4; ++c)
                m_grid->setCellBackColor(row, c, QColor(255, 255, 0));
        } else {
            m_grid->setTextMatrix(row, 3, plainNumber(r.pending));
            m_grid->setTextMatrix(row, 4, r.group);
        }
    }
    // Made from the same query as the rows and kept with them, so that list and titles agree in
    // print.
    m_shownTitles = pendingReportTitles(query);
    // value(i) gives an empty string past the end of the list, so a report with fewer than three
    // titles clears the labels left over.
    for (int i = 0; i < 3; ++i)
        m_titles[i]->setText(m_shownTitles.value(i));
    // Hidden since the form opened, the print frame appears once a list has been made and stays
    // for later ones.
    m_print->show();
}

} // namespace drav
