/*
 * Describes the permanent tables that hold settings, layouts, numbering and user rights, as
 * entries appended to the caller's list. Both functions give each table Main scope, so
 * createWorkTable refuses these names. Values are mostly stored as short text or nullable
 * integers, and few tables have a key, so defaults, uniqueness and meaning are up to the code that
 * reads and writes them. One table, dravsetvars, is read and rewritten as a single row by the
 * billing defaults, whose column names must stay in step with the list here.
 */
#include "core/schema/SchemaSpecs.h"

namespace drav::schema {

// Adds to whatever the list already holds and does not look for a table of the same name, so it
// should run once per list. In each column text the part before the first comma names the column
// and the rest defines it. Two spellings of one column, as in "Purcbill,purcbill varchar(10)
// null", differ only in letter case.
void settingsTableSpecs(SpecList &out)
{
    // The program's mark: written with the first tables, so a database another program made is told apart.
    out.push_back({QStringLiteral("drav_schema_mark"),
                   TableScope::Main,
                   {
                       QStringLiteral("program,program varchar(20) not null primary key"),
                       QStringLiteral("version,version varchar(20) null"),
                       QStringLiteral("marked,marked datetime null"),
                   }});
    // A new year's own record of the closing that made it: the day it closed the old year at and where
    // that year's database stands (no password), so the closing window can tell what the old year took in
    // after it. Never copied into another year by a closing.
    out.push_back({QStringLiteral("yearclosing"),
                   TableScope::Main,
                   {
                       QStringLiteral("closingday,closingday datetime null"),
                       QStringLiteral("closedat,closedat datetime null"),
                       QStringLiteral("oldyear,oldyear varchar(255) null"),
                   }});
    // pos keeps an order as data, because SQL returns rows in no fixed order without ORDER BY. It
    // may be null or repeated, so sorting by pos alone need not give the same order each time.
    out.push_back({QStringLiteral("billhduse"),
                   TableScope::Main,
                   {
                       QStringLiteral("bcode,bcode char(10) null"),
                       QStringLiteral("pos,pos integer null"),
                       QStringLiteral("TC,TC char(2) null"),
                   }});
    // The configurable register's chosen columns, per transaction code.
    out.push_back({QStringLiteral("SregGrid"),
                   TableScope::Main,
                   {
                       QStringLiteral("tc,tc varchar(5) null"),
                       QStringLiteral("colname,colname varchar(30) null"),
                       QStringLiteral("printans,printans varchar(1) null"),
                       QStringLiteral("printsize,printsize float null"),
                   }});
    // The transaction register's print columns, per transaction code and order.
    out.push_back({QStringLiteral("SalergGrid"),
                   TableScope::Main,
                   {
                       QStringLiteral("tc,tc char(2) null"),
                       QStringLiteral("opt,opt char(50) null"),
                       QStringLiteral("colno,colno float null"),
                       QStringLiteral("columnwidth,columnwidth float null"),
                       QStringLiteral("printsize,printsize float null"),
                   }});
    // The key allows one row per code, so changing a setting means updating its row and not adding
    // another. Codes have at most 12 characters, and "sylmsubparty" already uses all of them, so a
    // longer new code would need a wider column. value is text whatever the setting's type, so a
    // number or a flag has to be converted when read.
    out.push_back({QStringLiteral("systun"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code varchar(12) not null primary key"),
                       QStringLiteral("descr,descr varchar(50) null"),
                       QStringLiteral("value,value varchar(50) null"),
                       QStringLiteral("type,type varchar(1) null"),
                       QStringLiteral("pos,pos integer null"),
                       QStringLiteral("remarks,remarks varchar(255) null"),
                   }});
    // A bare list in which a code is either present or absent. Nothing stops a code from being
    // listed twice, so removing one should delete by its value and not expect a single row.
    out.push_back({QStringLiteral("AllowCloseData"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) null"),
                   }});
    // No key is declared, so the same code may stand in several rows, for instance under different
    // tc values, and a lookup by code alone can return more than one. The billing defaults turn a
    // series into capitals before storing it, so a comparison made in the program must allow for a
    // series kept here in small letters.
    out.push_back({QStringLiteral("billseries"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(2) null"),
                       QStringLiteral("name,name varchar(20) null"),
                       // the transaction code whose bills use the series, and its cash or credit kind
                       QStringLiteral("tc,tc char(2) null"),
                       QStringLiteral("cashcredit,cashcredit char(1) null"),
                   }});
    // Both cntrl and mkey are required, but the pair is not a key. A writer that wants one text
    // per pair has to replace the old row itself, or a reader will find two.
    out.push_back({QStringLiteral("macrotable"),
                   TableScope::Main,
                   {
                       QStringLiteral("cntrl,cntrl char(10) not null"),
                       QStringLiteral("mkey,mkey char(1) not null"),
                       QStringLiteral("descr,descr memo null"),
                   }});
    // code is required yet is not a primary key, so the database does not refuse a second company
    // with the same code. As char(30) it may come back padded with blanks: a code of 4 characters
    // can be read as 30, so trim it before comparing.
    out.push_back({QStringLiteral("company"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(30) not null"),
                       QStringLiteral("name,name varchar(50) null"),
                   }});
    // tagval is text of at most 30 characters for each kind of tag, with tagtype beside it as a
    // one-character kind. A date or number stored here needs one fixed written form, or it cannot
    // be read back reliably.
    out.push_back({QStringLiteral("tagmemo"),
                   TableScope::Main,
                   {
                       QStringLiteral("tagname,tagname varchar(60) null"),
                       QStringLiteral("tagtype,tagtype char(1) null"),
                       QStringLiteral("tagval,tagval varchar(30) null"),
                   }});
    // The name is char(50), so databases that pad char return trailing blanks. Trim it before
    // showing it or building anything from it.
    out.push_back({QStringLiteral("masttab"),
                   TableScope::Main,
                   {
                       QStringLiteral("name,name char(50) null"),
                   }});
    // The printed texts are memo columns, apart from code and name, while the page measures are
    // decimals that accept fractions such as 11.5. Each column may be null, so a layout can be
    // partly filled and a reader must not take a missing measure for a real zero.
    out.push_back({QStringLiteral("BILLSETT"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) null"),
                       QStringLiteral("name,name char(50) null"),
                       QStringLiteral("descbody,descbody memo null"),
                       QStringLiteral("deschead,deschead memo null"),
                       QStringLiteral("descfoot,descfoot memo null"),
                       QStringLiteral("descOTHER,descOTHER memo null"),
                       QStringLiteral("lastpgfooter,lastpgfooter memo null"),
                       QStringLiteral("descnxthead,descnxthead memo null"),
                       QStringLiteral("descnxtfoot,descnxtfoot memo null"),
                       QStringLiteral("detlen,detlen decimal(20,3) null"),
                       QStringLiteral("pgln,pgln decimal(20,3) null"),
                       QStringLiteral("pgtop,pgtop decimal(20,3) null"),
                       QStringLiteral("pglft,pglft decimal(20,3) null"),
                       QStringLiteral("lastpgftln,lastpgftln decimal(20,3) null"),
                   }});
    // Used as a single row: saving deletes whatever is there and inserts one new row, and loading
    // reads the first row alone. A column renamed here must be renamed in billingDefaultFields
    // too, since that list supplies the names for both statements. Mind the close spellings:
    // CresaleAC, and not CresalaAC, is the one the billing defaults read and write. Ledger codes
    // have ten characters, and so have the series columns, although billseries.code has two.
    out.push_back({QStringLiteral("dravsetvars"),
                   TableScope::Main,
                   {
                       QStringLiteral("Purcbill,purcbill varchar(10) null"),
                       QStringLiteral("Cashsalbl,cashsalbl varchar(10) null"),
                       QStringLiteral("Crdtsalbl,crdtsalbl varchar(10) null"),
                       QStringLiteral("salbl,salbl varchar(10) null"),
                       QStringLiteral("salac,salac char(10) null"),
                       QStringLiteral("ledac,ledac char(10) null"),
                       QStringLiteral("crdsal,crdsal char(10) null"),
                       QStringLiteral("crdac,crdac char(10) null"),
                       QStringLiteral("salprac,salprac char(10) null"),
                       QStringLiteral("salprled,salprled char(10) null"),
                       QStringLiteral("purled,purled char(10) null"),
                       QStringLiteral("purac,purac char(10) null"),
                       QStringLiteral("cashslrfnd,cashslrfnd varchar(10) null"),
                       QStringLiteral("crdslrfnd,crdslrfnd varchar(10) null"),
                       QStringLiteral("salrfndcrd,salrfndcrd char(10) null"),
                       QStringLiteral("crdrfndac,crdrfndac char(10) null"),
                       QStringLiteral("slrfndac,slrfndac char(10) null"),
                       QStringLiteral("ledrfndac,ledrfndac char(10) null"),
                       QStringLiteral("ledCreditCard,ledCreditCard char(10) null"),
                       QStringLiteral("SalReturnSeries,SalReturnSeries char(10) null"),
                       QStringLiteral("CresalaAC,CresalaAC char(10) null"),
                       QStringLiteral("CresaleAC,CresaleAC char(10) null"),
                       QStringLiteral("Cresalaledger,Cresalaledger char(10) null"),
                   }});
    // cvalue is text, so leading zeros survive, but it has to be converted before counting on.
    // Compared as text, "10" comes before "9", so finding the highest value by a plain sort gives
    // the wrong one. The key keeps each three-character code to one counter.
    out.push_back({QStringLiteral("CCOUNTER"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(3) not null primary key"),
                       QStringLiteral("name,name varchar(40) null"),
                       QStringLiteral("cvalue,cvalue varchar(10) null"),
                       // shown by the counter master
                       QStringLiteral("TC,TC char(2) null"),
                   }});
    // No key limits this to one row, and StopEdit may be null, so a reader meets three cases: no
    // row, a null and a number.
    out.push_back({QStringLiteral("MasterSettings"),
                   TableScope::Main,
                   {
                       QStringLiteral("StopEdit,StopEdit integer null"),
                   }});
    // tc is three characters wide here but two in most other tables. Where the database pads char,
    // a two-character code comes back with a blank at its end, so trim it before comparing in the
    // program.
    out.push_back({QStringLiteral("mandatoryflds"),
                   TableScope::Main,
                   {
                       QStringLiteral("panel,panel integer null"),
                       QStringLiteral("tc,tc char(3) null"),
                       QStringLiteral("type,type char(50) null"),
                   }});
    // With no key, each backup can add a row of its own, and the latest is found by the greatest
    // Backup_date. A path longer than 200 characters does not fit.
    out.push_back({QStringLiteral("Dravolin_Data_Backup_Info"),
                   TableScope::Main,
                   {
                       QStringLiteral("Backup_date,Backup_date datetime null"),
                       QStringLiteral("Backup_User,backUP_User varchar(100) null"),
                       QStringLiteral("Backup_Path,Backup_Path varchar(200) null"),
                   }});
    // The flag and the date are separate and both may be null, so the flag can be on while no date
    // is set. A reader has to check for that before using DateUpTo.
    out.push_back({QStringLiteral("Split_Date_Setting"),
                   TableScope::Main,
                   {
                       QStringLiteral("IsAutoSplit,IsAutoSplit integer null"),
                       QStringLiteral("DateUpTo,DateUpTo datetime null"),
                   }});
}

