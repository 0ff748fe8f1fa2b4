/*
 * Hashes and checks passwords with libsodium; hashing and checking share one normalising step, so
 * a typed password meets its hash in the same form.
 */
#include "core/startup/Passwords.h"

#include "core/AppError.h"

#include <sodium.h>

namespace drav {

namespace {

// " Abc1 " becomes "ABC1". Existing hashes were taken of this form, so changing it would make them
// stop matching.
QByteArray normalised(const QString &typed)
{
    return typed.trimmed().toUpper().toUtf8();
}

// Argon2id with 19 MiB and two passes: the widely recommended floor, quick enough that a log-on is not felt.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19 * 1024 * 1024;

void initSodium()
{
    // sodium_init returns 1 when the library is already started, which counts as ready; only -1 is
    // a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw AppError(ErrGeneral, QStringLiteral("The password library could not start."));
}

} // namespace

QString hashPassword(const QString &typed)
{
    initSodium();
    const QByteArray pw = normalised(typed);
    // The result is a null-terminated ASCII string that carries salt and limits, so verifying
    // needs no other stored value.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), kOpsLimit,
                          kMemLimit) != 0)
        throw AppError(ErrGeneral, QStringLiteral("Not enough memory to protect the password."));
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString &stored)
{
    return stored.trimmed().startsWith(QLatin1String("$argon2"));
}

bool verifyPassword(const QString &stored, const QString &typed)
{
    const QString s = stored.trimmed();
    if (!isPasswordHash(s)) return s.toUpper() == typed.trimmed().toUpper();
    initSodium();
    const QByteArray hash = s.toLatin1();
    const QByteArray pw = normalised(typed);
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace drav
