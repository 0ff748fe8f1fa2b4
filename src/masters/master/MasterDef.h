#pragma once

#include "masters/master/MasterFields.h"

#include <functional>

namespace drav {

class Connection;
class Recordset;

// The rows a detail grid shows with a record, in the grid's column order, read for the record's code.
using DetailRowsReader = std::function<Recordset(const QString &code, Connection &conn)>;

// A further grid below the detail grid, with columns and rows of its own (the item master's date-wise
// tax). The master's hooks read it by name; it is open in entry only while its check field is ticked.
struct MasterSubGrid {
    QString name;     // the grid's objectName, by which hooks read it
    QString caption;  // shown above the grid
    QString openedBy; // a check field of the master; blank: open whenever the fields are
    GridColsList columns;
    DetailRowsReader rows; // nothing: the grid starts blank with every record
};

// Everything an opener hands to the generic master form.
struct MasterDef {
    FieldList fldcoll;
    RsSpecList rsFields;
    QString tabname;
    QString deforder;
    QString orders;      // List command orders, "`"-separated
    QString whereclause; // program text of the opener, never typed input
    QString formcaption;
    QString tag;
    QString recordsetType = QStringLiteral("S");
    QString hlp;
    QString menuItem;                               // the main window's menu item that opens it (rights)
    QStringList keyColumns{QStringLiteral("code")}; // what names one row: the edit's key
    bool managerOnly = false;
    bool showmultientryscreen = false;
    bool newentry = false;
    int maxRecords = 2000;
    // The detail grid below the fields, one column per entry of gridProps; the item master tagged
    // "ITEMMAST" shows an item's batch-wise opening stock there.
    bool hasGrid = false;
    GridColsList gridProps;
    bool gridht = false;       // the grid reaches down to the form's bottom instead of 2000 twips
    DetailRowsReader gridRows; // the shown record's detail rows; nothing: the grid starts blank
    QList<MasterSubGrid> subGrids;
};

} // namespace drav