// Appends the tables for users, menu entries and rights. The user columns match in width, with
// username and ucode both 10 characters, but no foreign key joins them: renaming or deleting a
// user leaves the rights rows as they were unless the caller changes those too.
void userTableSpecs(SpecList &out)
{
    // Each end of the time span is spread over three columns, which have to be read together.
    // Minutes alone order wrongly: 9:30 comes before 10:15 although 30 is greater than 15. The
    // hours, minutes and flags may be null, and the column types set no range, so an hour of 25
    // would be stored without complaint.
    out.push_back({QStringLiteral("USERROLE"),
                   TableScope::Main,
                   {
                       QStringLiteral("username,username varchar(10) null"),
                       QStringLiteral("role,role varchar(10) null"),
                       // wide enough for a salted password hash
                       QStringLiteral("lpass,lpass varchar(255) null"),
                       QStringLiteral("dptbill,dptbill varchar(60) null"),
                       QStringLiteral("recpno,recpno varchar(60) null"),
                       QStringLiteral("notinuse,notinuse integer null"),
                       QStringLiteral("fromHH,fromHH integer null"),
                       QStringLiteral("fromMM,fromMM integer null"),
                       QStringLiteral("toHH,toHH integer null"),
                       QStringLiteral("toMM,toMM integer null"),
                       QStringLiteral("toStatus,toStatus char(2) null"),
                       QStringLiteral("fromStatus,fromStatus char(2) null"),
                       QStringLiteral("ratechange,ratechange integer null"),
                   }});
    // code has no key, so a repeated code is accepted, and a lookup that expects one name should
    // allow for two. name is char(40) and may need its trailing blanks trimmed.
    out.push_back({QStringLiteral("Menuitem"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code Varchar(10) null"),
                       QStringLiteral("name,name char(40) null"),
                   }});
    // Each row joins one ucode with one tcode and holds four separate rights. The pair is not a
    // key, so a writer must update or replace the existing row: a second one could contradict the
    // first.
    out.push_back({QStringLiteral("PackpermTab"),
                   TableScope::Main,
                   {
                       QStringLiteral("ucode,ucode Varchar(10) null"),
                       QStringLiteral("tcode,tcode char(3) null"),
                       QStringLiteral("allowadd,allowadd integer null"),
                       QStringLiteral("allowmod,allowmod integer null"),
                       QStringLiteral("allowdel,allowdel integer null"),
                       QStringLiteral("allowcan,allowcan integer null"),
                   }});
    // Repeats the six columns of PackpermTab and adds the view right. The two tables are separate
    // stores, so a right changed in one does not change in the other.
    out.push_back({QStringLiteral("drav_user_action"),
                   TableScope::Main,
                   {
                       QStringLiteral("ucode,ucode Varchar(10) null"),
                       QStringLiteral("tcode,tcode char(3) null"),
                       QStringLiteral("allowadd,allowadd integer null"),
                       QStringLiteral("allowmod,allowmod integer null"),
                       QStringLiteral("allowdel,allowdel integer null"),
                       QStringLiteral("allowcan,allowcan integer null"),
                       // the view right; a missing or null value denies
                       QStringLiteral("allowview,allowview integer null"),
                   }});
}

} // namespace drav::schema
