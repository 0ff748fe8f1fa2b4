#pragma once

#include "core/numbering/TxCode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// Whose issued medicines are listed: an admitted patient by registration number, any other by patient code.
// The rows of the bill being entered (its number and code) are left out of the balance.
struct IssuedMedicinesKey {
    bool admitted = false;
    QString patNo;
    QString patientCode;
    QString billNo;
    TxCode tc = TxCode::Sale;
};

// One item and batch the patient received: the quantity still held (issues less returns, over every
// transaction code), and the highest rate, expiry, discount and tax of the patient's sales of that batch,
// each on its own. `sold` is false when no sale bill of the patient has the batch (rate and the rest 0, no
// expiry).
struct IssuedMedicine {
    QString icode;
    QString name;
    QString batch;
    double balance = 0;
    bool sold = false;
    std::optional<QDate> expiry;
    double rate = 0;
    double discp = 0;
    double taxp = 0;
    double rpack = 0; // MRP/pack
    double packing = 0;
};

// The patient's issued medicines, grouped by item and batch, in the order the database groups them. A blank
// key in its mode finds the sale figures of every patient, as the list always has.
QList<IssuedMedicine> issuedMedicines(const IssuedMedicinesKey &key, Connection *conn = nullptr);

} // namespace drav
