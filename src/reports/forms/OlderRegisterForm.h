#pragma once

#include "reports/registers/OlderRegisters.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>
#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace drav {

class DateBox;
class Grid;

// How a register kind's window is laid out.
enum class OlderRegisterRange { Party, DateOrBill };  // a party range, or dates or bill numbers
enum class OlderRegisterLines { PrintedOnly, Shown }; // lines shown on Show, ordered by "Type of Report"
struct OlderRegisterLayout {
    QString formName;
    OlderRegisterRange range = OlderRegisterRange::Party;
    OlderRegisterLines lines = OlderRegisterLines::PrintedOnly;
    // The object names of "Show Sale Amount[Y/N]" and "Show Invoice Amount[Y/N]".
    QString saleBoxName = QStringLiteral("samount");
    QString invoiceBoxName = QStringLiteral("siamount");
    QString keyHint;
};
OlderRegisterLayout planOlderRegisterLayout(OlderRegisterKind kind);

// The older sale registers' window: dates (or bill numbers), code ranges, the sales account, the amount
// columns (F6) and the print widths (F5). The sale line register shows its lines with their sale and net
// totals on Show; the others read their lines when they print.
class OlderRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    using DocumentOpener = std::function<bool(const QString &tc, const QString &billNo)>;

    explicit OlderRegisterForm(OlderRegisterKind kind, QWidget *parent = nullptr);

    void showLines();
    void openCurrentRow();
    void PrintReport(QList<int> &options) override;
    void setDocumentOpener(DocumentOpener opener) { m_opener = std::move(opener); }

    OlderRegisterOptions options() const;
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    Grid *grid() const { return m_grid; }
    QLineEdit *saleTotal() const { return m_saleTotal; }
    QLineEdit *netTotal() const { return m_netTotal; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildChoice(QVBoxLayout *top, const OlderRegisterLayout &plan);
    void buildOrders(QVBoxLayout *top);
    void buildFieldFrames(QVBoxLayout *top, const OlderRegisterLayout &plan);
    struct Commands;
    Commands buildButtons(QVBoxLayout *top, const OlderRegisterLayout &plan);
    void buildGridAndTotals(QVBoxLayout *top, const OlderRegisterLayout &plan);
    void wireRanges();
    OlderRegisterWidths widths() const;
    void followOrder();
    void lookUp(QLineEdit *box);

    OlderRegisterKind m_kind;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QRadioButton *m_byDate = nullptr;
    QRadioButton *m_byBill = nullptr;
    QLineEdit *m_fromBill = nullptr;
    QLineEdit *m_toBill = nullptr;
    QList<QRadioButton *> m_orders;
    QLineEdit *m_fromParty = nullptr;
    QLineEdit *m_toParty = nullptr;
    QLineEdit *m_fromItem = nullptr;
    QLineEdit *m_toItem = nullptr;
    QLineEdit *m_showRate = nullptr;
    QLineEdit *m_showSale = nullptr;
    QLineEdit *m_showInvoice = nullptr;
    QLineEdit *m_account = nullptr;
    QGroupBox *m_widthFrame = nullptr;
    QGroupBox *m_additional = nullptr;
    QList<QLineEdit *> m_widths;
    Grid *m_grid = nullptr;
    QLineEdit *m_saleTotal = nullptr;
    QLineEdit *m_netTotal = nullptr;
    VunPrintFrame *m_print = nullptr;
    std::optional<Recordset> m_shown;
    std::optional<OlderRegisterOptions> m_shownOptions;
    DocumentOpener m_opener;
    bool m_looking = false;
};

} // namespace drav
