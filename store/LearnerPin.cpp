#include "LearnerPin.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 200000; // a few tenths of a second at most on a school's computer
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::optional<QByteArray> Derive(const QString &pin, const QByteArray &salt, int iterations, int bytes)
{
    const QByteArray secret = pin.toUtf8();
    QByteArray key(bytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), bytes, reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return std::nullopt;
    return key;
}

} // namespace

namespace LearnerPin {

std::optional<QString> Problem(const QString &pin)
{
    if (pin.size() < 4 || pin.size() > 12)
        return QStringLiteral("PIN to od 4 do 12 cyfr");
    for (const QChar c : pin) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("PIN to same cyfry");
    }
    return std::nullopt;
}

QString Hash(const QString &pin)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        return {};
    const std::optional<QByteArray> key = Derive(pin, salt, kIterations, kHashBytes);
    if (!key)
        return {};
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key->toBase64())}
        .join(QLatin1Char('$'));
}

bool Matches(const QString &pin, const QString &stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // A stored text is never trusted to cost the station minutes.
    if (!ok || iterations < 1000 || iterations > 10 * kIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() < 16 || expected.size() > 64)
        return false;
    const std::optional<QByteArray> key = Derive(pin, salt, iterations, int(expected.size()));
    return key && CRYPTO_memcmp(key->constData(), expected.constData(), size_t(expected.size())) == 0;
}

} // namespace LearnerPin
