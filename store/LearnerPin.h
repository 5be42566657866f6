#pragma once

#include <QString>

#include <optional>

// A learner's optional PIN, which guards the choice of the learner at a station. Only a salted
// hash is kept (PBKDF2-HMAC-SHA256, a random salt of its own for each PIN, from libcrypto), in
// the nullable column uzytkownicy.pin as "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64);
// the PIN itself is never stored, shown or logged.
namespace LearnerPin {

// A PIN is 4 to 12 digits. Why pin is not one, or nothing when it is.
std::optional<QString> Problem(const QString &pin);

// A new hash of pin with a fresh random salt; empty when the random source fails.
QString Hash(const QString &pin);

// Whether pin is the PIN hashed in stored. A stored text that is not a hash of this form
// matches nothing.
bool Matches(const QString &pin, const QString &stored);

} // namespace LearnerPin
