/*
 * Two dialogs turn report figures into a chart and hand it to a ChartView as a kind and a list of
 * points. The first works on its own list of points and rebuilds the bars from what its three
 * boxes say; the second reads a record set again at each refresh and can scale its chart onto a
 * printed page. Each constructor builds the widgets, connects them and then draws once, so the
 * refresh methods may rely on the boxes and the chart being there.
 */
#include "reports/forms/ReportChartForms.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Recordset.h"
#include "reports/forms/ChartView.h"
#include "reports/forms/ReportButton.h"
#include "ui/Guarded.h"
#include "ui/keyboard/Keyboard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

ReportGraphForm::ReportGraphForm(const QList<GraphPoint> &points, const QString &caption, QWidget *parent)
    : QDialog(parent), m_points(points)
{
    setObjectName(QStringLiteral("frmvunShowGraph"));
    setWindowTitle(QStringLiteral("Reporting"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(caption, this);
    heading->setObjectName(QStringLiteral("lblrepcaption"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Reporting on"), this));
    m_columns = new QComboBox(this);
    m_columns->setObjectName(QStringLiteral("cmbColumns"));
    m_columns->addItems(chartColumns(points));
    // The last column is preselected; with no columns this is index -1, and chartBars gets an
    // empty column name.
    m_columns->setCurrentIndex(m_columns->count() - 1);
    row->addWidget(m_columns, 1);
    row->addWidget(new QLabel(QStringLiteral("Show Top"), this));
    m_top = new QComboBox(this);
    m_top->setObjectName(QStringLiteral("cmbNoofItems"));
    m_top->setEditable(true);
    m_top->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")});
    row->addWidget(m_top);
    row->addWidget(new QLabel(QStringLiteral("Type"), this));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbCharttype"));
    m_type->addItems({QStringLiteral("2D Bar"), QStringLiteral("3D Bar"), QStringLiteral("Pie Chart")});
    row->addWidget(m_type);
    auto *refresh = reportButton("cmdrefresh", QStringLiteral("&Refresh"), this);
    row->addWidget(refresh);
    layout->addLayout(row);
    auto *chartRow = new QHBoxLayout;
    m_thousand = new QLabel(QStringLiteral("F i g u r e s      i n   T h o u s a n d s"), this);
    m_thousand->setObjectName(QStringLiteral("lblthousand"));
    m_thousand->setWordWrap(true);
    m_thousand->setFixedWidth(14);
    chartRow->addWidget(m_thousand);
    m_chart = new ChartView(this);
    m_chart->setObjectName(QStringLiteral("ch1"));
    chartRow->addWidget(m_chart, 1);
    layout->addLayout(chartRow, 1);
    connect(refresh, &QPushButton::clicked, this, [this] { guarded([this] { refreshData(); }); });
    new FormKeys(this);
    resize(900, 600);
    refreshData();
}

void ReportGraphForm::refreshData()
{
    const ChartBars bars = chartBars(m_points, m_columns->currentText(), m_top->currentText());
    // Maps the position in the Type list to a chart kind, so it must keep the order of the items
    // added in the constructor: "3D Bar" is index 1 and gives 0, "Pie Chart" is index 2 and gives
    // 14. Index -1 falls back to 1, as for "2D Bar".
    static const QList<int> kinds = {1, 0, 14};
    m_chart->setKind(kinds.value(m_type->currentIndex(), 1));
    m_chart->setPoints(bars.bars);
    m_thousand->setVisible(bars.inThousands);
}

// The dialog keeps a reference to the records, so they must outlive it.
BalanceChartForm::BalanceChartForm(Recordset &rs, const QString &xField, const QString &yField, int count,
                                   int kind, QWidget *parent)
    : QDialog(parent), m_records(rs), m_xField(xField), m_yField(yField), m_count(count), m_openerKind(kind)
{
    setObjectName(QStringLiteral("fgraph"));
    setWindowTitle(QStringLiteral("Balance Chart"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Balance Chart "), this);
    title->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(title);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Graph Type ::"), this));
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("Combobox"));
    m_kinds->setEditable(true);
    m_kinds->setInsertPolicy(QComboBox::NoInsert);
    for (const ChartKind &k : chartKinds())
        m_kinds->addItem(k.text);
    // Adding the first item selected it; these two lines clear that again, since refreshForm takes
    // an empty text to mean the opener's kind.
    m_kinds->setCurrentIndex(-1);
    m_kinds->setEditText(QString());
    row->addWidget(m_kinds, 1);
    m_print = reportButton("prnt", QStringLiteral("&Print"), this);
    m_exit = reportButton("exit", QStringLiteral("&Exit"), this);
    row->addWidget(m_print);
    row->addWidget(m_exit);
    layout->addLayout(row);
    m_chart = new ChartView(this);
    layout->addWidget(m_chart, 1);
    // A typed text arrives here on Enter or loss of focus, a picked one through activated below.
    // Both may fire for one choice, which just draws the same chart again.
    connect(m_kinds->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { guarded([this] { kindChosen(); }); });
    connect(m_kinds, &QComboBox::activated, this, [this] { guarded([this] { kindChosen(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { guarded([this] { print(); }); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::close);
    new FormKeys(this);
    resize(1000, 700);
    refreshForm();
}

void BalanceChartForm::kindChosen()
{
    // A text of the list chooses its kind; any other text keeps the kind chosen before.
    if (const std::optional<int> kind = chartKindOf(m_kinds->currentText())) m_chosen = kind;
    refreshForm();
}

void BalanceChartForm::refreshForm()
{
    const QString typed = m_kinds->currentText();
    // An empty text gives the opener's kind, even after an earlier choice; otherwise the kind last
    // chosen counts, or 0 before any choice. With an opener's kind of 14, typing an unknown word
    // first therefore draws kind 0.
    m_chart->setKind(typed.isEmpty() ? m_openerKind : m_chosen.value_or(0));
    m_chart->setPoints(recordChartPoints(m_records, m_xField, m_yField, m_count));
}

bool BalanceChartForm::printTo(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    const QSize size = m_chart->size();
    // The smaller ratio fits the whole chart without distortion: a 1000 x 500 chart on a 6000 x
    // 4000 page has ratios 6 and 8 and is enlarged 6 times. qMax keeps a zero size from dividing
    // by zero.
    const double scale =
        qMin(double(page.width()) / qMax(1, size.width()), double(page.height()) / qMax(1, size.height()));
    painter.scale(scale, scale);
    m_chart->render(&painter);
    // A failure at the end counts like one at the start, so print() offers a retry for both.
    return painter.end();
}

void BalanceChartForm::print()
{
    m_print->hide();
    m_exit->hide();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // Each pass prints the whole chart anew on the same printer; declining a retry brings the
    // buttons back and leaves the dialog open.
    while (!printTo(printer)) {
        if (msgBox(QStringLiteral("Error in communicating with Printer. Do you want to retry"),
                   MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) != Answer::Yes) {
            m_print->show();
            m_exit->show();
            return;
        }
    }
    close();
}

} // namespace drav
