#pragma once

#include "core/db/Recordset.h"
#include "masters/master/ReportFilter.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QPoint>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace drav {

class Grid;
class NumberBox;

// frmdbformPrint, the master report designer: the master's fields (fgmain), the fields chosen for
// printing in print order with their print widths (fgmaintr, "Selected Fields for Printing"), and the
// frames that choose the order (F4), group (F5) and range (F6) fields and the additional filter. The print
// frame sends the report to the output chosen through the column report engine; "&Print" to the page
// preview. Either also shows the report's rows with the printed columns. Enter or Space on a field chooses it
// as a double click does; Esc leaves the window.
class MasterReportDesigner : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    MasterReportDesigner(const MasterDef &def, const QString &selectQuery, Connection &conn,
                         QWidget *parent = nullptr);

    Grid *fgmain = nullptr;
    Grid *fgmaintr = nullptr;
    NumberBox *zqtxtedit = nullptr;
    QPushButton *selectall = nullptr, *removeall = nullptr, *upkey = nullptr, *downkey = nullptr;
    QPushButton *orderclause = nullptr, *groupclause = nullptr, *rangeclause = nullptr,
                *cmdAdfilter = nullptr;
    QGroupBox *orderFrame = nullptr, *groupFrame = nullptr, *rangeFrame = nullptr, *filterFrame = nullptr;

    QComboBox *orderBox() const { return m_order; }
    QComboBox *groupBox() const { return m_group; }
    QComboBox *rangeBox() const { return m_range; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    Grid *preview() const { return m_preview; }

    // A double click on a field of fgmain: appended to the selection, unless it is there already.
    void selectField(int fgmainRow);
    void selectAllFields();
    void removeAllFields();
    // The selected row moves up or down one place (fgmaintr's current row).
    void moveUp();
    void moveDown();
    // A double click on a selected field's caption: the row is blanked, and removed unless it is the first.
    void unselectField(int fgmaintrRow);
    // The fgmain row of a field, or -1.
    int fieldRow(const QString &field) const;
    // The selected fields in print order, with their print widths.
    QStringList selectedFields() const;
    QList<int> printWidths() const;

    // Adds one condition: field, operator, value.
    void addCondition(const QString &field, const QString &op, const QString &value);
    MasterReportRequest request() const;
    // Builds and runs the report; its rows, also shown in the preview with the printed columns.
    Recordset runReport();
    // The print frame's outputs: the report with its headings and the chosen columns, to the output kind.
    void PrintReport(QList<int> &options) override;
    VunPrintFrame *printFrame() const { return m_printFrame; }

private:
    void buildFieldLists(QVBoxLayout *box);
    void buildClauseRow(QVBoxLayout *box);
    // A clause frame's grid and its Remove button.
    struct ClauseFrame {
        QGridLayout *grid = nullptr;
        QPushButton *remove = nullptr;
    };
    ClauseFrame buildClauseFrame(QGroupBox *f, const QString &selected, const QString &hint,
                                 QComboBox *&combo, const QString &hideName, const QString &hideTip,
                                 const QString &removeName);
    void buildClauseFrames();
    void buildFilterFrame();
    void placeClauseFrames();
    // Shows a clause frame over the lists at its place, or hides it.
    void showFrame(QGroupBox *frame, bool show);
    void buildPrintRow(QVBoxLayout *box);
    void fillFieldList();
    void wireFieldLists();
    QComboBox *fieldCombo(bool withBlank);
    void layoutSelection();
    void swapRows(int a, int b);
    bool isSelected(const QString &field) const;
    QGroupBox *frame(const QString &title, QPushButton *&toggle, const QString &caption, const QString &tip);

    MasterDef m_def;
    QString m_selquery;
    Connection &m_conn;
    QComboBox *m_order = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_range = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QComboBox *m_condField = nullptr;
    QComboBox *m_condOp = nullptr;
    QLineEdit *m_condValue = nullptr;
    QListWidget *m_conditions = nullptr;
    QList<FilterRow> m_filters;
    QHash<QGroupBox *, QPoint> m_framePlaces;
    Grid *m_preview = nullptr;
    VunPrintFrame *m_printFrame = nullptr;
};

// The print width of a field from its entry length: 20 above 20, 10 for no limit (0), at least 5.
int designerPrintWidth(int lenc);

} // namespace drav
