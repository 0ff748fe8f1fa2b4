// A box the keyboard reaches by a road other than Tab takes what is typed as typed, in the real program's
// windows opened by their menu commands: the box shows its text selected and the first key replaces it. Each
// row reaches one box as the clerk does (a window opening, Add, Edit, Up and Enter in a grid, Enter on a line
// that opens its narration, Enter on a refusal), types there with key events, and reads what the box took
// and, where the window saves, what was saved.
#include "QuestionTableFixture.h"

#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "masters/forms/MasterForm.h"
#include "purchase/forms/PurchaseOrderForm.h"
#include "support/Rows.h"
#include "ui/controls/DateBox.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

class BoxesReached : public QuestionTableTest {
protected:
    void SetUp() override
    {
        QuestionTableTest::SetUp();
        for (const char *code : {"SUP1", "CUS1"})
            rows::ledger(QString::fromLatin1(code), QStringLiteral("EXPND"))
                .name(QStringLiteral("Ledger ") + QLatin1String(code))
                .insert(conn());
        showActive(&window());
    }
    void lineNarrations(bool on)
    {
        setSettingValue(QStringLiteral("syvpinarr"), on ? QStringLiteral("Y") : QStringLiteral("N"), &conn());
    }
    // The date a date box shows, typed short as a clerk types it ("310126").
    static QString typedShort(const DateBox *box)
    {
        return box->value().date().toString(QStringLiteral("ddMMyy"));
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
};

// One road to one box: what reaches it (the box it reached), what is typed there, and what the row reads
// afterwards (what the box took, what was saved), with what it must be.
struct Road {
    const char *what;
    std::function<QWidget *()> reach;
    std::function<QString(QWidget *box)> typed;
    std::function<QString(QWidget *box)> taken;
    std::function<QString(QWidget *box)> expected;
};

QString reachedText(QWidget *box)
{
    auto *line = qobject_cast<QLineEdit *>(box);
    return line ? line->text() : QStringLiteral("(no line edit)");
}

} // namespace

