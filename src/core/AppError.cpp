#include "core/AppError.h"

namespace drav {

AppError::AppError(int number, QString message)
    : m_number(number), m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

DbError::DbError(QString message, QString sql, QString nativeCode)
    : AppError(ErrGeneral, std::move(message)), m_sql(std::move(sql)), m_nativeCode(std::move(nativeCode))
{
}

} // namespace drav
