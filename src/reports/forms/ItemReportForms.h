#pragma once

#include "reports/items/ExpiredItems.h"
#include "reports/items/ItemDetails.h"
#include "reports/items/ItemLists.h"
#include "reports/items/ItemProfit.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;
class Shell;
class NumberBox;

// What the item report windows share: a grid, the print widths F5 shows and hides, and a Print button
// that sends the rows of the last Show to the viewer.
class ItemReportWindow : public QWidget {
    Q_OBJECT
public:
    Grid *grid() const { return m_grid; }
    QWidget *widthFrame() const { return m_widthFrame; }
    // The grid last in the order Tab goes, after the parameters and buttons the window made after it, so
    // the window starts on its first parameter.
    void putGridLast();

protected:
    ItemReportWindow(const QString &name, const QString &caption, QWidget *parent);
    // Adds a width box with its label to the width frame; its name keeps its value between openings.
    NumberBox *addWidth(const char *name, const QString &label, int value);
    // The values the window's controls had when it was last closed (by any user), over the defaults; option
    // buttons and check boxes too when asked.
    void restoreValues(bool withChoices);
    void keyPressEvent(QKeyEvent *event) override;
    // Closing keeps the controls' values for the next opening.
    void closeEvent(QCloseEvent *event) override;
    QPushButton *addButton(const QString &caption, const QString &name, const std::function<void()> &work);

    Grid *m_grid = nullptr;
    QWidget *m_widthFrame = nullptr;
    QWidget *m_params = nullptr;  // the parameter row
    QWidget *m_buttons = nullptr; // the buttons, enabled apart from the parameters
};

// "Expired Items Report": the expiry range, the minimum rate, vendor- or group-wise; Show fills the grid
// with the batches, their totals and colours and locks the parameters until Reset.
class ExpiredItemsForm : public ItemReportWindow {
    Q_OBJECT
public:
    explicit ExpiredItemsForm(QWidget *parent = nullptr);
    void showRows();
    void reset();
    void print();
    const ExpiredItemsRun &run() const { return m_run; }

private:
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    NumberBox *m_minRate = nullptr;
    QRadioButton *m_vendorWise = nullptr;
    QRadioButton *m_groupWise = nullptr;
    QPushButton *m_show = nullptr;
    std::array<NumberBox *, 12> m_widths{};
    ExpiredItemsRun m_run;
};

// "Item Details": the party (patient registration number by default), its code and the shape; Show lists
// its bills; Enter or a double-click on a bill number previews that bill.
class ItemDetailsForm : public ItemReportWindow {
    Q_OBJECT
public:
    explicit ItemDetailsForm(QWidget *parent = nullptr);
    void showRows();
    void clearAll();
    void previewCurrent();
    void print();
    const ItemDetailsRun &run() const { return m_run; }

private:
    ItemDetailsParty party() const;
    ItemDetailsShape shape() const;
    std::array<QRadioButton *, 5> m_parties{};
    std::array<QRadioButton *, 3> m_shapes{};
    QLineEdit *m_code = nullptr;
    QLabel *m_name = nullptr;
    std::array<NumberBox *, 13> m_widths{};
    ItemDetailsRun m_run;
    std::vector<int> m_rowOf; // grid row -> run row
};

