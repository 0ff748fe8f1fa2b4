/*
 * Lets the user draw the next number of a counter from table ccounter, or say that a saved bill is
 * wanted instead. Both ways end in accept(), so the status letter, "A" or "O", tells them apart;
 * an empty status means neither was chosen. The opener registered at the end shows the dialog
 * modally and copies its state into the named values it returns.
 */
#include "purchase/forms/CounterSeriesDialog.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/formstate/NamedForms.h"
#include "core/numbering/Counters.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace drav {

CounterSeriesDialog::CounterSeriesDialog(const QString &tc, const QString &series, QWidget *parent,
                                         Connection *conn)
    : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("FRMSETCOUNTER"));
    setWindowTitle(QStringLiteral("Bill Counter"));
    auto *grid = new QGridLayout(this);
    m_series = new QComboBox(this);
    m_series->setObjectName(QStringLiteral("Combo1"));
    SqlResult q = connOrMain(m_conn).run(QStringLiteral("select code, name from ccounter order by code"));
    // The shown text is code and name together, while the trimmed code is kept as item data. The
    // preselection and series() work on that data, so the wording may change without harm to them.
    while (q.next())
        m_series->addItem(toText(q.value(0)).trimmed() + QStringLiteral("  ") + toText(q.value(1)).trimmed(),
                          toText(q.value(0)).trimmed());
    // MatchFixedString ignores case, so a passed "b " selects counter "B". A code that is not
    // listed gives -1, and the combo stays on its first entry.
    const int at = m_series->findData(series.trimmed(), Qt::UserRole, Qt::MatchFixedString);
    if (at >= 0) m_series->setCurrentIndex(at);
    auto *take = new QPushButton(QStringLiteral("&Take Number"), this);
    take->setObjectName(QStringLiteral("cmdtake"));
    take->setDefault(true);
    auto *old = new QPushButton(QStringLiteral("&Existing Bill"), this);
    old->setObjectName(QStringLiteral("cmdold"));
    auto *exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("cmdexit"));
    grid->addWidget(new QLabel(QStringLiteral("Counter for ") + tc.trimmed(), this), 0, 0);
    grid->addWidget(m_series, 0, 1, 1, 2);
    grid->addWidget(take, 1, 0);
    grid->addWidget(old, 1, 1);
    grid->addWidget(exit, 1, 2);
    connect(take, &QPushButton::clicked, this, [this] { guarded([this] { takeNumber(); }); });
    connect(old, &QPushButton::clicked, this, [this] { existingBill(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_series->setFocus(Qt::OtherFocusReason);
}

QString CounterSeriesDialog::series() const
{
    // With an empty combo there is no current data and the result is an empty string, which
    // takeNumber() turns down.
    return m_series->currentData().toString();
}

void CounterSeriesDialog::takeNumber()
{
    const QString code = series();
    if (code.isEmpty()) {
        msgBox(QStringLiteral("Please select a counter"));
        return;
    }
    QString value;
    const QString no = getCounter(code, value, {}, m_conn);
    // A blank number leaves the dialog open with the status still empty, so the user may try
    // another counter or exit.
    if (no.trimmed().isEmpty()) return;
    m_previous = value;
    m_billNo = no.trimmed();
    m_status = QStringLiteral("A");
    accept();
}

// Draws no number: RETBILLNO and PREVBILLNO go back empty with the "O".
void CounterSeriesDialog::existingBill()
{
    m_status = QStringLiteral("O");
    accept();
}

void installCounterSeriesDialog()
{
    setNamedFormOpener(QStringLiteral("FRMSETCOUNTER"), [](const QVariantMap &in) {
        CounterSeriesDialog d(in.value(QStringLiteral("tc")).toString(),
                              in.value(QStringLiteral("LASTSERIES")).toString(),
                              QApplication::activeWindow());
        showModal(&d);
        return QVariantMap{{QStringLiteral("RETSTATUS"), d.status()},
                           {QStringLiteral("RETBILLNO"), d.billNo()},
                           {QStringLiteral("PREVBILLNO"), d.previous()},
                           {QStringLiteral("Combo1"), d.series()}};
    });
}

} // namespace drav
