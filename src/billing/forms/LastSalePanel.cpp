/*
 * Shows earlier sale lines as a small note floating over a billing form, and takes it away at the
 * next key. withLastSaleShown() wraps the item check so that an accepted item calls back to the
 * form with its row. showLines() fills the grid, places the panel and starts watching the
 * application's events; hidePanel() stops watching and hides it. The input count kept in m_shownAt
 * links the two, telling the key that took the item from the one that follows.
 */
#include "billing/forms/LastSalePanel.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "ui/KeyRoad.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace drav {

// Neither the panel nor its grid accepts focus, so a click on the note leaves the keyboard in the
// bill.
LastSalePanel::LastSalePanel(QWidget *form) : QGroupBox(form), m_form(form)
{
    setObjectName(QStringLiteral("frmLastBill"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("gridlastsale"));
    m_grid->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_grid);
    hide();
}

void LastSalePanel::showLines(const QList<LastSaleLine> &lines, bool monthYearExpiry, const QWidget *over)
{
    Grid *g = m_grid;
    // There is at least one row under the headings: no lines give 2 rows, three lines give 4. The
    // heading loop also blanks row 1, so an empty list does not show an old line.
    g->setRows(1 + std::max<int>(1, int(lines.size())));
    g->setCols(6);
    g->setFixedCols(0);
    g->setFixedRows(1);
    const std::pair<const char *, int> columns[] = {{"Bill No", 1200},   {"Item Code", 1200},
                                                    {"Bill Date", 1400}, {"Rate", 1200},
                                                    {"Batch No", 1200},  {"Expiry Date", 1400}};
    for (int c = 0; c < 6; ++c) {
        g->setTextMatrix(0, c, QString::fromLatin1(columns[c].first));
        g->setColWidth(c, columns[c].second);
        g->setTextMatrix(1, c, {});
    }
    const QString expiryFormat = monthYearExpiry ? QStringLiteral("MMM/yyyy") : QStringLiteral("dd/MMM/yyyy");
    for (int i = 0; i < lines.size(); ++i) {
        const LastSaleLine &l = lines.at(i);
        g->setTextMatrix(i + 1, 0, l.billNo);
        g->setTextMatrix(i + 1, 1, l.icode);
        g->setTextMatrix(i + 1, 2, fmtDate(l.date, QStringLiteral("dd/MMM/yyyy")));
        g->setTextMatrix(i + 1, 3, plainNumber(l.rate));
        g->setTextMatrix(i + 1, 4, l.batch);
        g->setTextMatrix(i + 1, 5, fmtDate(l.expiry, expiryFormat));
    }
    // Over the first lines of the bill, as a note.
    const QPoint at = over ? over->mapTo(m_form, QPoint(24, 24)) : QPoint(24, 24);
    // The height follows the rows: 4 rows give 40 + 88 = 128 pixels.
    setGeometry(at.x(), at.y(), 540, 40 + 22 * g->rows());
    raise();
    show();
    // A note only: it never takes the keyboard, and the next key typed (not the one that took the item, still
    // in hand) takes it away on its way to the box.
    m_shownAt = inputsHandedOn();
    // Installing the filter afresh at each showing puts it ahead of the application's other
    // filters.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

void LastSalePanel::hidePanel()
{
    qApp->removeEventFilter(this);
    hide();
}

// The key is only noticed here and goes on to its box. Keys typed outside the form leave the note
// up.
bool LastSalePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isShown() && inputsHandedOn() != m_shownAt) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (w == m_form || m_form->isAncestorOf(w))) hidePanel();
    }
    return QGroupBox::eventFilter(watched, event);
}

// A table without an item check comes back unchanged. A refused item shows nothing, and the
// check's own answer is passed on as it was.
CellHookTable withLastSaleShown(CellHookTable hooks, std::function<void(int row)> show)
{
    if (const CellHook itemCheck = hooks.value(QStringLiteral("chkitemvalid")))
        hooks.insert(QStringLiteral("chkitemvalid"), [itemCheck, show = std::move(show)](CellCall &call) {
            const CellAnswer answer = itemCheck(call);
            if (answer == CellAnswer::Accept) show(call.row);
            return answer;
        });
    return hooks;
}

} // namespace drav
