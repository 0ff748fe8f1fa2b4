/*
 * Turns the openers' field descriptions into screen positions. addFldProp numbers the rows while
 * the list is built; layoutFields then walks the finished list, takes kind and length from the
 * schema registry, and picks each control, its size and its place in twips. With plain one-line
 * fields row n lies at 600 + n * 400, whether it is set by an explicit top or reached by flowing
 * downwards. addTxProp stands apart and describes a column of an open recordset.
 */
#include "masters/master/MasterFields.h"

#include "core/AppError.h"
#include "core/db/Recordset.h"
#include "core/db/SchemaTypes.h"

namespace drav {

void addFldProp(FieldList &fields, FieldDef field, bool sameRow)
{
    if (fields.isEmpty()) {
        field.lastTop = 1;
    } else if (sameRow) {
        // The explicit top is what keeps the field on that row in layoutFields. Code, Name, then
        // Prefix with sameRow get lastTop 1, 2, 2, and the next field gets 3.
        field.top = fields.last().lastTop;
        field.lastTop = field.top;
    } else {
        field.lastTop = fields.last().lastTop + 1;
    }
    fields.append(std::move(field));
}

void addRsSpec(RsSpecList &specs, const QString &column, const QString &caption)
{
    specs.append({column, caption.isEmpty() ? column : caption});
}

ColumnKind columnKind(const QString &table, const QString &column)
{
    const ColumnDef *c = SchemaRegistry::instance().column(table, column);
    return c ? c->kind : ColumnKind::Text;
}

int entryLength(const QString &table, const QString &column)
{
    const ColumnDef *c = SchemaRegistry::instance().column(table, column);
    if (!c || c->kind == ColumnKind::Memo) return 0;
    return c->size > 250 ? 0 : c->size;
}

namespace {

int boxWidth(int lenc)
{
    if (lenc == 0 || lenc > 50) return 5000;
    return lenc <= 4 ? 600 : lenc * 150;
}

ControlKind chooseControl(const FieldDef &f, ColumnKind kind)
{
    // The column's kind outranks the opener's flags: isCheckbox and isColorBox count only on
    // numeric columns, isCombo and isRichText only on columns neither numeric nor date.
    if (isNumType(kind))
        return f.isCheckbox ? ControlKind::Check : f.isColorBox ? ControlKind::Color : ControlKind::Number;
    if (isDateType(kind)) return ControlKind::Date;
    if (f.isCombo) return ControlKind::Combo;
    return f.isRichText ? ControlKind::Rich : ControlKind::Text;
}

int controlWidth(const FieldDef &f, ControlKind control, int lenc)
{
    switch (control) {
    case ControlKind::Check:
        // Testing for under 5 also catches length 0, which boxWidth would make 5000 wide.
        return lenc < 5 ? 600 : boxWidth(lenc);
    case ControlKind::Combo:
        return f.customWidth > 0 ? f.customWidth : (lenc < 5 ? 600 : boxWidth(lenc));
    case ControlKind::Date:
        return 1500;
    case ControlKind::Rich:
        return 8000;
    case ControlKind::Text:
        // Length 10 gives 1500 and length 30 gives 4500 cut to 4000, while an unlimited field
        // keeps 5000.
        return lenc == 0 ? 5000 : std::min(boxWidth(lenc), 4000);
    case ControlKind::Number:
        return 1335;
    case ControlKind::Color:
        return 495;
    default:
        return 1500;
    }
}

int controlHeight(ControlKind control)
{
    switch (control) {
    case ControlKind::Rich:
        return 700;
    case ControlKind::Color:
        return 375;
    default:
        return 315;
    }
}

} // namespace

QList<FieldLayout> layoutFields(const QString &table, const FieldList &fields, int leftLabelWidth)
{
    QList<FieldLayout> out;
    int running = 600;
    for (const FieldDef &f : fields) {
        FieldLayout l;
        l.kind = columnKind(table, f.fieldName);
        l.lenc = entryLength(table, f.fieldName);
        l.control = chooseControl(f, l.kind);
        l.controlWidth = controlWidth(f, l.control, l.lenc);
        l.controlHeight = controlHeight(l.control);
        l.labelHeight = f.specifiedHeight > 0 ? f.specifiedHeight : 0;
        if (f.top != 0) {
            l.top = f.top * 400 + 600;
            l.labelLeft = f.left;
            l.labelWidth = int(f.caption.size()) * 125;
            l.controlLeft = f.left + l.labelWidth + 100;
            // Flowing fields continue below this row: top 2 lies at 1400, so the next field
            // without a top goes to 1800.
            running = l.top;
        } else {
            l.top = running + 400;
            l.labelLeft = 100;
            l.labelWidth = leftLabelWidth;
            l.controlLeft = leftLabelWidth + 150;
            running += l.control == ControlKind::Rich ? 800 : 400;
        }
        // The usual row step already covers 255 twips of the height, so 655 moves the following
        // flowing fields down by a further 400.
        if (f.specifiedHeight >= 1) running += f.specifiedHeight - 255;
        out.append(l);
    }
    return out;
}

void addTxProp(TxPropsList &list, const Recordset &rs, const QString &caption, const QString &column)
{
    const int i = rs.fieldIndex(column);
    if (i < 0) throw AppError(ErrGeneral, QStringLiteral("The list has no column ") + column);
    TxProps t;
    t.caption = caption;
    t.csource = column;
    t.lenc = rs.field(i).size;
    t.kind = rs.field(i).kind;
    list.append(t);
}

} // namespace drav
