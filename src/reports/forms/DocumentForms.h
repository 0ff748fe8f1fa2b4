#pragma once

#include "reports/documents/DocumentOutput.h"
#include "ui/keyboard/TypedChanges.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace drav {

class NumberBox;

// "frmreceiptsetting": the print settings of one document layout ("PP" vouchers, "RP" receipts, "MP"
// balance payments, "CN"/"DN" notes, "SR"): print type, hide box, top margin, page length, six head and six
// foot lines. "&Save" writes the layout and closes; "E&xit" closes, asking first when something was typed.
class ReceiptSettingForm : public QDialog, public TypedChanges {
    Q_OBJECT
public:
    ReceiptSettingForm(const QString &code, const QString &tabCaption, const QString &formCaption,
                       QWidget *parent = nullptr);

    QComboBox *printTypeBox() const { return m_type; }
    QCheckBox *hideBox() const { return m_hide; }
    NumberBox *topBox() const { return m_top; }
    NumberBox *pageLengthBox() const { return m_pageLen; }
    QLineEdit *headBox(int i) const { return m_head.at(size_t(i)); }
    QLineEdit *footBox(int i) const { return m_foot.at(size_t(i)); }
    QPushButton *saveButton() const { return m_save; }

    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

private:
    PrintLayout typed() const;
    QString m_code;
    PrintLayout m_loaded;
    QComboBox *m_type = nullptr;
    QCheckBox *m_hide = nullptr;
    NumberBox *m_top = nullptr;
    NumberBox *m_pageLen = nullptr;
    std::array<QLineEdit *, 6> m_head{};
    std::array<QLineEdit *, 6> m_foot{};
    QPushButton *m_save = nullptr;
};

// "Receipt" (frmreceipt): prints or previews a saved payment's receipt, as many copies as asked (0 or none
// is one copy, 2.5 two; a text that is no number from 0 to kMostCopies (PageBounds.h) is refused in words),
// stopping at the copy whose printer question is cancelled. The receipt number is checked against the
// payments through the pick list.
class ReceiptPrintForm : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptPrintForm(QWidget *parent = nullptr);

    QLineEdit *receiptBox() const { return m_receipt; }
    NumberBox *copiesBox() const { return m_copies; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *previewButton() const { return m_preview; }

    void printCopies(bool preview);

signals:
    // "&Settings": the receipt page settings, opened beside this form.
    void settingsRequested();

private:
    QLineEdit *m_receipt = nullptr;
    NumberBox *m_copies = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_preview = nullptr;
};

// A cheque for a saved bank payment: refused without a debit line; without the bank's layout the user may
// go to the layout instead; otherwise the options dialog chooses the marks, and only its Print button
// prints. Changing the layout needs the settings right.
void printChequeDocument(const QString &bankCode, const QString &vcode);
// Who opens the cheque layout of a bank (the cheque setting form).
void setChequeSettingOpener(std::function<void(const QString &bankCode)> opener);

// Registers the settings form and cheque printing for the voucher forms' calls.
void installDocumentForms();
// The menu command of the receipt window.
void registerDocumentCommands(class Shell &window);

} // namespace drav
