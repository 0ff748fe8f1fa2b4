#pragma once

#include "masters/master/MasterFields.h"

namespace drav {

// Everything an opener hands to the generic master form.
struct MasterDef {
    FieldList fldcoll;
    RsSpecList rsFields;
    QString tabname;
    QString deforder;
    QString Orders;      // List command orders, "`"-separated
    QString whereclause; // program text of the opener, never typed input
    QString formcaption;
    QString Tag;
    QString RSETTYPE = QStringLiteral("S");
    QString hlp;
    QString menuItem;                               // the main window's menu item that opens it (rights)
    QStringList keyColumns{QStringLiteral("code")}; // what names one row: the edit's key
    bool managerOnly = false;
    bool showmultientryscreen = false;
    bool newentry = false;
    int MAXREC = 2000;
    // The detail grid below the fields, one column per entry of gridProps; the item master tagged
    // "ITEMMAST" shows an item's batch-wise opening stock there.
    bool hasGrid = false;
    GridColsList gridProps;
    bool gridht = false; // the grid reaches down to the form's bottom instead of 2000 twips
};

} // namespace drav