// "Item Wise Profit Report": the period (dates, or dates with times), item-wise or bill-wise, the item and
// bill ranges; Show fills the grid with the rows, marks and the total line.
class ProfitReportForm : public ItemReportWindow {
    Q_OBJECT
public:
    explicit ProfitReportForm(QWidget *parent = nullptr);
    void showRows();
    void resetParameters();
    void print();
    // "&Range" shows the parameters when hidden and hides them when shown; "&Cancel" hides them.
    void toggleRange();
    QWidget *parameters() const { return m_params; }
    const ProfitRun &run() const { return m_run; }

private:
    ProfitOptions options() const;
    // "All Items" ticked, the item range emptied and locked.
    void chooseAllItems();
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QCheckBox *m_timeRequired = nullptr;
    QDateTimeEdit *m_fromTime = nullptr;
    QDateTimeEdit *m_toTime = nullptr;
    QRadioButton *m_itemWise = nullptr;
    QRadioButton *m_billWise = nullptr;
    QCheckBox *m_allItems = nullptr;
    QLineEdit *m_fromItem = nullptr;
    QLineEdit *m_toItem = nullptr;
    QCheckBox *m_allBills = nullptr;
    QLineEdit *m_fromBill = nullptr;
    QLineEdit *m_toBill = nullptr;
    QLabel *m_periodHeading = nullptr;
    QLabel *m_rangeHeading = nullptr;
    std::array<NumberBox *, 10> m_widths{};
    ProfitRun m_run;
};

// "Set Profit Margin": all items or the items of chosen groups get one margin in one transaction.
class ProfitMarginForm : public ItemReportWindow {
    Q_OBJECT
public:
    explicit ProfitMarginForm(QWidget *parent = nullptr);
    void chooseGroups();
    bool apply();

private:
    void loadItems();
    QRadioButton *m_all = nullptr;
    QRadioButton *m_selected = nullptr;
    QPushButton *m_chooseGroups = nullptr;
    NumberBox *m_percent = nullptr;
    QStringList m_groups;
};

// "Vendor Telephone Directory": the suppliers two to a line; the search box marks the names or numbers
// that begin with what is typed.
class VendorPhoneForm : public ItemReportWindow {
    Q_OBJECT
public:
    explicit VendorPhoneForm(QWidget *parent = nullptr);
    QLineEdit *searchBox() const { return m_search; }
    void mark(const QString &text);
    void print();

private:
    void fill();
    QRadioButton *m_byName = nullptr;
    QRadioButton *m_byPhone = nullptr;
    QLineEdit *m_search = nullptr;
    NumberBox *m_nameWidth = nullptr;
    NumberBox *m_phoneWidth = nullptr;
    std::vector<VendorPair> m_pairs;
};

// "Item Master Report": the group and salt filters and one of seven orders; Show lists the items and locks
// the filters until Cancel; Print sends the listed items.
class ItemMasterReportForm : public ItemReportWindow {
    Q_OBJECT
public:
    explicit ItemMasterReportForm(QWidget *parent = nullptr);
    void showRows();
    void cancel();
    void print();

private:
    QRadioButton *m_allGroups = nullptr;
    QLineEdit *m_group = nullptr;
    QRadioButton *m_allSalts = nullptr;
    QLineEdit *m_salt = nullptr;
    QComboBox *m_order = nullptr;
    std::array<NumberBox *, 16> m_widths{};
    ItemMasterRun m_run;
};

// "Group-wise item list ": all or chosen groups, an item range, a party category and one of four orders;
// Print reads the items and sends the list.
class GroupItemListForm : public ItemReportWindow {
    Q_OBJECT
public:
    explicit GroupItemListForm(QWidget *parent = nullptr);
    void chooseGroups();
    GroupListOptions options() const;
    void print();

private:
    QRadioButton *m_allGroups = nullptr;
    QPushButton *m_chooseGroups = nullptr;
    QLineEdit *m_fromItem = nullptr;
    QLineEdit *m_toItem = nullptr;
    QLineEdit *m_category = nullptr;
    std::array<QRadioButton *, 4> m_orders{};
    std::array<NumberBox *, 7> m_widths{};
    QLineEdit *m_rateCaption = nullptr;
    QLineEdit *m_printPurchase = nullptr;
    QLineEdit *m_printPacking = nullptr;
    QLineEdit *m_packingCaption = nullptr;
    std::optional<QStringList> m_groups;
};

// Binds the item report windows to their menu commands.
void registerItemReportCommands(Shell &window);

} // namespace drav
