#pragma once

#include <QString>

namespace drav {

class DynFunc;
class Recordset;

// Evaluates a layout template: plain characters are copied; "{...}" expressions take field references
// ("[.amt]", "[client.name]", "[BILLHD.DISC]"), quoted literals and calls of template functions ("|r_padl")
// with argument slots ("@", "#", "$", "%"); words between backticks become printer codes; "~{" and "~}" are
// literal braces. Any failure gives empty text. A name that is no template function is not run: it leaves
// "Function not found ..." among the notices of `functions` and the evaluation goes on. Only layout texts are
// evaluated, never stored data.
QString calcFormula(const QString &text, const Recordset *fields, DynFunc &functions,
                    const Recordset *billHeads = nullptr);

// The value of one field reference: a bill head ("BILLHD.code", "BILLHDP.code" for its percentage) or a
// field of the current row ("table.field", ".field"), as printed. Throws AppError when the recordset it
// needs is missing.
QString getBillHeadVal(const QString &reference, const Recordset *fields,
                       const Recordset *billHeads = nullptr);

} // namespace drav
