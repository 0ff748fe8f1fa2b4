// Makes the hospital product's database for the screen runs as the tests' fixtures make it (the tables the
// link knows and Zu's counters), with one admission to bill: IP0001 of Meena Rao (PC1), admitted two days
// ago under consultant C1 (Dr Mehta), panel PN1, in room R14. The pharmacy's own masters are left as they
// are: a new shop's Consultant Master does not know C1. The database is the one a VEZERE.txt line names: an
// SQLite file (made here) or a PostgreSQL database that exists already.
// Usage: make_hospital "CONNECTION TEXT||KIND"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/schema/Schema.h"
#include "support/HospitalStandIn.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

using namespace drav;

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_hospital \"CONNECTION TEXT||KIND\"\n");
        return 2;
    }
    const ConnectionSpec spec = connectionFromFileLine(QString::fromLocal8Bit(argv[1]),
                                                       QDir::current().filePath(QStringLiteral("x")));
    std::unique_ptr<Connection> hosp = Connection::open(spec);
    registerSchema();
    test::makeHospitalStandIn(*hosp);
    const QDateTime admitted(QDate::currentDate().addDays(-2), QTime(8, 0));
    hosp->execute(
        QStringLiteral("INSERT INTO bills (patno, typ, discharge, pcode, consinch, panel, admission) "
                       "VALUES ('IP0001', 'I', 'N', 'PC1', 'C1', 'PN1', ?)"),
        {admitted});
    hosp->execute(QStringLiteral("INSERT INTO patient (code, name, addr1, addr2) VALUES ('PC1', 'Meena Rao', "
                                 "'4 Hill Street', 'Pune')"));
    hosp->execute(QStringLiteral("INSERT INTO consmast (code, name) VALUES ('C1', 'Dr Mehta')"));
    hosp->execute(QStringLiteral("INSERT INTO panel (code, name) VALUES ('PN1', 'City Insurance')"));
    // The room is the service line of the admission's bill whose item is its own power.
    hosp->execute(
        QStringLiteral("INSERT INTO billtr (patno, icode, power, fromdate, adate) VALUES ('IP0001', "
                       "'R14', 'R14', ?, 'N')"),
        {admitted});
    std::printf("hospital database made: %s\n", qPrintable(spec.text));
    return 0;
}
