/*
 * Turns a password into a text fit for storing and checks an entered password against such a text.
 * protect draws a fresh salt, derives a key with PBKDF2 over HMAC-SHA-256 and joins scheme,
 * iteration count, salt and key with '$'. matches goes the other way: it parses the four fields
 * and derives a key from the entered password with the stored salt and count. The iteration count
 * for new values is the only state that changes.
 */
#include "core/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>

namespace password {
namespace {

constexpr QLatin1String scheme{"pbkdf2-sha256"};
constexpr char separator = '$';
// parse demands exactly these sizes, so changing either one makes the protected values already
// stored stop matching.
constexpr int saltSize = 16;
constexpr int keySize = 32;
constexpr int defaultIterations = 600000;
// A stored count beyond this would keep the login window busy for minutes; nothing we write comes
// near it, so such a value can only be damaged or planted.
constexpr int maxIterations = 10'000'000;

std::atomic<int> currentIterations{defaultIterations};

struct ProtectedValue
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<QByteArray> deriveKey(const QString &password, const QByteArray &salt, int count)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(keySize, Qt::Uninitialized);
    const int done = PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                                       reinterpret_cast<const unsigned char *>(salt.constData()),
                                       static_cast<int>(salt.size()), count, EVP_sha256(), keySize,
                                       reinterpret_cast<unsigned char *>(key.data()));
    if (done != 1)
        return std::nullopt;
    return key;
}

std::optional<int> parseIterations(const QByteArray &field)
{
    // toInt alone would also take a sign or surrounding blanks.
    const bool digitsOnly = !field.isEmpty() && std::all_of(field.cbegin(), field.cend(),
                                                            [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly)
        return std::nullopt;
    bool inRangeOfInt = false;
    const int count = field.toInt(&inRangeOfInt);
    // The count comes from the stored text, so it is bounded before any key is derived: "0" and
    // "10000001" are both refused.
    if (!inRangeOfInt || count < 1 || count > maxIterations)
        return std::nullopt;
    return count;
}

std::optional<QByteArray> decodeBase64(const QByteArray &field, qsizetype expectedSize)
{
    const auto result = QByteArray::fromBase64Encoding(field, QByteArray::AbortOnBase64DecodingErrors);
    // Only the text that encoding writes is accepted, so one salt or key has one stored form.
    if (!result || result.decoded.size() != expectedSize || result.decoded.toBase64() != field)
        return std::nullopt;
    return result.decoded;
}

std::optional<ProtectedValue> parse(const QString &stored)
{
    // Neither digits nor base64 text can contain '$', so a value written by protect splits into
    // exactly four fields.
    const QList<QByteArray> fields = stored.toUtf8().split(separator);
    if (fields.size() != 4 || fields.at(0) != QByteArray(scheme.data(), scheme.size()))
        return std::nullopt;
    const auto count = parseIterations(fields.at(1));
    const auto salt = decodeBase64(fields.at(2), saltSize);
    const auto key = decodeBase64(fields.at(3), keySize);
    if (!count || !salt || !key)
        return std::nullopt;
    return ProtectedValue{*count, *salt, *key};
}

} // namespace

QString protect(const QString &password)
{
    QByteArray salt(saltSize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), saltSize) != 1)
        throw std::runtime_error("no random bytes available for a password salt");
    // Read once, so the count written beside the key is the one it was derived with, even if
    // setIterations runs meanwhile.
    const int count = iterations();
    const auto key = deriveKey(password, salt, count);
    if (!key)
        throw std::runtime_error("deriving a password key failed");
    return QStringList{scheme, QString::number(count), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key->toBase64())}
        .join(QLatin1Char(separator));
}

bool matches(const QString &entered, const QString &stored)
{
    // Clear values are left from before protection and are replaced at the user's next login.
    if (!isProtected(stored))
        return entered == stored;
    const auto value = parse(stored);
    // A damaged protected value matches no password; it does not fall back to the plain comparison
    // above.
    if (!value)
        return false;
    // Uses the value's own count, not the current setting, so values stored under another count
    // still match.
    const auto key = deriveKey(entered, value->salt, value->iterations);
    // The sizes are compared first because CRYPTO_memcmp reads that many bytes from both sides.
    // Its running time does not depend on where the bytes differ.
    return key && key->size() == value->key.size() &&
           CRYPTO_memcmp(key->constData(), value->key.constData(), static_cast<size_t>(key->size())) == 0;
}

bool isProtected(const QString &stored)
{
    // Looks at the prefix only; whether the rest is well formed is left to parse.
    return stored.size() > scheme.size() && stored.startsWith(scheme) &&
           stored.at(scheme.size()) == QLatin1Char(separator);
}

void setIterations(int count)
{
    // Clamped to the range parseIterations accepts, so protect cannot write a count that matches
    // would refuse: 0 becomes 1, and 20 million becomes 10 million.
    currentIterations = std::clamp(count, 1, maxIterations);
}

int iterations()
{
    return currentIterations;
}

} // namespace password
