#pragma once

#include "billing/forms/BillHeadBoxes.h"
#include "billing/grid/BillGridEngine.h"
#include "ui/keyboard/SaveRefusal.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;

namespace drav {

class CellEditor;
class DateBox;
class Grid;
class LastSalePanel;
class Shell;
class NumberBox;
class ZeroQtyYes;
enum class RefusedBox;

// The counter sale ("Running Sale Entry ...."): the counter keeps a cash sale bill open through the day and
// adds lines to it whenever a customer comes back. The number box chooses an open running bill; its saved
// lines load yellow and stay as they are, new lines are keyed through the sale's cell checks, and Ok saves
// the whole bill again with its voucher. "Mark Complete Bill" closes it. The form stays on the bill.
class RunningBillForm : public QWidget, public TypedChanges, public SaveRefusal {
    Q_OBJECT
public:
    // `screen`: the screen the columns are chosen for, in pixels; empty: the screen's available size.
    explicit RunningBillForm(QSize screen = {}, QWidget *parent = nullptr);
    ~RunningBillForm() override;

    // Leaving the number box: the number is checked against the open running bills (the list comes up
    // for any other) and the bill loaded; no number clears the header.
    void chooseBill();
    // Loads the bill whose number the box holds; new lines kept from an earlier load follow its lines.
    void loadBill();
    // "ADD": a new line with the cursor on its item, or the next item waiting from a multiple choice.
    void addLine();
    // Ok, by its save command: the checks, then the save. True when saved.
    bool saveBill();

    bool hasTypedChanges() const override;
    bool saveTypedChanges() override { return saveBill(); }
    // No bill chosen, a right not held or a locked bill is refused before the checks: the keyboard goes to
    // the number box, or to Exit where nothing on the form can change it.
    QString ownRefusal() const override;
    SaveRefused judgedRefusal() const override;
    void reachWhatMustChange() override;
    void reachPastJudgedRefusal(SaveRefusedBy by) override;

    // For tests and the commands.
    BillGridEngine &engine() { return *m_engine; }
    Grid *grid() const { return m_grid; }
    CellEditor *cellEditor() const { return m_cellEditor; }
    QLineEdit *billNoBox() const { return m_billNo; }
    QCheckBox *completeBox() const { return m_complete; }
    QPushButton *okButton() const { return m_ok; }
    QLabel *netLabel() const { return m_netAmount; }
    QLabel *partyNameLabel() const { return m_partyNameLabel; }
    QWidget *headValueBox(const QString &code) const;
    // Whether a grid line came with the saved bill (and so stays as it is).
    bool isSavedLine(int row) const;
    // The item's last sale, shown after an item is taken until the next key.
    Grid *lastSaleGrid() const;
    bool isLastSaleShown() const;

private:
    // The save of Ok, once its command's road and judge let it through.
    bool saveShownBill();
    QWidget *refusedBoxOf(RefusedBox box) const;
    void build();
    void fitGridToScreen();
    QGridLayout *buildHeader();
    void buildHeads(QWidget *panel);
    void setUpCellEditor();
    void syncLineHeader(int row);
    void refreshLine(int row);
    void showTotals();
    QString lineTaxRate() const;
    void clearHeader();
    // No bill on the form: an empty header, no lines, zero totals.
    void showNoBill();
    void headBoxLeft(const QString &code, bool percentBox);
    void paintRow(int row, const QColor &colour);
    void showLastSale(int row);
    // A line keyed here and not yet saved: its cell texts by column, and the rate (the tax) the program gave
    // it when its price (its tax) was moved since.
    struct NewLine {
        QStringList cells;
        std::optional<double> givenRate;
        std::optional<double> givenTax;
    };
    QList<NewLine> newLines() const;

    QSize m_screen;
    LastSalePanel *m_lastSale = nullptr;
    std::unique_ptr<BillGridEngine> m_engine;
    bool m_monthYearExpiry = true;
    QString m_loadedNo;    // the bill on the form, empty when none
    QDateTime m_loadStamp; // when that bill's row had changed last as it was loaded
    QString m_trid, m_crNo;
    QString m_regNo;
    QString m_partyName;

    QLineEdit *m_billNo = nullptr;
    DateBox *m_date = nullptr;
    QLineEdit *m_ledgerCode = nullptr;
    QLabel *m_partyNameLabel = nullptr;
    QLineEdit *m_saleAccount = nullptr;
    QLineEdit *m_patNo = nullptr;
    QLabel *m_panel = nullptr;
    QLineEdit *m_taxCategory = nullptr;
    QLineEdit *m_taxForm = nullptr;
    QLabel *m_afterDiscount = nullptr;
    QLabel *m_taxPercent = nullptr;
    QLabel *m_taxAmount = nullptr;
    QLabel *m_netAmount = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_exit = nullptr;
    Grid *m_grid = nullptr;
    CellEditor *m_cellEditor = nullptr;
    ZeroQtyYes *m_zeroYes = nullptr; // lives with the cell editor
    QPushButton *m_add = nullptr;
    QCheckBox *m_complete = nullptr;
    QLabel *m_totalQty = nullptr;
    QLabel *m_subTotal = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_billDiscount = nullptr;
    QLabel *m_total = nullptr;
    BillHeadBoxMap m_headBoxes;
};

// Binds "Counter Sale" of the main window: each use opens a new counter sale form.
void registerRunningBillCommand(Shell &window);
// Opens a new counter sale form in the main window (also the "Running Payment" of other forms).
void openRunningBillForm();

} // namespace drav
