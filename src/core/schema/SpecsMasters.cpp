#include "core/schema/SchemaSpecs.h"

namespace drav::schema {

void itemTableSpecs(SpecList &out)
{
    out.push_back({QStringLiteral("igroup"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null primary key"),
                       QStringLiteral("name,name varchar(50) null"),
                       QStringLiteral("ismain,ismain char(1) null"),
                       QStringLiteral("sgrp,sgrp varchar(10) null"),
                       QStringLiteral("tariffhd,tariffhd varchar(50)null"),
                       QStringLiteral("ordno,ordno integer null"),
                       // read by the item entry forms and shown by the group master
                       QStringLiteral("prefix,prefix varchar(50) null"),
                       QStringLiteral("postfix,postfix varchar(50) null"),
                       QStringLiteral("exdutperc,exdutperc decimal(20,3) null"),
                   }});
    out.push_back({QStringLiteral("item_Batch_Detail"),
                   TableScope::Main,
                   {
                       QStringLiteral("Batchno,Batchno varchar(255) null"),
                       QStringLiteral("icode,icode char(10) null"),
                       QStringLiteral("unit,unit varchar(10) null"),
                       QStringLiteral("Expdate,expdate date null"),
                       QStringLiteral("Mandate,Mandate date null"),
                       QStringLiteral("qty,qty decimal(20,3) null"),
                       QStringLiteral("prate,prate decimal(20,3) null"),
                       QStringLiteral("MRP,MRP decimal(20,3) null"),
                       QStringLiteral("pbillno,pbillno varchar(10) null"),
                       QStringLiteral("psno,psno varchar(10) null"),
                       QStringLiteral("grp,grp varchar(10) null"),
                       QStringLiteral("manufacture,manufacture varchar(10) null"),
                       QStringLiteral("rateperpac,rateperpac decimal(20,3) null"),
                       QStringLiteral("packing,packing integer null"),
                       QStringLiteral("purdate,purdate date null"),
                   }});
    out.push_back({QStringLiteral("item"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(8) not null primary key"),
                       QStringLiteral("name,name varchar(50) null"),
                       QStringLiteral("Gencode,Gencode char(10) null"),
                       QStringLiteral("balance,balance decimal(20,3) null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                       QStringLiteral("prate,prate decimal(20,3) null"),
                       QStringLiteral("opsrate,opsrate decimal(20,3) null"),
                       QStringLiteral("orate,orate decimal(20,3) null"),
                       QStringLiteral("grp,grp char(10) null"),
                       QStringLiteral("unit,unit varchar(8) null"),
                       QStringLiteral("opbal,opbal decimal(20,3) null"),
                       QStringLiteral("opbaldc,opbaldc char(1) null"),
                       QStringLiteral("tmpbal,tmpbal decimal(20,3) null"),
                       QStringLiteral("balance2,balance2 decimal(20,3) null"),
                       QStringLiteral("balance3,balance3 decimal(20,3) null"),
                       QStringLiteral("tmpbal2,tmpbal2 decimal(20,3) null"),
                       QStringLiteral("tmpbal3,tmpbal3 decimal(20,3) null"),
                       QStringLiteral("saleac,saleac char(10) null"),
                       QStringLiteral("purcac,purcac char(10) null"),
                       QStringLiteral("opbal2,opbal2 decimal(20,3) null"),
                       QStringLiteral("shelf,shelf varchar(40) null"),
                       QStringLiteral("barcode,barcode varchar(20) null"),
                       QStringLiteral("unitwt,unitwt decimal(20,3) null"),
                       QStringLiteral("reorder,reorder decimal(20,3) null"),
                       QStringLiteral("batchopt,batchopt char(1) null"),
                       QStringLiteral("FLD1,FLD1 char(10) null"),
                       QStringLiteral("FLD2,FLD2 char(10) null"),
                       QStringLiteral("FLD3,FLD3 char(10) null"),
                       QStringLiteral("FLD4,FLD4 char(10) null"),
                       QStringLiteral("FLD5,FLD5 char(10) null"),
                       QStringLiteral("packing,packing integer null"),
                       QStringLiteral("RPACK,RPACK decimal(20,3) NULL"),
                       QStringLiteral("taxp,taxp decimal(20,3) null"),
                       QStringLiteral("minrate,minrate decimal(20,3) null"),
                       QStringLiteral("itemMake,itemMake char(10) null"),
                       QStringLiteral("MRPIncludeTax,MRPIncludeTax integer null"),
                       QStringLiteral("maxlavel,maxlavel decimal(20,3) null"),
                       QStringLiteral("minlavel,minlavel decimal(20,3) null"),
                       QStringLiteral("fixper,fixper decimal(20,3) null"),
                       QStringLiteral("issatetax,issatetax integer null"),
                       QStringLiteral("surchtaxp,surchtaxp decimal(10,3) null"),
                       QStringLiteral("notinuse,notinuse integer null"),
                       QStringLiteral("Ish1,Ish1 integer null"),
                       QStringLiteral("CGSTPER,CGSTPER decimal(20,3) null"),
                       QStringLiteral("IGSTPER,IGSTPER decimal(20,3) null"),
                       QStringLiteral("SGSTPER,SGSTPER decimal(20,3) null"),
                       QStringLiteral("GST_HSNO,GST_HSNO varchar(50) null"),
                       // the item's classification, a code of classificationMast
                       QStringLiteral("clfcode,clfcode varchar(10) null"),
                   }});
    // item classifications and the additional descriptions (item.fld1), read by the item lists
    out.push_back({QStringLiteral("classificationMast"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code varchar(10) not null primary key"),
                       QStringLiteral("name,name varchar(100) null"),
                   }});
    out.push_back({QStringLiteral("sectmast"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code varchar(10) not null primary key"),
                       QStringLiteral("Name,Name varchar(100) null"),
                   }});
    out.push_back({QStringLiteral("Drav_Date_ItemTax"),
                   TableScope::Main,
                   {
                       QStringLiteral("itemcode,itemCode char(10) not null"),
                       QStringLiteral("fdate,fdate date null"),
                       QStringLiteral("tdate,tdate date null"),
                       QStringLiteral("dtaxp,dtaxp float null"),
                       QStringLiteral("ssurtax,ssurtax float null"),
                   }});
    out.push_back({QStringLiteral("GenericMast"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null primary key"),
                       QStringLiteral("name,name varchar(100) not null"),
                       QStringLiteral("Ish1,Ish1 integer null"),
                   }});
    out.push_back({QStringLiteral("PARTYITEM"),
                   TableScope::Main,
                   {
                       QStringLiteral("ACODE,ACODE char(10) null"),
                       QStringLiteral("ICODE,ICODE char(10) null"),
                       QStringLiteral("OBALANCE,OBALANCE decimal(20,3) null"),
                       QStringLiteral("RATE,RATE decimal(20,3) null"),
                   }});
    out.push_back({QStringLiteral("DravMakeMaster"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null primary key"),
                       QStringLiteral("name,name varchar(50) null"),
                   }});
    out.push_back({QStringLiteral("VendorItemRate"),
                   TableScope::Main,
                   {
                       QStringLiteral("acode,acode char(10) not null"),
                       QStringLiteral("icode,icode char(8) not null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                   }});
    // rate history of items, written by the item master
    out.push_back({QStringLiteral("itemhistory"),
                   TableScope::Main,
                   {
                       QStringLiteral("icode,icode char(10) null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                       QStringLiteral("hdate,hdate datetime null"),
                       QStringLiteral("igrp,igrp char(10) null"),
                       QStringLiteral("oldrate,oldrate decimal(20,3) null"),
                       QStringLiteral("type,type char(1) null"),
                   }});
    // area-wise rates and group discounts of the party-rate look-up
    out.push_back({QStringLiteral("AREAITEMRATE"),
                   TableScope::Main,
                   {
                       QStringLiteral("area,area char(10) null"),
                       QStringLiteral("icode,icode char(10) null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                   }});
    // square-foot rates of sized items by group, thickness, length bracket and area ("ALL" for every area)
    out.push_back({QStringLiteral("itemrates"),
                   TableScope::Main,
                   {
                       QStringLiteral("grp,grp char(10) null"),
                       QStringLiteral("thick,thick decimal(20,3) null"),
                       QStringLiteral("upto,upto decimal(20,3) null"),
                       QStringLiteral("area,area char(10) null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                   }});
    out.push_back({QStringLiteral("AREAIGRPDSC"),
                   TableScope::Main,
                   {
                       QStringLiteral("area,area char(10) null"),
                       QStringLiteral("igrp,igrp char(10) null"),
                       QStringLiteral("disc,disc float null"),
                   }});
}

void partyTableSpecs(SpecList &out)
{
    out.push_back({QStringLiteral("premas"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code VARCHAR(10) null"),
                   }});
    out.push_back({QStringLiteral("STAX"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null"),
                       QStringLiteral("name,name varchar(50) null"),
                       QStringLiteral("tax,tax decimal(20,3) null"),
                       QStringLiteral("type,type char(1) null"),
                       QStringLiteral("form1,form1 char(10) null"),
                       QStringLiteral("form2,form2 char(10) null"),
                       QStringLiteral("form3,form3 char(10) null"),
                       QStringLiteral("form4,form4 char(10) null"),
                       QStringLiteral("form5,form5 char(10) null"),
                       QStringLiteral("SLPCODE,SLPCODE char(10) null"),
                       QStringLiteral("SLCODE,SLCODE char(10) null"),
                       QStringLiteral("Lineprin,Lineprin char(50) null"),
                       QStringLiteral("isvat,isvat char(1) null"),
                       QStringLiteral("CGSTLEDGEROUT,CGSTLEDGEROUT varchar(40) null"),
                       QStringLiteral("CGSTLEDGERIN,CGSTLEDGERIN varchar(40) null"),
                       QStringLiteral("IGSTLEDGEROUT,IGSTLEDGEROUT varchar(40) null"),
                       QStringLiteral("IGSTLEDGERIN,IGSTLEDGERIN varchar(40) null"),
                       QStringLiteral("SGSTLEDGEROUT,SGSTLEDGEROUT varchar(40) null"),
                       QStringLiteral("SGSTLEDGERIN,SGSTLEDGERIN varchar(40) null"),
                       QStringLiteral("ISGSTTYPE,ISGSTTYPE int null"),
                   }});
    out.push_back({QStringLiteral("SALEMASTER"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null"),
                       QStringLiteral("name,name varchar(50) null"),
                       // shown by the sale-tax form master
                       QStringLiteral("shortname,shortname varchar(20) null"),
                   }});
    out.push_back({QStringLiteral("pgroup"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null primary key"),
                       QStringLiteral("name,name varchar(50) null"),
                       QStringLiteral("subgrp,subgrp varchar(10) null"),
                       QStringLiteral("fixed,fixed char(1) null"),
                   }});
    // The godowns (store rooms) stock rows may name.
    out.push_back({QStringLiteral("GODOWNMAST"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) null"),
                       QStringLiteral("Name,Name varchar(50) null"),
                   }});
    out.push_back({QStringLiteral("CONSMAST"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) null"),
                       QStringLiteral("Name,Name varchar(50) null"),
                       QStringLiteral("Addr1,Addr1 varchar(50) null"),
                       QStringLiteral("addr2,addr2 varchar(50) null"),
                       QStringLiteral("city,city varchar(20) null"),
                       QStringLiteral("state,state varchar(20) null"),
                       QStringLiteral("pin,pin varchar(10) null"),
                       QStringLiteral("phone1,phone1 varchar(16) null"),
                       QStringLiteral("phone2,phone2 varchar(16) null"),
                       QStringLiteral("cell,cell varchar(16) null"),
                       QStringLiteral("Rate,Rate decimal(20,3) null"),
                   }});
    out.push_back({QStringLiteral("Area"),
                   TableScope::Main,
                   {
                       QStringLiteral("Code,Code char(10) null"),
                       QStringLiteral("Name,Name char(50) null"),
                   }});
    out.push_back({QStringLiteral("panel"),
                   TableScope::Main,
                   {
                       QStringLiteral("Code,Code char(10) not null"),
                       QStringLiteral("Name,Name varchar(50) null"),
                       QStringLiteral("Discp,Discp float null"),
                   }});
    out.push_back({QStringLiteral("CATEGORY"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null"),
                       QStringLiteral("name,name varchar(50) null"),
                   }});
    out.push_back({QStringLiteral("Policy"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code char(10) not null"),
                       QStringLiteral("name,name varchar(50) null"),
                   }});
    out.push_back({QStringLiteral("PolicyTR"),
                   TableScope::Main,
                   {
                       QStringLiteral("pcode,pcode char(10) not null"),
                       QStringLiteral("acode,acode char(10) not null"),
                       QStringLiteral("igrp,igrp char(10) null"),
                       QStringLiteral("disc,disc float null"),
                   }});
    out.push_back({QStringLiteral("CATGROUP"),
                   TableScope::Main,
                   {
                       QStringLiteral("Ccode,Ccode char(10) null"),
                       QStringLiteral("GCODE,GCODE char(10) null"),
                       QStringLiteral("DISC,DISC float null"),
                       QStringLiteral("salepurc,salepurc char(1) null"),
                   }});
    out.push_back({QStringLiteral("CATitemrate"),
                   TableScope::Main,
                   {
                       QStringLiteral("Ccode,Ccode char(10) null"),
                       QStringLiteral("iCODE,icode char(10) null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                   }});
    out.push_back({QStringLiteral("panelitemrate"),
                   TableScope::Main,
                   {
                       QStringLiteral("panel,panel char(10) null"),
                       QStringLiteral("icode,icode char(10) null"),
                       QStringLiteral("pcode,pcode char(10) null"),
                       QStringLiteral("rate,rate decimal(20,3) null"),
                   }});
    out.push_back({QStringLiteral("PANELTR"),
                   TableScope::Main,
                   {
                       QStringLiteral("pcode,pcode char(10) not null"),
                       QStringLiteral("icode,icode char(8) not null"),
                       QStringLiteral("Rate,Rate decimal(20,3) null"),
                       QStringLiteral("perc,perc decimal(20,3) null"),
                   }});
    out.push_back({QStringLiteral("Patient"),
                   TableScope::Main,
                   {
                       QStringLiteral("code,code varchar(20) not null primary key"),
                       QStringLiteral("Name,Name varchar(100) null"),
                       QStringLiteral("Sex,Sex char(1) null"),
                       QStringLiteral("Phone1,Phone1 varchar(20) null"),
                       QStringLiteral("PCode,PCode varchar(100) null"),
                       QStringLiteral("Addr1,Addr1 varchar(100) null"),
                       QStringLiteral("Addr2,Addr2 varchar(100) null"),
                       QStringLiteral("Addr3,Addr3 varchar(100) null"),
                       QStringLiteral("age,age integer null"),
                       QStringLiteral("mobile,mobile varchar(20) null"),
                       QStringLiteral("City,City varchar(20) null"),
                       QStringLiteral("State,State varchar(20) null"),
                       QStringLiteral("Country,Country varchar(20) null"),
                   }});
}

} // namespace drav::schema
