#pragma once

#include "core/util/Result.h"
#include "reports/printing/PageModel.h"

#include <QDate>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

namespace drav {

// The marks a cheque is printed with, chosen for this cheque alone.
struct ChequeOptions {
    bool crossed = false;
    bool acPayee = false;
    bool notHighValue = false;
};

// One element row of a bank's cheque layout (`BankSetting`), positions in twips.
struct ChequeLayoutRow {
    int code = -1; // 0 payee, 1 date, 2 figures, 3 words, 4 A/C payee, 5 and 6 crossing lines, 7 not over,
                   // 8 and 9 free texts
    QString name;
    int top = 0, left = 0, height = 0, width = 0;
    QString font;
    int size = 0;
    bool bold = false;
    int pageTop = 0, pageLeft = 0;
};

// What a cheque prints: the voucher's first debit line and the paying bank's layout in element order.
struct ChequeData {
    bool hasDebit = false;
    double amount = 0;
    QDate date;
    QString payee; // the prefix, a blank and the name
    QList<ChequeLayoutRow> layout;
};
ChequeData readCheque(const QString &bankCode, const QString &vcode);

// The ten elements a new layout starts with, under their own texts ("Name", "Date", ...), one below the
// other, margins 0.
QList<ChequeLayoutRow> defaultChequeLayout();
// A bank's layout for editing: its rows for the element codes 0 to 9, each code once; a code the bank has
// no row for comes from the default layout, so a bank without rows gets the default.
QList<ChequeLayoutRow> loadChequeLayout(const QString &bankCode);
// Replaces the bank's layout in one transaction: one row per element, every row with the margins given.
// Refused without the manager's right, for a bank code that is no bank account, and for a negative place
// or size, before anything is written.
void saveChequeLayout(const QString &bankCode, const QList<ChequeLayoutRow> &rows, int pageTop, int pageLeft);

// The amount in figures: to the paisa at any size, grouped as the settings say, trimmed.
QString chequeFigures(double amount);
// The amount a "not over" mark names: one more than the cheque, as a plain number.
QString chequeNotOver(double amount);

// One text placed on the cheque, with the font in force when it prints (empty name and size 0: the
// printer's own).
struct ChequeText {
    int code = -1;
    QString text;
    int left = 0, top = 0;
    QString font;
    int size = 0;
    bool bold = false;
    int leafRight = 0; // where the cheque leaf it prints on ends, twips from the paper's left
};
// The texts that print for the options, in layout order: the crossing lines take their place from the
// A/C payee mark and print in the font the element before them left.
QList<ChequeText> chequePlan(const ChequeData &data, const ChequeOptions &options);
// The cheque leaf a layout places its elements on, as the layout form shows it: 8 inches wide, in twips.
inline constexpr int kChequeLeafWidth = 8 * 1440;
// The smallest size the amount in words is printed at to keep it on one line, in points.
inline constexpr int kChequeWordsFloor = 7;
// The size a text prints at when its layout row gives none, in points (the page painter's own).
inline constexpr int kChequePrinterPoints = 9;
// How wide a one-line text prints in a font, in twips: the printer's fonts where it is drawn, the PDF
// writer's metrics in the logic.
using ChequeTextWidth = std::function<int(const QString &text, const QString &font, int points, bool bold)>;
// The plan with its amount in words fitted to one line between where it begins on the leaf and the right
// edge of the leaf or of the paper (`paper`, in twips, as the printer takes it; empty: the leaf's alone),
// whichever comes first: at its layout's size when it fits, else at the largest whole size down to
// kChequeWordsFloor that fits. Every other text (payee, date, figures, marks) is measured the same way at its
// size, and every text's line against the paper's length. What does not fit refuses the print in words
// naming the field, the amount and the room.
Result<QList<ChequeText>> fitChequeWords(QList<ChequeText> plan, const ChequeData &data,
                                         const ChequeTextWidth &width, const QSizeF &paper = {});

// The texts of the preview, at the elements' own places.
QList<ChequeText> chequePreview(const ChequeData &data);
// The page the printer receives.
Page chequePage(const QList<ChequeText> &texts);

} // namespace drav
