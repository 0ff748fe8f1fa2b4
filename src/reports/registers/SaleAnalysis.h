#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace drav {

class Connection;

// Patient types as bills keep them; empty for all.
QString patientTypeCode(int option); // 0 All, 1 IPD, 2 OPD, 3 DEPT, 4 DAYCARE

// ---- Detailed sale report: item lines or bills of sales, returns and refunds ----

enum class SaleReportKind { Detailed, Summarised };

struct SaleReportOptions {
    SaleReportKind kind = SaleReportKind::Detailed;
    QDate from;
    QDate to;
    QString nameLike;
    RegisterInclude include = RegisterInclude::All;
    RegisterBillType billType = RegisterBillType::All;
    QString patType; // "IPD", "OPD", "DEPT", "DAYCARE" or empty
    QString patientCode;
    bool orderByBillNo = false;
    bool inclusiveTax = false; // summarised: the tax contained in the amount
    QString taxPercent;        // as typed
};

struct SaleReportLine {
    QString billNo;
    QString tc;
    QString name;
    QDate date;
    QString patType;
    // detailed
    QString item;
    double qty = 0;
    double taxable = 0;
    // summarised
    double gross = 0;
    double discount = 0;
    double tax = 0;
    double net = 0;
};

struct SaleReportResult {
    SaleReportOptions options; // as shown; the print uses them
    QVector<SaleReportLine> lines;
    double taxableTotal = 0; // detailed only
    double taxPercent = 0;
    double netTax() const;
};

// Sales count positive, returns and refunds negative. The taxable amount of an item line is its amount,
// which is already net of its discount.
SaleReportResult runSaleReport(const SaleReportOptions &options, Connection *conn = nullptr);

struct SaleReportWidths {
    int sBillNo = 10, sName = 15, sDate = 12, sType = 8, sGross = 15, sDiscount = 15, sTax = 15, sNet = 15;
    int billNo = 10, name = 20, date = 12, item = 20, qty = 4, amount = 15, type = 8;
};
RegisterReport saleReportPrint(const SaleReportResult &result, const SaleReportWidths &widths,
                               bool showPatType);

// ---- Tax-wise breakup: taxable amount and tax per rate, per bill or per day ----

struct TaxBreakupOptions {
    QDate from;
    QDate to;
    RegisterBillType billType = RegisterBillType::All;
    QString patType;
    bool daily = false;
};

struct TaxBreakupLine {
    QString billNo;
    QDate date;
    QString name;
    double tax = 0;
    double amount = 0;
    QVector<double> rateCells; // taxable and tax of each rate, in the order of `rates`
    QVector<bool> touched;     // a rate no item row of the line had stays empty
};

struct TaxBreakupResult {
    TaxBreakupOptions options;
    QStringList rates; // as headed ("5.00"), in the order they first occur
    QVector<TaxBreakupLine> lines;
};

// Bills of "SA", "SR" and "ST" (the last two negative) with their own item rows (bill number and code).
// Rates that read the same to two decimals share a pair of columns.
TaxBreakupResult runTaxBreakup(const TaxBreakupOptions &options, Connection *conn = nullptr);
RegisterReport taxBreakupPrint(const TaxBreakupResult &result);

// ---- Concession register: sale bills with an item-wise concession or an amount in chosen bill heads ----

struct ConcessionOptions {
    QDate from;
    QDate to;
    RegisterBillType billType = RegisterBillType::All;
    std::array<QString, 4> heads{};
};

struct ConcessionLine {
    QDate date;
    QString billNo;
    QString name;
    double billAmount = 0;
    double gross = 0;
    double concession = 0;
    double tax = 0;
    std::array<double, 4> heads{};
};

struct ConcessionResult {
    ConcessionOptions options;
    std::array<QString, 4> headNames{}; // empty for a blank head
    QVector<ConcessionLine> lines;
    ConcessionLine total() const;
};

ConcessionResult runConcessionRegister(const ConcessionOptions &options, Connection *conn = nullptr);

struct ConcessionWidths {
    int billNo = 10, name = 20, net = 8, gross = 7, concession = 7, tax = 8, head = 7;
};
RegisterReport concessionPrint(const ConcessionResult &result, const ConcessionWidths &widths);

} // namespace drav
