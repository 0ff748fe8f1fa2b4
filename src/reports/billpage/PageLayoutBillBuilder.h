#pragma once

#include "reports/ledger/LedgerBillDetails.h"
#include "reports/viewers/PageReport.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace drav {

class Connection;

// The two page layouts of a bill: the full page ("W") and the A5 sheet ("A").
enum class BillPageKind { W, A5 };

// The layout code (the `pageset` and `billpos` code) of a transaction code; one map for the copy notes, the
// page settings and the columns. Empty for a code without a page layout.
QString billLayoutCode(const QString &tc, BillPageKind kind);

// The values of one `pageset` row as the page-layout bill reads them; inches are already twips.
struct BillLayout {
    bool hasRow = false;
    int printBillComment = 0;
    bool amountsBeforeDiscount = false;
    bool receivedWithThanks = false;
    double topMargin = 0;
    double leftMargin = 0;
    QString invoiceAs;
    int showInvoice = 0;
    int partyAddress = 0;
    int showTotal = 0;
    QString head; // stored rich text
    QString foot;
    QString reportFoot;
    int headHeight = 0;
    int footHeight = 0;
    int reportFootHeight = 0;
    int qtyDecimals = 0;
    int narration = 0;
    int billposLengths = 0;
    int verticalLines = 0;
    int shading = 0;
    QString reportType; // "S" or "G"; empty without a row
    bool qtyTotal = false;
    int bottomMargin = 0;
    int wrap = 0;
    QString codeAs, descAs, rateAs, qtyAs, groupAs, batchAs, companyAs, manufDateAs, taxAs, expiryAs, unitAs,
        permitAs;
    double groupWithDesc = 0;
    double logoLeft = 0, logoTop = 0, logoHeight = 0, logoWidth = 0;
    QString logoFile;
    int hidePageNo = 0;
    int transportDetails = 0;
    int transportPlace = 0;
    bool currencyName = false;
    double groupFormat = 0;
    double rateFormat = 0;
    QHash<QString, double> switches; // pgroup, psno, picode, ... by lower-case field name
    QStringList notes;               // note1 to note5, trimmed
};

// Reads the layout row of the code (values stay empty without one).
BillLayout readBillLayout(const QString &layoutCode, Connection *conn = nullptr);
// The non-blank copy notes in order (a note given twice is listed twice).
QStringList billCopyNotes(const BillLayout &layout);

// One printable column of the item table.
struct BillColumn {
    QString code; // as `billpos` names it
    int kind = 0;
    bool visible = false;
    int length = 0; // twips
    int left = 0;   // the caption's recorded left
    int captionLeft = 0;
    int ruleX = 0; // where the rule right of the column stands; 0 without rules
};

// What one build gives: the report ready to lay out, or the message why nothing is printed; warnings are
// shown but do not stop the print.
struct BillPageBuild {
    std::shared_ptr<PageReport> report;
    QString message;
    QStringList warnings;
    QStringList notes;
    bool ok() const { return report != nullptr; }
};

// Builds one bill as a page report of placed objects: page settings from `pageset`, the header block, the
// column captions in `billpos` order, the detail row over the bill's items, the totals, the bill heads with
// the amount in words, and the footer. Everything it works with is kept in the builder, per build.
class PageLayoutBillBuilder {
public:
    // conn: the connection to read through; none: the shared one.
    explicit PageLayoutBillBuilder(BillPageKind kind, Connection *conn = nullptr);

    BillPageBuild build(const QString &billNo, const QString &tc);

    // The column set of the last build, by `billpos` code.
    const QHash<QString, BillColumn> &columns() const { return m_columns; }
    int rightEdge() const { return m_rightEdge; }
    int amountLeft() const { return m_amountLeft; }

    // The column widths of a layout for an item code length, before any caption is placed.
    // rawDescription: the description width before the floor of 600 twips.
    static QHash<QString, BillColumn> columnSet(const BillLayout &layout, BillPageKind kind,
                                                int itemCodeLength,
                                                const QHash<QString, double> &billposLengths,
                                                int *rawDescription = nullptr);
    // Widths the layout's `billpos` rows give ("ln" in twips, the row of the lowest pos per code).
    static QHash<QString, double> billposLengths(const QString &layoutCode, Connection *conn = nullptr);

