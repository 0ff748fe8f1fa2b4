#include "PostingFixture.h"

#include "core/AppState.h"

namespace drav::test {

void PostingTest::SetUp()
{
    DbTest::SetUp();
    addTable(QStringLiteral("accounts"), {"drcr,drcr char(1) not null",
                                          "billno,billno char(10) null",
                                          "acode,acode char(10) not null",
                                          "amt,amt decimal(20,3) not null",
                                          "vdate,vdate datetime null",
                                          "vcode,vcode char(10) null",
                                          "grp,grp char(10) null",
                                          "sgrp,sgrp char(10) null",
                                          "tc,tc char(2) not null",
                                          "narr,narr varchar(4000) null",
                                          "narr2,narr2 varchar(4000) null",
                                          "active,active char(1) null",
                                          "chqno,chqno char(20) null",
                                          "chqdt,chqdt datetime null",
                                          "bank,bank char(20) null",
                                          "Cacode,Cacode char(10) null",
                                          "RECTNO,RECTNO char(10) null",
                                          "username,username char(8) null",
                                          "REFNO,REFNO char(15) null",
                                          "supplcode,supplcode char(10) null",
                                          "VCHRTYPE,VCHRTYPE CHAR(10) null",
                                          "STAXCATG,STAXCATG VARCHAR(50) null",
                                          "VFIT,VFIT CHAR(1) null",
                                          "ccentre,ccentre char(10) null",
                                          "Patientcode,Patientcode char(8) null"});
    addTable(QStringLiteral("CLIENT"),
             {"code,code char(10) not null primary key", "name,name varchar(50) null",
              "grp,grp char(10) null", "sgrp,sgrp char(10) null", "opbal,opbal decimal(20,3) null",
              "opbaldc,opbaldc char(1) null", "BALANCE,BALANCE decimal(20,3) null",
              "TMPBAL,TMPBAL decimal(20,3) null"});
    addTable(QStringLiteral("CLIENTLOCK"),
             {"acode,acode char(10) null", "lockdt,lockdt datetime null", "descr,descr varchar(255) null"});
    addTable(QStringLiteral("pgroup"), {"code,code char(10) not null primary key",
                                        "name,name varchar(50) null", "subgrp,subgrp char(10) null"});
    addTable(QStringLiteral("bill"),
             {"billno,billno char(10) not null", "name,name varchar(50) null", "date,[date] datetime null",
              "acode,acode char(10) null", "ramt,ramt decimal(20,3) null", "TC,TC char(2) not null",
              "pbillno,pbillno char(20) null", "OURBILLNO,OURBILLNO CHAR(10) null"});
    addTable(QStringLiteral("billhd"),
             {"billno,billno char(10) null", "tc,tc char(2) null", "hcode,hcode char(10) null"});
    addTable(QStringLiteral("billtr"),
             {"icode,icode char(20) null", "billno,billno char(10) null", "tc,tc char(2) null",
              "date,[date] datetime null", "rate,rate decimal(20,3) null", "qty,qty decimal(20,3) null",
              "qty2,qty2 decimal(20,3) null", "qty3,qty3 decimal(20,3) null", "RI,RI char(1) null",
              "cancel,[cancel] char(1) null", "codefld1,codefld1 char(20) null"});
    addTable(QStringLiteral("item"),
             {"code,code char(20) not null primary key", "balance,balance decimal(20,3) null",
              "balance2,balance2 decimal(20,3) null", "balance3,balance3 decimal(20,3) null"});
    addTable(QStringLiteral("BILLSCHEME"), {"billno,billno char(10) null", "tc,tc char(2) null"});
    addTable(QStringLiteral("paymenttr"),
             {"billno,billno varchar(10) null", "Amount,Amount decimal(20,3) null",
              "patno,patno varchar(10) null", "patname,patname varchar(255) null",
              "PCode,PCode varchar(20) null", "rectno,rectno varchar(10) null",
              "paydate,paydate datetime null"});
    addTable(QStringLiteral("drav_Payment"),
             {"rectno,rectno varchar(10) not null primary key", "paydate,paydate datetime null",
              "paymode,paymode char(1) not null", "chqno,chqno varchar(20) null", "chqdt,chqdt datetime null",
              "bankname,bankname varchar(25) null", "Username,Username varchar(10) null",
              "amt,amt decimal(20,3) null", "ptype,ptype char(2) null",
              "creditcrbank,creditcrbank char(10) null", "payclient,payclient varchar(255) null",
              "tendergivenamt,tendergivenamt float null", "tenderrefundamt,tenderrefundamt float null"});
}

void PostingTest::addLedger(const QString &code, const QString &name, const QString &grp, const QString &sgrp)
{
    conn().execute(QStringLiteral("insert into CLIENT (code, name, grp, sgrp, balance) values (?,?,?,?,0)"),
                   {code, name.isEmpty() ? code + QStringLiteral(" Name") : name, grp, sgrp});
}

void PostingTest::setTun(const QString &code, const QString &value)
{
    app().tun.put({code, QString(), value});
}

double PostingTest::balanceOf(const QString &code)
{
    return scalar(QStringLiteral("select balance from CLIENT where code = ?"), {code});
}

double PostingTest::count(const QString &table, const QString &where, const QVariantList &params)
{
    return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params);
}

VoucherLine PostingTest::line(const QString &vcode, const QString &acode, const QString &drcr, double amt,
                              const QString &when, const QString &tc)
{
    VoucherLine l;
    l.VCODE = vcode;
    l.acode = acode;
    l.drcr = drcr;
    l.amt = amt;
    l.vdate = when;
    l.tc = tc;
    return l;
}

void PostingTest::lockLedger(const QString &code, const QDate &upTo)
{
    conn().execute(QStringLiteral("insert into CLIENTLOCK (acode, lockdt) values (?,?)"),
                   {code, QDateTime(upTo, QTime(0, 0))});
}

} // namespace drav::test
