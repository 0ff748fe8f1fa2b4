// The purchase form's challan list: the vendor's pending challans taken into the bill, marked for removal,
// and their lines brought into the grid or taken out of it.
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "ui/Guarded.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/Grid.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <functional>

namespace drav {

namespace {

const QColor kMarked(255, 0, 0);
const QColor kUnmarked(255, 255, 255);

// F6 in the challan list marks or unmarks its row.
class ChallanKeys : public QObject {
public:
    ChallanKeys(Grid *grid, std::function<void(int)> onF6)
        : QObject(grid), m_grid(grid), m_onF6(std::move(onF6))
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F6 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                m_onF6(m_grid->row());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Grid *m_grid;
    std::function<void(int)> m_onF6;
};

QString challanKey(const QString &no)
{
    return no.trimmed().toUpper();
}

} // namespace

void PurchaseBillForm::buildChallanList()
{
    auto *items = m_tabs->widget(0);
    auto *frame = new QGroupBox(QStringLiteral("Challans"), items);
    frame->setObjectName(QStringLiteral("framechallans"));
    auto *layout = new QHBoxLayout(frame);
    m_challanList = new Grid(frame);
    m_challanList->setObjectName(QStringLiteral("fg1"));
    m_challanList->setCols(2);
    m_challanList->setRows(1);
    m_challanList->setFixedRows(1);
    m_challanList->setTextMatrix(0, 0, QStringLiteral("Challan No."));
    m_challanList->setTextMatrix(0, 1, QStringLiteral("Challan Date"));
    m_challanList->setColWidth(0, 1500);
    m_challanList->setColWidth(1, 1500);
    // A heading and a few challans: the bill's own lines keep the room.
    m_challanList->setMaximumHeight(m_challanList->fontMetrics().height() * 5);
    m_addChallan = new QPushButton(QStringLiteral("Add against challan"), frame);
    m_addChallan->setObjectName(QStringLiteral("cmdaddchal"));
    m_refreshChallans = new QPushButton(QStringLiteral("Refresh"), frame);
    m_refreshChallans->setObjectName(QStringLiteral("cmdrefresh"));
    layout->addWidget(m_challanList, 1);
    layout->addWidget(m_addChallan);
    layout->addWidget(m_refreshChallans);
    m_linesFooter->insertWidget(1, frame, 1, Qt::AlignTop);
    connect(m_addChallan, &QPushButton::clicked, this, [this] { guarded([this] { addAgainstChallan(); }); });
    connect(m_refreshChallans, &QPushButton::clicked, this,
            [this] { guarded([this] { refreshChallanLines(); }); });
    new ChallanKeys(m_challanList, [this](int row) { guarded([this, row] { markChallan(row); }); });
}

void PurchaseBillForm::showChallans(const QStringList &numbers)
{
    m_challanList->setRows(1);
    for (const QString &no : numbers) {
        m_challanList->insertRowAt(-1);
        const int row = m_challanList->rows() - 1;
        m_challanList->setTextMatrix(row, 0, no);
        SqlResult q = connOrMain(nullptr).run(
            QStringLiteral("select date from bill where tc = 'PC' and billno = ?"), {no});
        if (q.next())
            m_challanList->setTextMatrix(
                row, 1, fmtDate(toDateTime(q.value(0)).date(), QStringLiteral("dd/MM/yyyy")));
    }
}

bool PurchaseBillForm::challanMarked(int row) const
{
    return m_challanList->cellBackColor(row, 0) == kMarked;
}

QStringList PurchaseBillForm::keptChallans() const
{
    QStringList kept;
    for (int row = 1; row < m_challanList->rows(); ++row) {
        const QString no = m_challanList->textMatrix(row, 0).trimmed();
        if (!no.isEmpty() && !challanMarked(row) && !kept.contains(no, Qt::CaseInsensitive)) kept << no;
    }
    return kept;
}

void PurchaseBillForm::addAgainstChallan()
{
    if (!m_entryMode) return;
    const QString vendor = m_vendorCode->text().trimmed();
    LookupRequest req;
    req.keyColumn = QStringLiteral("billno");
    req.table = QStringLiteral("bill");
    req.listQuery = QStringLiteral("select billno, date, ramt from bill where tc = 'PC' and acode = ? and "
                                   "(ourbillno is null or ourbillno = '')");
    req.listParams = {vendor};
    req.sortColumn = QStringLiteral("billno");
    req.orders = QStringLiteral("BILLNO");
    req.caption = QStringLiteral("Search form");
    req.multiple = true;
    req.callForm = this;
    QStringList others;
    req.chosen = &others;
    const QString first = vendor.isEmpty() ? QString() : openLookup(req).code.trimmed();
    if (first.isEmpty()) {
        msgBox(QStringLiteral("SORRY NO CHALLAN PENDING"));
        return;
    }
    // The list hands the first choice back apart; it joins the others at the end.
    others << first;
    for (const QString &no : std::as_const(others)) {
        if (no.trimmed().isEmpty()) continue;
        m_challanList->insertRowAt(-1);
        m_challanList->setTextMatrix(m_challanList->rows() - 1, 0, no.trimmed());
    }
    for (int row = 1; row < m_challanList->rows(); ++row) {
        SqlResult q = connOrMain(nullptr).run(
            QStringLiteral("select date from bill where tc = 'PC' and billno = ? and acode = ? and "
                           "(ourbillno is null or ourbillno = '')"),
            {m_challanList->textMatrix(row, 0).trimmed(), vendor});
        if (q.next())
            m_challanList->setTextMatrix(
                row, 1, fmtDate(toDateTime(q.value(0)).date(), QStringLiteral("dd/MM/yyyy")));
    }
}

void PurchaseBillForm::markChallan(int row)
{
    if (!m_entryMode || row < 1 || row >= m_challanList->rows()) return;
    const bool marked = challanMarked(row);
    if (msgBox(QStringLiteral("Are you sure you want to ") +
                   (marked ? QStringLiteral("Undelete") : QStringLiteral("Delete")) +
                   QStringLiteral(" this record"),
               MsgButtons::YesNo, Answer::No) != Answer::Yes)
        return;
    for (int c = 0; c < m_challanList->cols(); ++c)
        m_challanList->setCellBackColor(row, c, marked ? kUnmarked : kMarked);
}

void PurchaseBillForm::refreshChallanLines()
{
    if (!m_entryMode) return;
    m_typing->markTyped();
    const QString chlno = QStringLiteral("chlno");
    if (!m_bill->hasColumn(chlno)) return;
    Connection &conn = connOrMain(nullptr);
    QHash<QString, QString> keys;
    for (const BillGridColumn &c : m_bill->columns().items())
        keys.insert(c.fieldName.toLower(), c.fieldName);
    const auto inGrid = [&](const QString &no) {
        for (int row = 1; row <= m_bill->rowCount(); ++row)
            if (challanKey(m_bill->text(row, chlno)) == no) return true;
        return false;
    };
    // The grid keeps one empty line to type into; challan lines go there and after it.
    const auto freeRow = [&] {
        int row = m_bill->rowCount();
        if (row < 1 || !m_bill->text(row, QStringLiteral("icode")).trimmed().isEmpty() ||
            m_bill->rowState(row) != PurchaseRowState::Normal) {
            m_grid->insertRowAt(-1);
            row = m_grid->rows() - 1;
        }
        return row;
    };
    for (int r = 1; r < m_challanList->rows(); ++r) {
        const QString no = challanKey(m_challanList->textMatrix(r, 0));
        if (no.isEmpty() || challanMarked(r) || inGrid(no)) continue;
        SqlResult q =
            conn.run(QStringLiteral("select * from billtr where billno = ? and tc = 'PC' order by sno"),
                     {m_challanList->textMatrix(r, 0).trimmed()});
        while (q.next()) {
            const int row = freeRow();
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i) {
                const QString key = keys.value(rec.fieldName(i).toLower());
                if (key.isEmpty()) continue;
                const QVariant v = q.value(i);
                if (key.compare(QLatin1String("expdt"), Qt::CaseInsensitive) == 0) {
                    const QDateTime d = toDateTime(v);
                    if (d.isValid() && d.date() > QDate(1900, 1, 2))
                        m_bill->setText(row, key,
                                        fmtDate(d.date(), m_settings.monthYearExpiry
                                                              ? QStringLiteral("MMM/yyyy")
                                                              : QStringLiteral("dd/MMM/yyyy")));
                    continue;
                }
                m_bill->setText(row, key, v.isNull() ? QString() : toText(v).trimmed());
            }
            m_bill->setText(row, chlno, m_challanList->textMatrix(r, 0).trimmed());
            // The challan's own amount stays; the cells that follow from it are worked out.
            m_bill->rowAmount(row, {}, false);
            m_bill->updateLine(row);
            paintRow(row);
        }
    }
    // The marked challans' lines are emptied.
    for (int r = 1; r < m_challanList->rows(); ++r) {
        const QString no = challanKey(m_challanList->textMatrix(r, 0));
        if (no.isEmpty() || !challanMarked(r)) continue;
        for (int row = 1; row <= m_bill->rowCount(); ++row) {
            if (challanKey(m_bill->text(row, chlno)) != no) continue;
            m_bill->deleteEntry(row);
            paintRow(row);
        }
    }
    recalcAndShow();
}

} // namespace drav
