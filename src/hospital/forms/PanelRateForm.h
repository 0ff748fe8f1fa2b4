#pragma once

#include "hospital/panels/PanelItemRates.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class Grid;

// A panel's own rate for every item of a group: show, type or fill -1, import another panel's rates, find
// in the grid, save, and print the group's rate list (which saves first).
class PanelRateForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    // Prints the rate list: the output kind, the rows, the group, the panel and the four widths (Code,
    // Name, Rate, Panel Rate). Set where the report area is wired in.
    using RateListPrinter =
        std::function<void(int kind, const QList<PanelRateRow> &rows, const QString &group,
                           const QString &panel, const QStringList &widths)>;
    static void setRateListPrinter(RateListPrinter printer);

    explicit PanelRateForm(QWidget *parent = nullptr);

    void PrintReport(QList<int> &options) override;
    void show_();
    void reload();
    // False when the save was refused or failed; Save then stays enabled.
    bool saveData(bool message);
    void importRates();
    void fillMinusOne(bool unmodifiedOnly);
    void findNext();

    QList<PanelRateRow> rows() const;
    Grid *grid() const { return m_grid; }
    QLineEdit *groupBox() const { return m_group; }
    QLineEdit *panelBox() const { return m_panel; }
    QPushButton *saveButton() const { return m_save; }
    QGroupBox *searchFrame() const { return m_search; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setRows(const QList<PanelRateRow> &rows);
    void lookup(QLineEdit *box, QLabel *label, bool group);
    bool matches(int row, int col, const QString &text) const;

    QLineEdit *m_group = nullptr;
    QLabel *m_groupName = nullptr;
    QLineEdit *m_panel = nullptr;
    QLabel *m_panelName = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_reload = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_save = nullptr;
    Grid *m_grid = nullptr;
    QLineEdit *m_editor = nullptr;
    QGroupBox *m_search = nullptr;
    QLineEdit *m_searchFor = nullptr;
    QComboBox *m_searchIn = nullptr;
    QPushButton *m_findNext = nullptr;
    QGroupBox *m_widths = nullptr;
    QList<QLineEdit *> m_widthBoxes;
    QWidget *m_printBox = nullptr;
    VunPrintFrame *m_print = nullptr;
    QColor m_savedColour = Qt::white;
};

} // namespace drav
