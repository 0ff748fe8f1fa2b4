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

namespace drav {

class DateBox;
class Grid;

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
