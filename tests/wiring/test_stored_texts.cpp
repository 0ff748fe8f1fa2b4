// A stored text longer than its column (an older release, a transfer, a settings import or a typed statement
// leaves one) is shown whole by its box in the real program's windows, and their save, by keys, refuses it in
// words naming the field and its width: nothing is cut, no row changes, and the keyboard is in that box.
#include "UiTest.h"
#include "WiringFixture.h"

#include "billing/salebill/BillSaveTransaction.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "ui/controls/ColumnBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class StoredTexts : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        conn().execute(QStringLiteral("insert into item (code, name, batchopt, rate, unit) values ('A1', "
                                      "'Amoxycillin 500', 'Y', 2.5, 'NOS')"));
        ASSERT_TRUE(savePurchaseOfOneLine(purchaseOfA1()));
        SaleBillDraft sale = cashSaleOfA1();
        ASSERT_TRUE(saveSaleBill(sale).saved);
        showActive(&window());
    }

    // Every row the query reads, each value as text, so that any change shows.
    QString rowsOf(const QString &sql)
    {
        const Recordset rs = openRecordset(sql);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.fieldCount(); ++c)
                values << toText(rs.valueAt(r, c));
            rows << values.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
};

// A box by its name, ignoring case as the masters' field names do.
QWidget *boxNamed(QWidget *form, const char *name)
{
    for (QWidget *w : form->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) &&
            w->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void alt(Qt::Key letter)
{
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    waitForButtonClicks();
}

// One stored text, the window whose save meets it, and what the refusal names.
struct Case {
    const char *what;
    std::function<void()> store; // leaves the text as another release would have left it
    const char *command;
    const char *road;     // the keys from the window's opening to its save: "+" and a letter is Alt with it
    const char *box;      // the box that shows it
    const char *keyboard; // where the keyboard is after the refusal: the box, or Cancel where it is greyed
    const char *words;    // what the refusal says
    QString rows;         // the rows that must stay as they were
};

} // namespace

TEST_P(StoredTexts, ALongerStoredTextIsShownWholeAndItsSaveRefusedInWords)
{
    const QString name62 = QStringLiteral("Paracetamol 500 mg tablets in strips of ten, from the old shop");
    ASSERT_EQ(name62.size(), 62);
    // The program refuses to write such texts: each is stored by a statement, or by the program under a
    // code it takes and then lengthened by one, as the other release left it.
    const auto sql = [&](const QString &statement) {
        return [this, statement] { conn().execute(statement); };
    };
    const Case cases[] = {
        {"Item Master: a name of 62 characters",
         sql(QStringLiteral("update item set name = '%1' where code = 'A1'").arg(name62)), "mnuitemmaster",
         "+E\t\t+O", "name", "name", "is 62 characters long, but the field name of item holds at most 50",
         QStringLiteral("select * from item order by code")},
        {"Item Master: a code of 9 characters with a purchase line and its batch",
         [this] {
             conn().execute(QStringLiteral("insert into item (code, name, batchopt, rate, unit) values "
                                           "('LONGCODE9', 'Zinc tablets', 'Y', 4, 'NOS')"));
             OneLinePurchase p = purchaseOfA1();
             p.billNo = QStringLiteral("PU00002");
             p.icode = QStringLiteral("LONGCODE9");
             ASSERT_TRUE(savePurchaseOfOneLine(p));
         },
         "mnuitemmaster", "+N+E\t\t+O", "code", "Cancel",
         "is 9 characters long, but the field code of item holds at most 8",
         QStringLiteral("select code, name, rate from item order by code; select billno, tc, icode, qty from "
                        "billtr order by billno, tc, icode; select icode, batchno from item_Batch_Detail "
                        "order by icode, batchno")},
        {"Client Master: a ledger's name of 62 characters",
         sql(QStringLiteral("insert into client (code, name, grp, sgrp) values ('0LEDGER', '%1', 'DEBTOR', "
                            "'DEBTOR')")
                 .arg(QStringLiteral("0") + QString(61, QLatin1Char('L')))),
         "mnuledgeraccount", "+E\t\t+O", "NAME", "NAME",
         "is 62 characters long, but the field name of CLIENT holds at most 50",
         QStringLiteral("select * from client order by code")},
        {"Client Master: a ledger's code of 11 characters",
         sql(QStringLiteral(
             "insert into client (code, name, grp, sgrp) values ('00LEDGER001', '00 Old ledger', "
             "'DEBTOR', 'DEBTOR')")),
         "mnuledgeraccount", "+E\t\t+O", "CODE", "Cancel",
         "is 11 characters long, but the field code of CLIENT holds at most 10",
         QStringLiteral("select * from client order by code")},
        {"Generic Master: a name of 101 characters",
         sql(QStringLiteral("insert into GenericMast (code, name) values ('G1', '%1')")
                 .arg(QString(101, QLatin1Char('g')))),
         "mnuGenericMaster", "+E\t+O", "name", "name",
         "is 101 characters long, but the field name of GenericMast holds at most 100",
         QStringLiteral("select * from GenericMast order by code")},
        {"Sale: a patient's name of 62 characters",
         sql(QStringLiteral("update bill set partyname = '%1' where billno = 'CS00001'").arg(name62)),
         "mnusale", "+B+E+O", "txtpatname", "txtpatname",
         "is 62 characters long, but the field partyname of bill holds at most 50",
         QStringLiteral("select * from bill order by billno, tc; select * from billtr order by billno, tc, "
                        "icode")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        closeNewWindows({});
        c.store();
        QString before;
        for (const QString &q : c.rows.split(QStringLiteral("; ")))
            before += rowsOf(q) + QLatin1Char('\n');
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        QMdiSubWindow *sub = window().mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        QWidget *form = sub->widget();
        QWidget *box = boxNamed(form, c.box);
        ASSERT_NE(box, nullptr);
        prompt.expectMessage(QString::fromLatin1(c.words));
        const QString road = QString::fromLatin1(c.road);
        for (qsizetype i = 0; i < road.size(); ++i) {
            if (road.at(i) == QLatin1Char('+') && i + 1 < road.size())
                alt(Qt::Key(road.at(++i).toUpper().unicode()));
            else
                typeKeys(nullptr, QString(road.at(i)));
        }
        ASSERT_TRUE(prompt.allAnswered()) << "refused in words";
        QString after;
        for (const QString &q : c.rows.split(QStringLiteral("; ")))
            after += rowsOf(q) + QLatin1Char('\n');
        EXPECT_EQ(after, before) << "nothing was cut or written";
        const auto *line = qobject_cast<QLineEdit *>(box);
        if (!line) line = qobject_cast<QComboBox *>(box)->lineEdit();
        EXPECT_GT(line->text().size(), columnLimit(box)) << "the box shows it whole";
        QWidget *keyboard = QString::fromLatin1(c.keyboard) == QLatin1String("Cancel")
                                ? form->findChild<QPushButton *>(QStringLiteral("Cancel"))
                                : boxNamed(form, c.keyboard);
        EXPECT_EQ(QApplication::focusWidget(), keyboard)
            << "the keyboard is in " << qPrintable(QApplication::focusWidget()->objectName());
    }
}

DRAV_DB_TEST_KINDS(StoredTexts);
