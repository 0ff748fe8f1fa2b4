#pragma once

#include "billing/grid/BillLines.h"
#include "support/DbTest.h"

#include <QStringList>

namespace drav::test {

// The pharmacy's database (the parameter's kind) and a second database of the same kind standing for the
// hospital product's, named by VEZERE.txt and connected; the hospital's tables as the link knows them.
class HospitalTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Connection &hosp();
    void hospExec(const QString &sql, const QVariantList &params = {});
    double hospScalar(const QString &sql, const QVariantList &params = {});
    QString hospText(const QString &sql, const QVariantList &params = {});
    void setTun(const QString &code, const QString &value);
    // A saved pharmacy bill (BILL row) to link.
    void addBill(const QString &billNo, const QString &tc);
    // A registration of the hospital: type, discharge flag and lock.
    void addRegistration(const QString &patNo, const QString &typ,
                         const QString &discharge = QStringLiteral("N"), const QString &locked = {},
                         const QString &pcode = {});
    // Zu refuses a new row of the table only when its transaction commits, after ours has; until the
    // refusal is taken back.
    void refuseCommitsOf(const QString &table);
    void acceptCommitsOf(const QString &table);
    // Zu out of reach from here on: its connection closed and its connection file gone (`fileLine` empty)
    // or naming a database that does not open. The connection form asked for a missing file is counted
    // (`fileFormsAsked`) and closed without writing. reachHospitalAgain() puts the file back and connects.
    void loseHospital(const QString &fileLine = {});
    void reachHospitalAgain();
    int fileFormsAsked = 0;

private:
    void writeHospFile(const QString &line);
    QString m_hospPg;
    QString m_hospLine;
};

// Bill lines over a plain table of cells: keys name the columns, rows are numbered from 1.
class TableLines : public BillLines {
public:
    TableLines(QStringList keys, QList<QStringList> rows) : m_keys(std::move(keys)), m_rows(std::move(rows))
    {
    }
    TxCode tc() const override { return TxCode::Sale; }
    QString billNo() const override { return {}; }
    QDate billDate() const override { return {}; }
    QString partyCode() const override { return {}; }
    bool hasColumn(const QString &key) const override { return index(key) >= 0; }
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return 1; }
    QString text(int row, const QString &key) const override
    {
        const int i = index(key);
        return i < 0 ? QString() : m_rows.at(row - 1).value(i);
    }
    void setText(int row, const QString &key, const QString &value) override
    {
        m_rows[row - 1][index(key)] = value;
    }
    int insertRowAfter(int) override { return 0; }
    void removeRow(int) override {}
    void recalcRow(int) override {}

private:
    int index(const QString &key) const
    {
        for (int i = 0; i < m_keys.size(); ++i)
            if (m_keys.at(i).compare(key, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    QStringList m_keys;
    QList<QStringList> m_rows;
};

} // namespace drav::test
