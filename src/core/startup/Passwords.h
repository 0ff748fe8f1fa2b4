#pragma once

#include <QString>

namespace drav {

// Users' passwords are kept as salted Argon2id hashes. As at log-on the password compares trimmed and
// ignoring case, so the hash is taken of the trimmed password in capitals.
QString hashPassword(const QString &typed);
// True when the typed password matches what `lpass` holds: a hash, or (rows written before hashing) the
// password itself, compared trimmed and ignoring case.
bool verifyPassword(const QString &stored, const QString &typed);
bool isPasswordHash(const QString &stored);

} // namespace drav
