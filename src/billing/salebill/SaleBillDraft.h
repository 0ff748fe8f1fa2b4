#pragma once

#include "billing/grid/BillLines.h"
#include "billing/grid/BillTotals.h"
#include "billing/savedbills/BillLock.h"
#include "core/numbering/TxCode.h"
#include "stock/BillItemRow.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

// The Cash and Credit choice of a bill; None when the form offers neither.
enum class PayChoice { None, Cash, Credit };
// How a part payment was made: the option chosen in the part-payment frame.
enum class PartPayMode { None, Cash, Bank, CreditCard };

// The kind of sale the opener chose ("CASH" or "CREDIT"); None for any other text.
enum class SaleKind { None, Cash, Credit };
// A bill's part in the issues to admitted patients, stored in bill.hospsale: " " none, "S" an issue, "R" its
// return.
enum class HospitalSale { None, Issue, Return };

// The one mapping of these to and from their texts (read trimmed, in any case).
QString saleKindText(SaleKind kind);
SaleKind saleKindFrom(const QString &text);
QString hospitalSaleText(HospitalSale sale);
HospitalSale hospitalSaleFrom(const QString &text);

// A sale bill or sale return as the form holds it when OK is pressed: head values, totals, heads and one
// item row per grid row (rows without an item code included, so the checks can name them). Plain data: the
// form fills it, the checks and the save read it.
struct SaleBillDraft {
    TxCode tc = TxCode::Sale; // a sale or a sale return
    HospitalSale hospSale = HospitalSale::None;
    SaleKind typeOfSale = SaleKind::None; // as the opener set it
    bool newBill = true;
    // An edit: the bill's stamp when it was loaded (readBillStamp); the save refuses a bill changed since.
    std::optional<QDateTime> loadedStamp;
    bool creditTwin = false;
    bool fromLedger = false;
    // The window that saves it, whose words a refusal of the stored bill takes.
    BillWindow window = BillWindow::Sale;
    PayChoice payChoice = PayChoice::Cash;

    // The number the form shows or the clerk typed; after a save, the number saved under. Inside a new bill's
    // save on a server it holds the save's own provisional key while the rows are written and the number
    // drawn last, on SQLite the number drawn first (the reason stands at the numbering in writeSaleBill).
    QString billNo;
    // The clerk typed or changed the number: one taken meanwhile is then told, not replaced silently (a
    // number the form proposed just gives way to the next free one).
    bool billNoTyped = false;
    QDateTime date;
    QString partyCode;
    QString partyName;
    QString saleAccount;
    QString narration;
    // The bill a return goes against (the bill's prvbillno), as the form carries it; unset where the form
    // keeps none, so an edit leaves the stored number as it is.
    std::optional<QString> againstBillNo;

    // Patient.
    QString patientName;
    QString guardian;
    QString consultantCode;
    QString consultantName;
    QString panelCode;
    QString roomNo;
    QString patientType;
    QString regNo;          // the admitted patient's registration number
    QString outPatientCode; // the outdoor patient's code
    QString mrdNo;
    QString address1;
    QString address2;
    QString mobile;
    QString hospAddress1;
    QString hospAddress2;
    QString hospAddress3;
    QString religion;
    QString hospPatientCode; // the admitted patient's hospital patient code (credit notes)
    // The counter patient: the Patient ID box, whether it is shown, and the twin's age and sex.
    bool counterPatientShown = false;
    QString counterPatientCode;
    double age = 0;
    QString sex; // "Male", "Female" or anything else

    bool runningBill = false;
    bool creditCard = false;
    QString creditCardNo;
    QString creditCardBank;
    QDateTime creditCardDate;

    // Totals as the form worked them out.
    double itemsTotal = 0;
    double amountAfterDiscount = 0; // items total less the discount head
    double net = 0;
    double grossTotal = 0;
    double discountTotal = 0;
    double taxInclusive = 0;
    QString taxCategory;
    QString taxForm;
    double taxPercent = 0;
    double taxAmount = 0;
    QList<TotalsHead> heads;
    QHash<QString, QString> headTexts; // the values of text heads, by code in capitals
    bool roundNet = false;

    double partPayment = 0;
    PartPayMode partPayMode = PartPayMode::None;

    QList<BillItemRow> lines; // sno: the grid row of the line, when known
    // The rate the program gave each line whose rate was then typed over, by the line's sno.
    QHash<int, double> ratesTypedOver;
    // The same of the lines' Tax %: the tax the program gave each line whose tax was then typed over it.
    QHash<int, double> taxesTypedOver;
    // The item master's values the lines' cells carried there, for the save to write in its transaction.
    QList<ItemMasterWrite> masterWrites;
    // A running bill saved again at the counter: how many of the first lines came with the bill as saved;
    // the lines after them are added now.
    int keptLines = 0;

    // A loaded bill's hospital references: a bill that holds either is never saved again.
    QString hospTrid;
    QString hospCrNo;
};

// The kind of document a bill's rights name (getTransRights), as its window names it: a return 5; a sale 1 on
// credit (an indoor patient's issue unless it is a cash one), else 0.
int billRightsKind(const SaleBillDraft &bill);

// The stock direction of a bill's rows by its code: "I" for sales and purchase returns, "R" for purchases
// and sale returns; empty for any other code.
QString stockMarkOf(TxCode tc);

// A bill kept out of the admitted patient's hospital bill: Cash with "syzucashent" not yes, or Credit with
// "syzucrdtent" not yes. With neither chosen the bill is posted.
bool hospitalExempt(PayChoice choice);

// The number whose stored rows the stock and return checks leave out: an edited bill's own. A new bill has
// none stored, and the number it shows is a proposal another PC may have saved meanwhile.
QString storedBillNoOf(const SaleBillDraft &bill);

} // namespace drav
