#pragma once

#include "core/db/ColumnKind.h"

#include <QList>
#include <QString>

namespace drav {

// One field of a master screen, as its opener describes it.
struct FldProps {
    QString caption;
    QString FLDNAME;
    bool key = false;
    bool VISIBLE = true;
    QString mtable;
    QString cvalid;
    int topp = 0;
    int lft = 0;
    QString tip;
    int helpid = 0;
    QString cvalidate;
    QString cwhen;
    bool iscombo = false;
    QString comboqry;
    QString FONTNAME = QStringLiteral("Arial");
    bool iseditable = true;
    QString dblclickfunction;
    bool IsCheckbox = false;
    bool isRTF = false;
    int customWidth = 0;
    bool isColorBox = false;
    int specifiedheight = 0;
    int ifontsize = -1;
    bool IsReqUpper = false;
    int lasttop = 0; // kept by addFldProp
};
using FieldList = QList<FldProps>;

// One column of the master's SELECT list.
struct rsSpec {
    QString rscol;
    QString rscap;
};
using RsSpecList = QList<rsSpec>;

// Appends a field; `sameRow` places it on the row of the field added before it.
void addFldProp(FieldList &fields, FldProps field, bool sameRow = false);
void addRsSpec(RsSpecList &specs, const QString &column, const QString &caption = {});

enum class ControlKind { Text, Number, Date, Combo, Check, Color, Rich };

// Where and how one field is laid out (twips), worked out from its definition and the schema registry.
struct FieldLayout {
    ControlKind control = ControlKind::Text;
    ColumnKind datatype = ColumnKind::Text;
    int lenc = 0; // entry length; 0 means no limit
    int top = 0;
    int labelLeft = 0;
    int labelWidth = 0;
    int controlLeft = 0;
    int controlWidth = 0;
    int labelHeight = 0; // specifiedheight when above 0
};

// The column's kind and entry length from the registry; a column the registry does not know is plain text.
ColumnKind columnKind(const QString &table, const QString &column);
int entryLength(const QString &table, const QString &column);
QList<FieldLayout> layoutFields(const QString &table, const FieldList &fields, int leftLabelWidth = 1800);

} // namespace drav
