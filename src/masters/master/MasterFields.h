#pragma once

#include "core/db/ColumnKind.h"

#include <QList>
#include <QString>

namespace drav {

// One field of a master screen, as its opener describes it.
struct FieldDef {
    QString caption;
    QString fieldName;
    bool key = false;
    bool visible = true;
    QString masterTable;
    QString validHook;
    int top = 0;
    int left = 0;
    QString tip;
    int helpId = 0;
    QString validateHook;
    QString whenHook;
    bool isCombo = false;
    QString comboQuery;
    QString fontName = QStringLiteral("Arial");
    bool isEditable = true;
    QString doubleClickHook;
    bool isCheckbox = false;
    bool isRichText = false;
    int customWidth = 0;
    bool isColorBox = false;
    int specifiedHeight = 0;
    int fontSize = -1;
    bool upperCase = false;
    int lastTop = 0; // kept by addFldProp
};
using FieldList = QList<FieldDef>;

// One column of a master's detail grid. `typ` picks the cell editor: 0 text, 1 number, 2 date, 3 a list
// filled from `comboquery` (program text); any other value makes the column read-only. `colValidate` names
// the field hook that checks an edited cell (it may refuse); `colValid` the one run after a checked cell
// was left.
struct GridCols {
    QString colcaption;
    int colSize = 0; // characters of 125 twips; 0 follows the detail rows' field size
    QString colValid;
    QString colValidate;
    int typ = 0;
    QString comboquery;
    bool colenable = false;
    void setGrid(const QString &xcap, int xsize, bool xenable)
    {
        colcaption = xcap;
        colSize = xsize;
        colenable = xenable;
    }
};
using GridColsList = QList<GridCols>;

// One column of the master's SELECT list.
struct SelectColumn {
    QString rscol;
    QString rscap;
};
using RsSpecList = QList<SelectColumn>;

// Appends a field; `sameRow` places it on the row of the field added before it.
void addFldProp(FieldList &fields, FieldDef field, bool sameRow = false);
void addRsSpec(RsSpecList &specs, const QString &column, const QString &caption = {});

// A column as a report lists it: caption, column, and the column's entry length and kind as the recordset
// that holds it defines them (length 0: unlimited).
struct TxProps {
    QString caption;
    QString csource;
    int lenc = 0;
    ColumnKind kind = ColumnKind::Text;
};
using TxPropsList = QList<TxProps>;

class Recordset;
// Appends the column's descriptor, read from the recordset's field of that name; AppError for a column the
// recordset does not hold.
void addTxProp(TxPropsList &list, const Recordset &rs, const QString &caption, const QString &column);

enum class ControlKind { Text, Number, Date, Combo, Check, Color, Rich };

// Where and how one field is laid out (twips), worked out from its definition and the schema registry.
struct FieldLayout {
    ControlKind control = ControlKind::Text;
    ColumnKind kind = ColumnKind::Text;
    int lenc = 0; // entry length; 0 means no limit
    int top = 0;
    int labelLeft = 0;
    int labelWidth = 0;
    int controlLeft = 0;
    int controlWidth = 0;
    int labelHeight = 0; // specifiedheight when above 0
    int controlHeight = 315;
};

// The column's kind and entry length from the registry; a column the registry does not know is plain text.
ColumnKind columnKind(const QString &table, const QString &column);
int entryLength(const QString &table, const QString &column);
QList<FieldLayout> layoutFields(const QString &table, const FieldList &fields, int leftLabelWidth = 1800);

} // namespace drav
