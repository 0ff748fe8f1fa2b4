#pragma once

#include "reports/registers/ScheduleH1.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// "Schedule H1": every item and generic with a tick column; Save writes the ticks the user changed. Enter or
// a double click ticks a row, a click on the "H1 Schedule" heading ticks or clears them all.
class ScheduleH1Form : public QWidget {
    Q_OBJECT
public:
    explicit ScheduleH1Form(QWidget *parent = nullptr);

    bool save();
    Grid *itemGrid() const { return m_items; }
    Grid *genericGrid() const { return m_generics; }
    QPushButton *saveButton() const { return m_save; }
    bool changed() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill(Grid *grid, const QList<H1MarkRow> &rows);
    QList<H1MarkRow> read(Grid *grid, const QList<H1MarkRow> &loaded) const;
    void toggle(Grid *grid);
    void markAll(Grid *grid);

    Grid *m_items = nullptr;
    Grid *m_generics = nullptr;
    QPushButton *m_save = nullptr;
    H1Marks m_loaded;
};

// "H1 Schedule Report": the sales of Schedule H1 drugs in a range of days, by date or by item.
class H1ReportForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit H1ReportForm(QWidget *parent = nullptr);

    void showRegister();
    void resetRegister();
    void PrintReport(QList<int> &options) override;

    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QRadioButton *byItem() const { return m_byItem; }
    Grid *grid() const { return m_grid; }
    QPushButton *showButton() const { return m_show; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    H1Widths widths() const;
    void setOptionsEnabled(bool enabled);

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QRadioButton *m_byDate = nullptr;
    QRadioButton *m_byItem = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_reset = nullptr;
    Grid *m_grid = nullptr;
    QGroupBox *m_widthFrame = nullptr;
    QList<QLineEdit *> m_widths;
    VunPrintFrame *m_print = nullptr;
    // The lines and the options of the last Show; the print uses both.
    QVector<H1Line> m_lines;
    H1RegisterOptions m_shown;
    bool m_hasShown = false;
};

} // namespace drav
