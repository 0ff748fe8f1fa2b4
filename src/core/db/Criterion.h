#pragma once

#include "core/db/Recordset.h"

#include <functional>

namespace drav {

// A recordset criterion: clauses "field op value" joined by AND / OR (AND binds first).
// Operators: = <> < > <= >= LIKE, and IS NULL / IS NOT NULL. Values: 'text' (quotes doubled inside),
// #date#, numbers. LIKE takes % or * for any run and _ or ? for one character.
class Criterion {
public:
    struct Clause {
        QString field;
        QString op; // upper case
        QVariant value;
        bool isDate = false;
    };
    // Throws AppError for a criterion it cannot read.
    static Criterion parse(const QString &text);
    bool matches(const QVector<QVariant> &row, const QVector<FieldInfo> &fields,
                 const std::function<int(const QString &)> &fieldOf) const;

private:
    QVector<QVector<Clause>> m_anyOf; // OR of ANDs
};

} // namespace drav