    // The item rows of a bill as the detail fields read them, formatted here.
    struct ItemData {
        QStringList columns;
        QList<QVariantList> rows;
    };
    static ItemData itemRows(const QString &billNo, const QString &tc, const QString &reportType,
                             int qtyDecimals, Connection *conn = nullptr);

private:
    // One row of the closing block below the total: its caption and its figure.
    struct ClosingRow {
        QString caption;
        QString amount;
        bool head = false; // a bill head (else the amount before tax)
    };

    void readBill();
    QVariant billValue(const QString &name) const { return m_bill.value(name.toLower()); }
    void headerBlock();
    // Each column's place and the frame's right edge.
    void layColumns(const QList<QString> &codes);
    void captions(const QList<QString> &codes);
    void frame();
    void detail(const QList<QString> &codes);
    void totals();
    void heads();
    void footer();
    // The caption of a column and the field its detail row prints, placed at 0 with the column's width.
    QString captionText(const QString &code) const;
    int captionWidth(const QString &code) const;
    ReportObject detailObject(const QString &code) const;
    int detailWidth(const QString &code) const;
    // Widens each column to its caption and the widest text it prints (the amounts of the closing block
    // too), taking the room from the description.
    void fitColumns(const QList<QString> &codes);
    // Where the columns run past the room between the margins, narrows the description, down to its least,
    // then each column down to what it prints.
    void fitToWidth(const QList<QString> &codes);
    QList<ClosingRow> closingRows() const;
    // Where the captions of the closing block end: before the first figure of the row.
    int closingCaptionRight(bool withQtyTotal) const;
    int closingCaptionLeft(const QString &caption, bool bold, int right) const;
    ReportObject &text(ReportArea area, int section, int left, int top, int width, int height,
                       const QString &caption, bool bold, int align, bool canGrow = false,
                       int forcedSize = -1);
    ReportObject &field(ReportArea area, int section, int left, int top, int width, int height,
                        const QString &name, bool bold, int align, bool canGrow, bool rich, int decimals);
    QString amountText(double value, bool currency) const;
    // The width a text needs in the bill's font at the kind's size, with a little room for the printer.
    int neededWidth(const QString &text, bool bold, int points = 0) const;
    int points() const { return m_a5 ? 8 : 10; }

    BillPageKind m_kind;
    Connection *m_conn = nullptr;
    bool m_a5 = false;
    QString m_billNo;
    QString m_tc;
    QString m_layoutCode;
    BillLayout m_layout;
    std::shared_ptr<PageReport> m_report;
    QHash<QString, BillColumn> m_columns;
    QStringList m_warnings;
    QVariantMap m_bill;
    // Values of the bill and its party.
    QString m_party, m_againstBill, m_room, m_mobile, m_patAddr1, m_patAddr2, m_consultant, m_patType,
        m_permit, m_billDesc, m_billComment, m_taxHeading, m_panel, m_patientCode, m_head;
    QString m_clientAddr[3];
    QString m_clientCst, m_clientTin;
    QDateTime m_date;
    bool m_dateWithTime = false;
    int m_totalCaptionLeft = 0;
    int m_captionWidth = 0;
    int m_cursorTop = 0;
    int m_t0 = 0;
    int m_columnTop = 0;
    int m_rightEdge = 0;
    int m_width = 0;                     // the room between the margins
    int m_columnsEnd = 0;                // where the last column's caption and its gap end
    QHash<QString, int> m_printedWidths; // each column's width for its caption and what it prints
    int m_amountLeft = 0;
    double m_billAmount = 0;
    QList<BillPrintHead> m_heads;
    bool m_lineBelowTotal = false;
    int m_footerLineTop = 0;
    int m_pageNoLeft = 0; // where the header block left room for the page number
    int m_pageNoTop = 0;
    int m_dateRowEnd = 0; // where the date ends when it stands in the row below the invoice number
};

// The page-layout bills whose description a layout squeezes below 600 twips, for the layout set-up to
// warn about: values are the layout's fields by name (any case), columns its `billpos` codes and widths
// (inches) in order. Codes no page-layout bill uses give none.
struct NarrowDescription {
    BillPageKind kind = BillPageKind::W;
    int width = 0; // twips the columns leave; the bill prints 600
};
QList<NarrowDescription> narrowDescriptions(const QString &layoutCode, const QVariantMap &values,
                                            const QList<QPair<QString, double>> &columns,
                                            Connection *conn = nullptr);

} // namespace drav
