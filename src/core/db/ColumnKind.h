#pragma once

namespace drav {

// What a column holds, as the schema registry declares it.
enum class ColumnKind { Text, Number, Amount, Date, Memo, Blob };

inline bool isNumType(ColumnKind k)
{
    return k == ColumnKind::Number || k == ColumnKind::Amount;
}
inline bool isAmtType(ColumnKind k)
{
    return k == ColumnKind::Amount;
}
inline bool isDateType(ColumnKind k)
{
    return k == ColumnKind::Date;
}
inline bool isTextType(ColumnKind k)
{
    return k == ColumnKind::Text || k == ColumnKind::Memo;
}

} // namespace drav
