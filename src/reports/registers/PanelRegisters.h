#pragma once

#include "reports/registers/RegisterCore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace drav {

struct PanelRateRow;

// ---- The printed rate list of an item group for a panel ----

// Widths of the printed Code, Name, Rate and Panel Rate columns; a width of 0 leaves its column out.
struct RateListWidths {
    QString code = QStringLiteral("10");
    QString name = QStringLiteral("10");
    QString rate = QStringLiteral("10");
    QString panelRate = QStringLiteral("10");
};
// The rows with a code, their rates as numbers (blank is 0), two title lines.
RegisterReport panelRateListReport(const QList<PanelRateRow> &rows, const QString &group,
                                   const QString &panel, const RateListWidths &widths);

// ---- A register shown as a grid: captions, rows, and a hidden column marking total rows ----

struct RegisterGrid {
    QStringList captions;
    QVector<QStringList> rows;
    int kindColumn = -1; // "Y" a group total, "N" a bill total, empty a data row

    int column(const QString &caption) const { return int(captions.indexOf(caption)); }
    QString cell(int row, const QString &caption) const { return rows.at(row).value(column(caption)); }
};

// ---- Panel wise bill register ----

struct PanelRegisterChoice {
    QDate from;
    QDate to; // the whole day is in
    bool detailed = true;
    std::optional<QStringList> panels; // only these panels; none: every bill
};

// The empty grid of the layout (captions only).
RegisterGrid panelRegisterLayout(bool detailed);
// The register: bills keyed by number and transaction code, grouped by panel. Refuses a choice of selected
// panels without any with "Please Select Panel". No rows: the empty layout.
RegisterGrid panelRegister(const PanelRegisterChoice &choice);
// The printed register from the grid's data rows (total rows left out; the engine totals). `widths` by
// caption of the width boxes ("Bill No", "Date", "Patient Name", "Item", ...); empty or 0 leaves a column
// out.
RegisterReport panelRegisterReport(const RegisterGrid &grid, bool detailed,
                                   const QHash<QString, QString> &widths, const QDate &from, const QDate &to);

// ---- Summarized patient register ----

// Sales, refunds and returns per registration number (refunds and returns less), a total row last.
RegisterGrid patientRegisterLayout();
RegisterGrid patientRegister(const QDate &from, const QDate &to);
// `widths` by caption of the printed columns ("SNo", "Registration No", "Name", "Amount",
// "Amount After Discount", "Net Amount").
RegisterReport patientRegisterReport(const RegisterGrid &grid, const QHash<QString, QString> &widths);

} // namespace drav
