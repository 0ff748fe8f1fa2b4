// Generators of the large databases the benchmarks measure: ledgers and voucher lines, items and bill rows.
// The rows are made by the database itself (a counting query), so a million rows take seconds.
#pragma once

#include "stock/BillItemRow.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace drav {
class Connection;
struct SaleBillDraft;
} // namespace drav

namespace drav::bench {

QString ledgerCode(int i);
// The group (and sub-group) makeLedgers gives ledger i.
QString ledgerGroup(int i);
QString itemCode(int i);

// `count` ledgers "L0000".. spread over the default account groups, with their groups in pgroup.
void makeLedgers(Connection &conn, int count);
// `count` lines in `accounts` over a year from 01/04/2019, half debits and half credits, spread over
// `ledgers` ledgers, grp and sgrp filled from the ledger; the balances of CLIENT made to match.
void makeVoucherLines(Connection &conn, int count, int ledgers);
// `count` items "I00000".. of group G1 and unit NOS.
void makeItems(Connection &conn, int count);
// `count` bill rows in `billtr` over two years from 01/04/2023 (one purchase to five sales), spread over
// `items` items and seven batches each (the caller brings the kept balances in step).
void makeBillRows(Connection &conn, int count, int items);
// `count` bill rows "H00000000".. of code `tc` and stock mark `ri`, of `party` to `account`, each of 100 on
// 01/04/2023, and the two ledgers in CLIENT with a balance of 0.
void makeBills(Connection &conn, int count, const QString &tc, const QString &ri, const QString &party,
               const QString &account);
// Opening stock of a million in each of the seven batches (B0..B6) of every item, the batch table and the
// items' balances built over every row: a sale's own check of each batch's stock then passes whatever it
// takes.
void makeOpeningStock(Connection &conn);

// `items` items "I00000".. kept by batch, each with one batch B1 whose history is `rowsPerBatch` rows:
// carried in with 10,000,000 and sold one at a time on the other rows, over a year from 01/04/2023; the kept
// balances and the batch table built over them.
void makeBatchHistory(Connection &conn, int items, int rowsPerBatch);

// A year of earlier sales, as a shop that has sold for a while holds them: `count` cash bills "Q00000000"..
// of PARTY to SALES over the year from 01/04/2023, each with its two voucher lines, the two ledgers'
// balances brought in step. On a server the tables are then analysed, as its autovacuum does by itself once
// so many rows have come: the plans a counter's statements run by are then the ones a shop's server keeps,
// not those for the empty tables a fresh database starts with.
void makePastSales(Connection &conn, int count);

// The plain-SQL side of a save's stock: the item's and its batch's balance moved by `qty` (negative for a
// sale).
void moveRawStock(Connection &conn, const QString &icode, const QString &batch, double qty);

// The plain-SQL side of a save: the bill's two voucher lines (its number as their code, `debit` debited and
// `credit` credited with `amount`) and the two ledgers' balances moved.
void writeRawVoucher(Connection &conn, const QString &billNo, const QString &tc, const QString &debit,
                     const QString &credit, double amount, const QDateTime &when);

// A bill's item rows written by hand under `billNo`, `tc` and `stockMark` ("R" adds to the stock, "I" takes
// from it), every column the save writes (built by the save's own column list), and the stock of each item
// and of its batch moved.
void writeRawBillLines(Connection &conn, QList<BillItemRow> lines, const QString &billNo,
                       const QString &party, const QDateTime &when, const QString &tc,
                       const QString &stockMark);

// One unit of the item's batch B1 at 12.50, as a counter sells it.
BillItemRow oneUnitLine(const QString &icode);

// `count` of the shop's `items` drawn at random, each once, in the shop's order (the order a raw writer
// keeps for two bills never to wait on each other crosswise): the lines of a counter's bill.
QStringList drawnItems(const QStringList &items, int count, QRandomGenerator &pick);

// A cash sale to the ledger PARTY on the account SALES, dated `when`, of one unit of each of `items`
// (oneUnitLine), its totals the lines' sum.
SaleBillDraft oneUnitSale(const QStringList &items, const QDateTime &when);

// A sale's rows written by hand, the plain-SQL side of its save: the bill, its item rows with every column
// the save writes (built by the save's own column list, sent through one prepared statement), the stock of
// each item and of its batch, two accounts lines and the two balances, in one transaction. No reads and no
// checks.
void writeRawSale(Connection &conn, const SaleBillDraft &bill);

// A year of a busy shop from 01/04/2023 to 31/03/2024: the default data, `ledgers` ledgers, `items` items
// (every 50th on Schedule H1), bills of `billLines` item rows each (`billRows` rows: sales, one purchase in
// 25 and one return in 25, cash and credit; each bill's rows at three tax rates), `voucherLines` voucher
// lines of which a quarter are the busy ledger L0000's, and the kept balances in step. Item I00000 is on one
// row in 40 (the busy item).
struct YearShopSize {
    int items = 50000;
    int ledgers = 2000;
    int billRows = 1300000;
    int voucherLines = 1500000;
    int billLines = 5;
};
void makeYearShop(Connection &conn, const YearShopSize &size);

} // namespace drav::bench
