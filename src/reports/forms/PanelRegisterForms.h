#pragma once

#include "reports/registers/PanelRegisters.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// Shows a register grid: captions, the rows and one empty row; total rows green ("Y") or yellow ("N").
void showRegisterGrid(Grid *grid, const RegisterGrid &data);

// The panel wise bill register: a period, all bills or those of chosen panels, detailed or summarized; the
// print frame prints what the grid shows.
class PanelRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit PanelRegisterForm(QWidget *parent = nullptr);

    void PrintReport(QList<int> &options) override;
    void choosePanels();
    void showRegister();
    void reset();

    Grid *grid() const { return m_grid; }
    const RegisterGrid &data() const { return m_data; }
    const QStringList &selectedPanels() const { return m_panels; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void enableSelection(bool enabled);

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_detailed = nullptr;
    QRadioButton *m_summarized = nullptr;
    QPushButton *m_panelButton = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_reset = nullptr;
    QGroupBox *m_panelFrame = nullptr;
    QGroupBox *m_layoutFrame = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes; // by caption
    Grid *m_grid = nullptr;
    VunPrintFrame *m_print = nullptr;
    QStringList m_panels;
    RegisterGrid m_data;
};

// The summarized patient register: a period; one row per registration number and a total row.
class PatientRegisterForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit PatientRegisterForm(QWidget *parent = nullptr);

    void PrintReport(QList<int> &options) override;
    void showRegister();
    void cancel();

    Grid *grid() const { return m_grid; }
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void enableSelection(bool enabled);

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_cancel = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    Grid *m_grid = nullptr;
    VunPrintFrame *m_print = nullptr;
    RegisterGrid m_data;
};

} // namespace drav