TEST_P(BoxesReached, EachRoadToABoxTypesOverWhatItShows)
{
    CashBankVoucherForm *cash = nullptr;
    PurchaseOrderForm *order = nullptr;
    MasterForm *master = nullptr;
    QString voucher;
    // A cash payment's head passed with Enter, the keyboard then in the grid's first account cell.
    const auto cashGrid = [&](bool narrations) {
        lineNarrations(narrations);
        cash = openByMenu<CashBankVoucherForm>("mnucash");
        EXPECT_NE(cash, nullptr);
        if (!cash) return;
        typeKeys(nullptr, QStringLiteral("\r\r")); // the date, Payment
        voucher = cash->codeBox()->text();
        typeKeys(nullptr, QStringLiteral("\r\r")); // the number, the cash account
        EXPECT_EQ(focused(), cash->grid());
    };
    const auto saveCash = [&] {
        QTest::keyClick(focused(), Qt::Key_F9);
        typeKeys(nullptr, QStringLiteral("\r")); // no narration for the voucher; Ok has the keyboard
        EXPECT_EQ(focused(), cash->okButton());
        typeKeys(nullptr, QStringLiteral("\r"));
        settle();
    };
    const auto saved = [&](const char *column, const char *acode) {
        return value(QStringLiteral("select %1 from accounts where vcode = ? and acode = ?")
                         .arg(QLatin1String(column)),
                     {voucher, QString::fromLatin1(acode)})
            .trimmed();
    };
    const auto orderAdded = [&] {
        order = openByMenu<PurchaseOrderForm>("mnupurchaseorder");
        EXPECT_NE(order, nullptr);
        if (order && !order->isEntering()) pressButton(order, "CMDADD");
    };

    const Road roads[] = {
        {"the cash entry's date box, as the window opens",
         [&]() -> QWidget * {
             cash = openByMenu<CashBankVoucherForm>("mnucash");
             return cash ? cash->dateBox() : nullptr;
         },
         [](QWidget *box) { return typedShort(static_cast<DateBox *>(box)); }, reachedText,
         [](QWidget *box) { return typedShort(static_cast<DateBox *>(box)); }},
        {"the purchase order's date, on Add",
         [&]() -> QWidget * {
             orderAdded();
             return order ? order->findChild<DateBox *>(QStringLiteral("zqStoredate")) : nullptr;
         },
         [](QWidget *box) { return typedShort(static_cast<DateBox *>(box)); }, reachedText,
         [](QWidget *box) { return typedShort(static_cast<DateBox *>(box)); }},
        {"the purchase order's Date of Delivery, after \"Invalid Date\" answered by Enter",
         [&]() -> QWidget * {
             orderAdded();
             auto *delivery = order ? order->findChild<DateBox *>(QStringLiteral("dtofdeliver")) : nullptr;
             if (!delivery) return nullptr;
             delivery->setFocus(Qt::TabFocusReason);
             prompt.expectEnter(QStringLiteral("Invalid Date"));
             typeKeys(nullptr, QStringLiteral("1\r"));
             EXPECT_TRUE(prompt.allAnswered());
             return delivery;
         },
         [](QWidget *) { return QStringLiteral("05/01/2027"); }, reachedText,
         [](QWidget *) { return QStringLiteral("05/01/2027"); }},
        {"the cash entry's Account cell, reached by Up and Enter",
         [&]() -> QWidget * {
             cashGrid(false);
             if (!cash) return nullptr;
             typeKeys(nullptr, QStringLiteral("SUP1\r10\rCUS1\r5\r"));
             QTest::keyClick(focused(), Qt::Key_Up);
             typeKeys(nullptr, QStringLiteral("\r"));
             return focused();
         },
         [](QWidget *) { return QStringLiteral("SUP1\r"); },
         [&](QWidget *) {
             const QString cell = cash->grid()->textMatrix(2, 0).trimmed();
             saveCash();
             return cell + QLatin1Char('|') + saved("count(*)", "SUP1");
         },
         [](QWidget *) { return QStringLiteral("SUP1|2"); }},
        {"the line's narration panel, reached again by Enter on the line's amount",
         [&]() -> QWidget * {
             cashGrid(true);
             if (!cash) return nullptr;
             prompt.expectModal(QStringLiteral("frmChequeDetails"), [](QObject *o) {
                 showActive(qobject_cast<QWidget *>(o));
                 typeKeys(nullptr, QStringLiteral("NA\r"));
                 settle();
                 return 0;
             });
             typeKeys(nullptr, QStringLiteral("SUP1\r10\r"));
             EXPECT_TRUE(prompt.allAnswered());
             showActive(cash);
             cash->grid()->setCurrent(1, 2);
             cash->grid()->setFocus();
             return cash->grid();
         },
         [&](QWidget *) {
             // The amount's Enter opens the narration again, its "NA" shown: "XY" typed over it.
             prompt.expectModal(QStringLiteral("frmChequeDetails"), [](QObject *o) {
                 auto *d = qobject_cast<ChequeDetailsDialog *>(o);
                 showActive(d);
                 EXPECT_EQ(d->narrationBox()->text(), QStringLiteral("NA"));
                 typeKeys(nullptr, QStringLiteral("XY\r"));
                 settle();
                 return 0;
             });
             return QStringLiteral("\r\r");
         },
         [&](QWidget *) {
             EXPECT_TRUE(prompt.allAnswered());
             showActive(cash);
             saveCash();
             return saved("narr", "SUP1");
         },
         [](QWidget *) { return QStringLiteral("XY"); }},
        {"the Client Master's Name, on Edit",
         [&]() -> QWidget * {
             master = openByMenu<MasterForm>("mnuledgeraccount");
             if (!master) return nullptr;
             pressButton(master, "Edit");
             return master->control(QStringLiteral("NAME"));
         },
         [](QWidget *) { return QStringLiteral("Medico\t"); },
         [&](QWidget *box) {
             const QString code = reachedText(master->control(QStringLiteral("CODE"))).trimmed();
             const QString name = reachedText(box);
             pressButton(master, "OK");
             return name + QLatin1Char('|') +
                    value(QStringLiteral("select name from client where code = ?"), {code}).trimmed();
         },
         [](QWidget *) { return QStringLiteral("Medico|Medico"); }},
    };
    for (const Road &r : roads) {
        SCOPED_TRACE(r.what);
        closeNewWindows({});
        QWidget *box = r.reach();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(focused(), box) << "the road reaches the box";
        if (auto *line = qobject_cast<QLineEdit *>(box); line && !line->text().isEmpty()) {
            EXPECT_EQ(line->selectedText(), line->text()) << "the whole text selected";
        }
        const QString expected = r.expected(box);
        typeKeys(nullptr, r.typed(box));
        EXPECT_EQ(r.taken(box), expected);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

DRAV_DB_TEST_KINDS(BoxesReached);
