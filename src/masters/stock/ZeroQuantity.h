#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemModel;

namespace drav {

// A line's zero quantity is confirmed by Yes to this question, No the default: at the quantity cell, and on
// OK or Save over a line whose quantity was never typed.
inline const QString kZeroQtyKey = QStringLiteral("zero quantity");
inline const QString kZeroQtyAsk = QStringLiteral("Are you sure you want to enter Zero quantity");

// The Yes a clerk gave a line's zero quantity, kept per line of a grid's model for the item the line held
// then. It follows the model: inserted and removed lines move it with their line, a new document (the model
// reset) forgets every one, and a line whose item changes or whose quantity becomes other than 0 forgets its
// own. Lines count from 1 at the model's first row, as the document grids number them.
class ZeroQtyYes : public QObject {
public:
    ZeroQtyYes(QAbstractItemModel &model, int itemCol, int qtyCol, QObject *parent = nullptr);

    void confirm(int line);
    void forget(int line);
    // The line holds an item and a blank or 0 quantity the clerk said Yes to for that item.
    bool confirmed(int line) const;
    // The line holds an item and a blank or 0 quantity.
    bool isZeroLine(int line) const;
    // The first zero line from 1 to `lines` with no Yes, skipping those `skip` names (a line marked
    // removed); nullopt when there is none.
    std::optional<int> firstUnconfirmed(int lines, const std::function<bool(int line)> &skip = {}) const;

private:
    QString item(int line) const;
    QString qty(int line) const;
    void cellsChanged(int first, int last, int firstCol, int lastCol);

    QAbstractItemModel &m_model;
    int m_itemCol;
    int m_qtyCol;
    QHash<int, QString> m_yes; // model row -> the item, upper case, the Yes was given for
};

// A quantity as typed: blank, or a number that is 0.
bool isZeroQtyText(const QString &qty);

} // namespace drav
