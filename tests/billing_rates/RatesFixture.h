#pragma once

#include "support/DbTest.h"

#include <QVariantList>

namespace drav::test {

// The program's schema, with helpers that write the rows the rate and tax look-ups read.
class RatesTest : public DbTest {
public:
    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }
    void group(const QString &code, const QString &parent, bool isMain = false);
    void item(const QString &code, const QString &grp, double rate, double prate = 0);
    void client(const QString &code, const QString &area, const QString &category, const QString &sgrp = {});
    void partyRate(const QString &icode, const QString &acode, double rate);
    void areaRate(const QString &area, const QString &icode, double rate);
    void areaDisc(const QString &area, const QString &igrp, double disc);
    void catRate(const QString &ccode, const QString &icode, double rate);
    void catGroup(const QString &ccode, const QString &gcode, double disc, const QString &salepurc = {});
    void policy(const QString &pcode, const QString &acode, const QString &igrp, double disc);
    void panelRate(const QString &panel, const QString &icode, double rate);
    void setTun(const QString &code, const QString &value);

protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
};

} // namespace drav::test
