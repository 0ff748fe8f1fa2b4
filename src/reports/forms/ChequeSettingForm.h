#pragma once

#include "reports/documents/ChequePrint.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drav {

class NumberBox;

// "Cheque Setting Form" (frmchqprint): one bank's cheque layout. The bank code is chosen through the bank
// pick list and loads the bank's layout (the default one for a bank without). Each element's text, place,
// size and font are typed in the grid, or its place is set by dragging its label on the "Cheque Format"
// frame; the margins place the cheque on the paper. "&Save" replaces the bank's layout and closes.
class ChequeSettingForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    explicit ChequeSettingForm(const QString &bankCode = {}, QWidget *parent = nullptr);

    QLineEdit *bankBox() const { return m_bank; }
    QTableWidget *grid() const { return m_grid; }
    QLabel *frameLabel(int code) const { return m_labels.value(code); }
    QPushButton *saveButton() const { return m_save; }
    // Loads a bank's layout onto the form (what choosing the bank does).
    void loadBank(const QString &bankCode);
    // Places an element on the cheque (what dragging its label does), in twips.
    void moveElement(int code, int left, int top);

    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The first place or size of the grid that is no whole number within the paper, with the words that
    // refuse it; blank words when all are.
    struct CellRefusal {
        int row = 0;
        int col = 0;
        QString why;
    };
    CellRefusal firstCellRefusal() const;
    QList<ChequeLayoutRow> typed() const;
    void showRows(const QList<ChequeLayoutRow> &rows);
    void placeLabels();

    QLineEdit *m_bank = nullptr;
    NumberBox *m_top = nullptr;
    NumberBox *m_left = nullptr;
    QTableWidget *m_grid = nullptr;
    QFrame *m_frame = nullptr;
    QList<QLabel *> m_labels;
    QPushButton *m_save = nullptr;
    QList<ChequeLayoutRow> m_loaded;
    int m_loadedTop = 0, m_loadedLeft = 0;
    QString m_loadedBank;
    int m_dragging = -1;
    QPoint m_dragOffset;
    bool m_filling = false;
};

} // namespace drav
