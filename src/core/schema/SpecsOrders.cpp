/*
 * Builds in-memory descriptions of order, payment and receipt tables, and of the temporary tables
 * used as working space. Each function appends entries of table name, scope and column list to the
 * caller's list and runs no SQL itself. The scope is what parts the two groups: the first function
 * gives Main, the second Temp, and createWorkTable by name accepts Temp alone. Rows are tied
 * together by shared codes such as billno and rectno, with no foreign keys declared, so the code
 * that writes the rows has to keep them matched.
 */
#include "core/schema/SchemaSpecs.h"

namespace drav::schema {

// Appends to the list and never clears it, so entries the caller already holds stay in front, and
// a second call on the same list would add each table again. In a column text the first comma ends
// the name and the rest is the SQL definition. Later commas belong to the type: "amt,amt
// decimal(20,3) not null" gives the name amt and the definition "amt decimal(20,3) not null".
void orderTableSpecs(SpecList &out)
{
    // One row per bill, as billno is the primary key and a second insert with the same number
    // fails. An insert must also supply acode, amt, ramt and TC, which refuse null. decimal(20,3)
    // keeps 20 digits in all, 17 before the point and 3 after it, so an amount such as 12.3456
    // cannot be held exactly.
    out.push_back({QStringLiteral("orderm"),
                   TableScope::Main,
                   {
                       QStringLiteral("billno,billno char(10) not null primary key"),
                       QStringLiteral("name,name varchar(50) null"),
                       QStringLiteral("odate,odate datetime null"),
                       QStringLiteral("acode,acode char(10) not null"),
                       QStringLiteral("amt,amt decimal(20,3) not null"),
                       QStringLiteral("ramt,ramt decimal(20,3) not null"),
                       QStringLiteral("TC,TC char(2) not null"),
                       QStringLiteral("RI,RI char(1) null"),
                       QStringLiteral("pbillno,pbillno varchar(40) null"),
                       QStringLiteral("patno,patno char(20) null"),
                       QStringLiteral("narr,narr memo null"),
                       QStringLiteral("orgamt,orgamt decimal(20,3) null"),
                       QStringLiteral("orgramt,orgramt decimal(20,3) null"),
                       QStringLiteral("canceldate,canceldate date null"),
                       QStringLiteral("canceluser,canceluser varchar(10) null"),
                       QStringLiteral("cancelreason,cancelreason varchar(255) null"),
                       QStringLiteral("Indentcancel,Indentcancel integer null"),
                       QStringLiteral("PatNane,PatNane VARCHAR(100) null"),
                       QStringLiteral("isfinal,isfinal integer null"),
                       QStringLiteral("billcomm,billcomm varchar(4000) null"),
                       QStringLiteral("billdesc,billdesc varchar(4000) null"),
                       QStringLiteral("staxp,staxp decimal(20,3) null"),
                       QStringLiteral("STAXAMT,STAXAMT decimal(20,3) null"),
                       QStringLiteral("taxhead,taxhead char(10) null"),
                   }});
    // Many rows may carry the same billno, so it is not a key here, and its char(10) matches
    // orderm.billno so the two join without a width change. sno may be null and nothing makes it
    // unique within a bill, so the database itself refuses neither a repeated nor an unnumbered
    // line. rate, qty and amt are three separate stored values: changing one does not recalculate
    // the others.
    out.push_back({QStringLiteral("ordertr"),
                   TableScope::Main,
                   {
                       QStringLiteral("sno,sno integer null"),
                       QStringLiteral("billno,billno char(10) not null"),
                       QStringLiteral("acode,acode char(10) not null"),
                       QStringLiteral("icode,icode char(8) not null"),
                       QStringLiteral("rate,rate decimal(20,3) not null"),
                       QStringLiteral("qty,qty decimal(20,3) not null"),
                       QStringLiteral("amt,amt decimal(20,3) not null"),
                       QStringLiteral("RI,RI char(1) not null"),
                       QStringLiteral("tc,tc char(2) not null"),
                       QStringLiteral("orgqty,orgqty decimal(20,3) null"),
                       QStringLiteral("orgamt,orgamt decimal(20,3) null"),
                       QStringLiteral("staxp,staxp decimal(20,3) null"),
                       QStringLiteral("staxamt,staxamt decimal(20,3) null"),
                       QStringLiteral("Taxhead,Taxhead varchar(20) null"),
                       QStringLiteral("FreeItemQty,FreeItemQty decimal(20,3) null"),
                       QStringLiteral("odate,odate datetime null"),
                       QStringLiteral("descr,descr memo null"),
                   }});
    // Neither billno nor Rectno is a key, so one receipt can be spread over several bills and one
    // bill can be paid by several receipts. Rectno has the type of drav_Payment.rectno, while
    // billno is varchar(10) against char(10) in orderm, so a value read from orderm may carry
    // trailing blanks that need trimming before a comparison made in the program.
    out.push_back({QStringLiteral("paymenttr"),
                   TableScope::Main,
                   {
                       QStringLiteral("billno,billno varchar(10) null"),
                       QStringLiteral("Amount,Amount decimal(20,3) null"),
                       QStringLiteral("Rectno,rectno varchar(10) null"),
                       QStringLiteral("Patno,patno varchar(20) null"),
                       QStringLiteral("Patname,patname varchar(255) null"),
                       QStringLiteral("paydate,paydate datetime null"),
                       QStringLiteral("iscanceled,iscanceled integer null"),
                       QStringLiteral("PCode,PCode varchar(20) null"),
                   }});
    // One row per receipt, with rectno as the key that paymenttr rows repeat. Cancelling has its
    // own columns, so a receipt can be marked and still keep its number and amount; totals over
    // this table therefore have to take iscanceled into account, which may also be null. paymode
    // must be given and is one character, the width of PAYTYPE.code.
    out.push_back({QStringLiteral("drav_Payment"),
                   TableScope::Main,
                   {
                       QStringLiteral("rectno,rectno varchar(10) not null primary key"),
                       QStringLiteral("payclient,payclient varchar(255) null"),
                       QStringLiteral("paymode,paymode char(1) not null"),
                       QStringLiteral("chqno,chqno varchar(20) null"),
                       QStringLiteral("bankname,bankname varchar(25) null"),
                       QStringLiteral("ptype,ptype char(2) null"),
                       QStringLiteral("amt,amt decimal(20,3) null"),
                       QStringLiteral("Username,Username varchar(10) null"),
                       QStringLiteral("creditcrbank,creditcrbank char(10) null"),
                       QStringLiteral("paydate,paydate datetime null"),
                       QStringLiteral("chqdt,chqdt datetime null"),
                       QStringLiteral("canceldate,canceldate datetime null"),
                       QStringLiteral("iscanceled,iscanceled integer null"),
                       QStringLiteral("cancelreason,cancelreason memo null"),
                       QStringLiteral("canceluser,canceluser varchar(10) null"),
                       QStringLiteral("tendergivenamt,tendergivenamt float null"),
                       QStringLiteral("tenderrefundamt,tenderrefundamt float null"),
                       QStringLiteral("Dravpcode,Dravpcode float null"),
                   }});
    // The one-character key allows one row per code and sets the limit for drav_Payment.paymode.
    // Widening the code here means widening it there too.
    out.push_back({QStringLiteral("PAYTYPE"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(1) not null primary key"),
                       QStringLiteral("name,name varchar(20) not null"),
                   }});
    // The key has the same char(10) type as drav_Payment.creditcrbank. No foreign key ties them,
    // so deleting a bank here leaves its code standing in old receipts.
    out.push_back({QStringLiteral("CreditCardBank"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null primary key"),
                       QStringLiteral("name,name varchar(50) null"),
                   }});
    // One row per three-character code, each a full receipt layout. The sizes are decimals and
    // take fractions such as 1.125. Everything but the code may be null, so a reader needs a
    // fallback for a missing text, margin or page size. The eight short lines hold at most 255
    // characters each, while head and foot are memo columns with no length stated.
    out.push_back({QStringLiteral("Drav_Receiptsettings"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(3) not null primary key"),
                       QStringLiteral("head,head memo null"),
                       QStringLiteral("foot,foot memo null"),
                       QStringLiteral("headerHT,headerHT decimal(20,3) null"),
                       QStringLiteral("footerHT,footerHT decimal(20,3) null"),
                       QStringLiteral("lmargin,lmargin decimal(20,3) null"),
                       QStringLiteral("rmargin,rmargin decimal(20,3) null"),
                       QStringLiteral("tmargin,tmargin decimal(20,3) null"),
                       QStringLiteral("bottommargin,bottommargin decimal(20,3) null"),
                       QStringLiteral("pagelen,pagelen decimal(20,3) null"),
                       QStringLiteral("pagewid,pagewid decimal(20,3) null"),
                       QStringLiteral("shead1,shead1 varchar(255) null"),
                       QStringLiteral("shead2,shead2 varchar(255) null"),
                       QStringLiteral("shead3,shead3 varchar(255) null"),
                       QStringLiteral("shead4,shead4 varchar(255) null"),
                       QStringLiteral("sfoot1,sfoot1 varchar(255) null"),
                       QStringLiteral("sfoot2,sfoot2 varchar(255) null"),
                       QStringLiteral("sfoot3,sfoot3 varchar(255) null"),
                       QStringLiteral("sfoot4,sfoot4 varchar(255) null"),
                   }});
}

// Describes the tables with Temp scope. None has a primary key, so the database accepts repeated
// rows and the code that fills a table must avoid or group duplicates. Changing a scope here to
// Main would make createWorkTable throw for that name.
void workTableSpecs(SpecList &out)
{
    // Two decimals here against three in the other amounts, which leaves 18 digits before the
    // point: 1.25 fits exactly, 1.255 does not.
    out.push_back({QStringLiteral("SSS"),
                   TableScope::Temp,
                   {
                       QStringLiteral("test2,test2 Decimal(20,2) null"),
                   }});
    // A bare list of codes. With no key, a code inserted twice is there twice, and a join to this
    // table would then return its matches twice.
    out.push_back({QStringLiteral("tempreg"),
                   TableScope::Temp,
                   {
                       QStringLiteral("code,code char(10) null"),
                   }});
    // The same shape as tempreg under a name of its own, so both lists can exist on one connection
    // without mixing their codes.
    out.push_back({QStringLiteral("tempstax"),
                   TableScope::Temp,
                   {
                       QStringLiteral("code,code char(10) null"),
                   }});
    // code is the one column that must be filled, and it has the width of the acode columns. A
    // null balance is different from zero: SQL SUM skips it, but adding it to a number with +
    // gives null.
    out.push_back({QStringLiteral("tmpgtrial"),
                   TableScope::Temp,
                   {
                       QStringLiteral("code,code char(10) not null"),
                       QStringLiteral("name,name varchar(50) null"),
                       QStringLiteral("grp,grp char(10) null"),
                       QStringLiteral("balance,balance decimal(20,3) null"),
                   }});
    // grp is 20 characters here against 10 in tmpgtrial and tmpstock, so a grp from either fits,
    // while copying back the other way may not.
    out.push_back({QStringLiteral("tmpgraph"),
                   TableScope::Temp,
                   {
                       QStringLiteral("grp,grp char(20) null"),
                       QStringLiteral("balance,balance decimal(20,3) null"),
                   }});
    // code is wider than ordertr.icode, 20 characters against 8, so an item code from there fits
    // with room to spare. svalue is an ordinary column and not one the database calculates, so a
    // change to balance or rate leaves it as it was until it is written again.
    out.push_back({QStringLiteral("tmpstock"),
                   TableScope::Temp,
                   {
                       QStringLiteral("code,code char(20) null"),
                       QStringLiteral("name,name char(50) null"),
                       QStringLiteral("balance,balance decimal(20,3) null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                       QStringLiteral("svalue,svalue decimal(20,3) null"),
                       QStringLiteral("grp,grp char(10) null"),
                   }});
    // The width of BILLNO equals that of tmpledger.refno and not of tmpledger.billno, which has
    // 10. Cutting it to the usual bill number width would lose the last five characters of a full
    // reference.
    out.push_back({QStringLiteral("TMPBILLTRL"),
                   TableScope::Temp,
                   {
                       // holds the fifteen characters of a reference number
                       QStringLiteral("BILLNO,BILLNO char(15) null"),
                       QStringLiteral("BALANCE,BALANCE decimal(20,3) null"),
                       QStringLiteral("AMTBILL,AMTBILL decimal(20,3) null"),
                   }});
    // Five columns refuse null: drcr, acode, amt, tc and active, so each insert has to name them
    // all. Bill, receipt, cheque and reference numbers have separate columns and may be null,
    // which lets entries of different origin share the table. vdate may be null as well, and where
    // such rows land in a date order depends on the database.
    out.push_back({QStringLiteral("tmpledger"),
                   TableScope::Temp,
                   {
                       QStringLiteral("drcr,drcr char(1) not null"),
                       QStringLiteral("billno,billno char(10) null"),
                       QStringLiteral("acode,acode char(10) not null"),
                       QStringLiteral("amt,amt decimal(20,3) not null"),
                       QStringLiteral("vdate,vdate datetime null"),
                       QStringLiteral("vcode,vcode char(10) null"),
                       QStringLiteral("grp,grp char(10) null"),
                       QStringLiteral("sgrp,sgrp char(10) null"),
                       QStringLiteral("tc,tc char(2) not null"),
                       QStringLiteral("narr,narr memo null"),
                       QStringLiteral("narr2,narr2 memo null"),
                       QStringLiteral("active,active char(1) not null"),
                       QStringLiteral("chqno,chqno char(20) null"),
                       QStringLiteral("chqdt,chqdt datetime null"),
                       QStringLiteral("bank,bank char(20) null"),
                       QStringLiteral("Cacode,Cacode char(10) null"),
                       QStringLiteral("RECTNO,RECTNO char(10) null"),
                       QStringLiteral("refno,refno char(15) null"),
                   }});
}

} // namespace drav::schema
