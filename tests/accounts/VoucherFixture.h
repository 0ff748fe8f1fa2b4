#pragma once

#include "PostingFixture.h"
#include "accounts/forms/VoucherFormKit.h"
#include "accounts/vouchers/CashBankVoucher.h"
#include "accounts/vouchers/DrCrNote.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "core/OutcomePrompt.h"

namespace drav::test {

// The voucher saves and deletions as their forms run them: what they return is shown and their question
// asked through the prompt service, the save called again with the answer.
inline std::optional<QString> saveJournalShown(const JournalDraft &draft, const QDate &today,
                                               Connection *conn = nullptr)
{
    return runAsking([&](const Answers &) { return saveJournal(draft, today, conn); }).vcode;
}
inline std::optional<QString> saveCashBankShown(const CashBankDraft &draft, const QDate &today,
                                                Connection *conn = nullptr)
{
    return runAsking([&](const Answers &answers) { return saveCashBank(draft, today, conn, answers); }).vcode;
}
inline std::optional<QString> saveNoteShown(const NoteDraft &draft, Connection *conn = nullptr)
{
    return runAsking([&](const Answers &) { return saveNote(draft, conn); }).vcode;
}
inline bool deleteJournalShown(const QString &vcode, TxCode tc, const QDate &date, const QDate &today)
{
    return shownDone(deleteJournal(vcode, tc, date, today));
}
inline bool deleteNoteShown(const QString &number, TxCode tc, const QDate &date)
{
    return shownDone(deleteNote(number, tc, date));
}
inline bool mayDeleteShown(const QDate &date)
{
    return shownDone(VoucherLocks::mayDelete(date));
}

// Ledgers CASH, SALES, RENT and the bill-wise party P1 on a fresh database of each kind.
class VoucherTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
        addLedger(QStringLiteral("SALES"), QStringLiteral("Sales"));
        addLedger(QStringLiteral("RENT"), QStringLiteral("Rent"));
        addLedger(QStringLiteral("P1"), QStringLiteral("Party One"));
        addLedger(QStringLiteral("P2"), QStringLiteral("Party Two"));
        conn().execute(QStringLiteral("update CLIENT set billadjst = 'Y' where code in ('P1','P2')"));
        setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    }
    // A note of a number the clerk typed, on the fixture's day, against SALES.
    static NoteDraft typedNote(TxCode tc, const QString &number, const QString &party, double amount)
    {
        NoteDraft d;
        d.tc = tc;
        d.number = number;
        d.numberTyped = true;
        d.date = QDate(2019, 4, 15);
        d.party = party;
        d.noteAccount = QStringLiteral("SALES");
        d.amount = amount;
        return d;
    }
    static JournalLine jline(const QString &drcr, const QString &acode, double amt)
    {
        JournalLine l;
        l.line.drCr = drcr;
        l.line.acode = acode;
        l.line.amt = amt;
        return l;
    }
    static JournalDraft draft(const QString &vcode, QList<JournalLine> lines,
                              const QDate &date = QDate(2019, 4, 15))
    {
        JournalDraft d;
        d.vcode = vcode;
        d.date = date;
        d.narration = QStringLiteral("Cash sales");
        d.lines = std::move(lines);
        return d;
    }
    // The voucher's rows as "acode drcr amt refno cacode" texts, ordered.
    QStringList rowsOf(const QString &vcode)
    {
        QStringList out;
        SqlResult q = conn().run(QStringLiteral("select acode, drcr, amt, refno, cacode, tc from accounts "
                                                "where vcode = ? order by acode, refno"),
                                 {vcode});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                            QString::number(q.value(2).toDouble()), q.value(3).toString().trimmed(),
                            q.value(4).toString().trimmed(), q.value(5).toString().trimmed());
        return out;
    }
    QDate today() const { return QDate(2019, 4, 15); }
};

} // namespace drav::test
