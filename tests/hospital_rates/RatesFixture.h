#pragma once

#include "HospitalFixture.h"
#include "hospital/rates/ServiceRateEngine.h"

#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace drav::test {

// The hospital database with its rate tables, and small writers of their rows.
class RatesTest : public HospitalTest {
protected:
    void SetUp() override;

    using Cols = std::initializer_list<std::pair<const char *, QVariant>>;
    // Inserts one row into a table of the hospital database.
    void row(const char *table, Cols cols);
    // A service of the master: code, rate, department, type.
    void service(const QString &code, double rate, const QString &dept = QStringLiteral("GEN"), int type = 1,
                 const QString &name = {});
    // An outdoor request for the service at the fixed moment.
    RateRequest request(const QString &servCode, const QString &patNo = {}) const;
    RateResult rate(const RateRequest &r) { return getServRate(hosp(), r); }

    static QDateTime at(int day, int hour = 10, int minute = 0)
    {
        return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
    }
};

// An indoor bill's rooms, packages and lines as plain lists.
struct IpdRows : IpdRateContext {
    QList<RoomStay> rooms;
    QList<PackageStay> packs;
    QList<BilledService> lines;
    QList<RoomStay> roomStays() const override { return rooms; }
    QList<PackageStay> packageStays() const override { return packs; }
    QList<BilledService> billedServices() const override { return lines; }
};
struct OpdRows : OpdRateContext {
    QList<BilledService> lines;
    QList<BilledService> billedServices() const override { return lines; }
};

} // namespace drav::test
