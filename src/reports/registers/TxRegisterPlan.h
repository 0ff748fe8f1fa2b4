#pragma once

#include "reports/registers/TransactionRegister.h"
#include "reports/registers/TxRegisterOrder.h"

#include <QString>
#include <QStringList>

namespace drav {

// What the transaction register's course depends on, read once from its options: the code checked against
// the register's codes, the order as a choice, and the options that shape the rows.
struct TxRegisterFacts {
    QString tc; // upper case
    txreg::Order order = txreg::Order::Date;
    bool byBill = false;
    bool includeReturns = false;
    bool summary = false;
    bool purchaseRate = false;
};

// The facts of the options; an unknown code raises AppError, as checkedRegisterCodes does.
TxRegisterFacts txRegisterFacts(const TxRegisterOptions &options);

// The rows read: those of the period by the item row's date, or those of a range of bill numbers.
enum class TxRange { Dates, BillNumbers };
// Whether a sale register lists the returns and refunds too, their quantities and amounts negative.
enum class TxReturns { Left, Negative };
// Where an item row's purchase rate comes from: its item's master, or the average of its batch's purchases
// (the master's where that average is nothing).
enum class TxPurchaseRate { ItemMaster, BatchAverage };
// Whether the item rows stand under their groups with a total row each, or the groups only with their
// totals in the head rows (the summary).
enum class TxRows { GroupsAndItems, GroupsOnly };
// Where a group ends: at a new day, at a new value of the order's key, or never (an order without a rule of
// its own lists every row under one group).
enum class TxGrouping { ByDay, ByKey, OneGroup };
// How a bill's number is kept among the texts: as met, where a bill's rows come together and its number
// comes once; or looked up, where it repeats across the register.
enum class TxBillNumbers { KeptAsMet, LookedUp };
// Where a bill's basic and invoice amounts stand: on the first of its rows in a run (date order), on the
// group's first row (bill order, a group per bill), or on every row (its rows come apart).
enum class TxBillAmounts { FirstOfBill, FirstOfGroup, EveryRow };
// Whose name stands as the party: a sale bill's typed name, else its ledger's; or always the ledger's.
enum class TxPartyName { TypedElseLedger, Ledger };

struct TxRegisterPlan {
    TxRange range = TxRange::Dates;
    TxReturns returns = TxReturns::Left;
    QStringList codes; // the codes read
    TxPurchaseRate purchaseRate = TxPurchaseRate::ItemMaster;
    TxRows rows = TxRows::GroupsAndItems;
    TxGrouping grouping = TxGrouping::ByDay;
    TxBillNumbers billNumbers = TxBillNumbers::KeptAsMet;
    TxBillAmounts billAmounts = TxBillAmounts::FirstOfBill;
    TxPartyName partyName = TxPartyName::TypedElseLedger;
    int headColumn = txcol::BillNo; // the column a group's head row shows its caption in
};

TxRegisterPlan planTxRegister(const TxRegisterFacts &facts);

} // namespace drav
