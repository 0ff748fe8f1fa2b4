// Vouchers keyed one after another in one window, each line with its own narration: a line's narration box
// holds that line's text only (a new line's starts empty), so each voucher saves only what was typed for it.
#include "VoucherFixture.h"

#include "UiTest.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/ChequeDetailsDialog.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace drav;
using namespace drav::test;

namespace {

class LineNarrations : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        setWorkDate(QDate(2019, 4, 15));
        setTun("syvpinarr", "Y");
        conn().execute(QStringLiteral("update CLIENT set grp = 'CASH', sgrp = 'CASH' where code = 'CASH'"));
        addLedger(QStringLiteral("A"), QStringLiteral("Party A"));
    }
    // The narrations the voucher's rows were saved with, the blank ones left out.
    QStringList narrationsOf(const QString &vcode)
    {
        QStringList out;
        SqlResult q = conn().run(QStringLiteral("select narr from accounts where vcode = ?"), {vcode});
        while (q.next())
            if (const QString n = q.value(0).toString().trimmed(); !n.isEmpty() && !out.contains(n)) out << n;
        return out;
    }
};

// A voucher window: how it is made, how many line narrations one voucher asks for, and the keys of one
// voucher up to its Ok (the code it proposed kept in `code`).
struct VoucherKind {
    const char *what;
    std::function<std::unique_ptr<VoucherForm>()> make;
    int narrations;
    std::function<void(VoucherForm &, QString &code)> key;
};

void keyCash(VoucherForm &f, int kindIndex, QString &code)
{
    typeKeys(nullptr, QStringLiteral("\r")); // date
    static_cast<CashBankVoucherForm &>(f).kindBox()->setCurrentIndex(kindIndex);
    typeKeys(nullptr, QStringLiteral("\r"));
    code = f.codeBox()->text();
    // The number, a receipt's own number, the account.
    typeKeys(nullptr, kindIndex == 0 ? QStringLiteral("\r\r\r") : QStringLiteral("\r\r"));
    typeKeys(nullptr, QStringLiteral("A\r75\r"));
}

} // namespace

TEST_P(LineNarrations, EachVoucherSavesOnlyTheNarrationTypedForIt)
{
    const VoucherKind kinds[] = {
        {"cash payment", [] { return std::make_unique<CashBankVoucherForm>(false); }, 1,
         [](VoucherForm &f, QString &code) { keyCash(f, 1, code); }},
        {"cash receipt", [] { return std::make_unique<CashBankVoucherForm>(false); }, 1,
         [](VoucherForm &f, QString &code) { keyCash(f, 0, code); }},
        {"journal voucher", [] { return std::make_unique<JournalVoucherForm>(); }, 2,
         [](VoucherForm &f, QString &code) {
             typeKeys(nullptr, QStringLiteral("\r")); // date
             code = f.codeBox()->text();
             typeKeys(nullptr, QStringLiteral("\r")); // the proposed number
             typeKeys(nullptr, QStringLiteral("dCASH\r60\r"));
             showActive(&f);                                     // back from the first line's narration
             typeKeys(nullptr, QStringLiteral("\rSALES\r\r\r")); // the proposed side and amount
         }},
    };
    for (const VoucherKind &k : kinds) {
        SCOPED_TRACE(k.what);
        std::unique_ptr<VoucherForm> f = k.make();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        showActive(f.get());
        QStringList codes;
        for (const QString &narration : {QStringLiteral("FIRSTNOTE"), QStringLiteral("SECOND")}) {
            SCOPED_TRACE(narration.toStdString());
            QStringList offered;
            for (int i = 0; i < k.narrations; ++i)
                prompt.expectModal(QStringLiteral("frmChequeDetails"), [&offered, &narration](QObject *o) {
                    auto *d = qobject_cast<ChequeDetailsDialog *>(o);
                    showActive(d);
                    offered << d->narrationBox()->text();
                    typeKeys(nullptr, narration + QLatin1Char('\r'));
                    settle();
                    return 0;
                });
            QString code;
            k.key(*f, code);
            ASSERT_TRUE(prompt.allAnswered());
            EXPECT_EQ(offered, QStringList(k.narrations, QString())) << "a new line's narration starts empty";
            showActive(f.get());
            QTest::keyClick(f->okButton(), Qt::Key_Return);
            settle();
            ASSERT_FALSE(code.isEmpty());
            EXPECT_EQ(narrationsOf(code), QStringList{narration});
            codes << code;
        }
        EXPECT_NE(codes.value(0), codes.value(1));
    }
}

DRAV_DB_TEST_KINDS(LineNarrations);
