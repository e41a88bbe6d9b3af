/*
 * Checks how password::protect turns a password into a storable text and how password::matches
 * judges an entered one against it. A protected value is four fields joined by "$": the scheme
 * name, the iteration count, the salt and the derived key, the last two in base64. Tests take such
 * a value apart, compare it with a key derived directly by OpenSSL, or damage one field and expect
 * a refusal. The iteration count is state shared by the whole process, so PasswordTest lowers it
 * before each test and puts it back afterwards.
 */
#include "core/password.h"

#include <openssl/evp.h>

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Read before any test changes it.
const int defaultIterations = password::iterations();

// Far below the default of 600000, which keeps the many derivations short. Verification does not
// depend on this setting, since the count used is written into each value.
constexpr int testIterations = 1000;

class PasswordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be read before the next line overwrites it, or TearDown would restore the lowered
        // count.
        savedIterations = password::iterations();
        password::setIterations(testIterations);
    }
    void TearDown() override { password::setIterations(savedIterations); }

private:
    int savedIterations = 0;
};

// Derives the expected key straight from OpenSSL, so that protect is not measured against its own
// code. A failure is reported with EXPECT because ASSERT cannot be used in a function that returns
// a value.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int count)
{
    // SHA-256 gives 32 bytes. The buffer is sized beforehand because OpenSSL writes exactly as
    // many bytes as the length it is passed.
    QByteArray key(32, '\0');
    const int done = PKCS5_PBKDF2_HMAC(
        password.constData(), static_cast<int>(password.size()),
        reinterpret_cast<const unsigned char *>(salt.constData()), static_cast<int>(salt.size()), count,
        EVP_sha256(), static_cast<int>(key.size()), reinterpret_cast<unsigned char *>(key.data()));
    EXPECT_EQ(done, 1);
    return key;
}

TEST_F(PasswordTest, TwoValuesOfOnePasswordDifferAndBothVerify)
{
    const QString first = password::protect(QStringLiteral("Secret1"));
    const QString second = password::protect(QStringLiteral("Secret1"));

    // Equal passwords must not give equal values, which the salt of each value brings about; as
    // the salt is stored alongside, both can still be verified.
    EXPECT_NE(first, second);
    EXPECT_TRUE(password::matches(QStringLiteral("Secret1"), first));
    EXPECT_TRUE(password::matches(QStringLiteral("Secret1"), second));
}

TEST_F(PasswordTest, ValueHoldsPbkdf2OfTheUtf8BytesUnderItsOwnSaltAndCount)
{
    const QString typed = QStringLiteral("学生处密码");
    // The base64 alphabet has no "$", so the split cannot cut through the salt or the key.
    const QStringList fields = password::protect(typed).split(QLatin1Char('$'));

    // Ends the test here, as the at() calls below need all four fields.
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.at(0), QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(fields.at(1), QString::number(testIterations));
    const QByteArray salt = QByteArray::fromBase64(fields.at(2).toLatin1());
    EXPECT_EQ(salt.size(), 16);
    // fromBase64 skips characters it does not know by default, so decoding alone proves little.
    // Encoding the bytes again must give the same text, padding included.
    EXPECT_EQ(QString::fromLatin1(salt.toBase64()), fields.at(2));
    // The key covers the UTF-8 bytes, not the UTF-16 units of the QString: the five characters
    // typed here are 15 bytes.
    EXPECT_EQ(fields.at(3),
              QString::fromLatin1(pbkdf2Sha256(typed.toUtf8(), salt, testIterations).toBase64()));
}

TEST_F(PasswordTest, AcceptsAValueWrittenByAnotherImplementation)
{
    // Python's hashlib.pbkdf2_hmac over the UTF-8 bytes, salt 00 01 … 0f, 1000 iterations.
    const QString stored = QStringLiteral(
        "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$4Ld6PnSTDk0tLNwIC4XE+VraqfCudnel25049InmpCQ=");

    EXPECT_TRUE(password::matches(QStringLiteral("学生处密码"), stored));
    // The last character is left off, so this must fail against the same stored value.
    EXPECT_FALSE(password::matches(QStringLiteral("学生处密"), stored));
}

TEST_F(PasswordTest, ChinesePasswordRoundTrips)
{
    const QString stored = password::protect(QStringLiteral("张老师 二〇二四"));

    EXPECT_TRUE(password::matches(QStringLiteral("张老师 二〇二四"), stored));
    // Differs only in the blank, which therefore has to be part of what is hashed.
    EXPECT_FALSE(password::matches(QStringLiteral("张老师二〇二四"), stored));
}

TEST_F(PasswordTest, WritesSixHundredThousandIterationsUnlessLowered)
{
    // Undoes the lowering done in SetUp for this one test; TearDown restores the saved count as
    // usual.
    password::setIterations(defaultIterations);
    EXPECT_EQ(password::iterations(), 600000);

    const QString stored = password::protect(QStringLiteral("Secret1"));

    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    EXPECT_TRUE(password::matches(QStringLiteral("Secret1"), stored));
}

TEST_F(PasswordTest, CountOutOfRangeStillWritesAValueThatVerifies)
{
    for (const int count : {0, -5}) {
        // A count of 0 or below written as it stands would be refused on reading, as the CountZero
        // and CountNegative cases below show. protect must therefore write a usable count whatever
        // was set.
        password::setIterations(count);
        EXPECT_TRUE(
            password::matches(QStringLiteral("Secret1"), password::protect(QStringLiteral("Secret1"))))
            << "count " << count;
    }
}

// The entered text against "Secret1", kept clear (as in old rows) or protected: both take only the
// exact text.
struct EnteredCase
{
    const char *entered;
    bool accepted;
};

void PrintTo(const EnteredCase &c, std::ostream *os)
{
    *os << '"' << c.entered << '"';
}

// Builds on PasswordTest for the low count, because each case derives a key to protect "Secret1"
// and another to compare.
class EnteredTextTest : public PasswordTest, public ::testing::WithParamInterface<EnteredCase>
{
};

TEST_P(EnteredTextTest, MatchesOnlyTheExactPassword)
{
    const QString entered = QString::fromUtf8(GetParam().entered);
    const QString clear = QStringLiteral("Secret1");

    EXPECT_EQ(password::matches(entered, clear), GetParam().accepted) << "clear value";
    EXPECT_EQ(password::matches(entered, password::protect(clear)), GetParam().accepted) << "protected value";
}

// Covers letter case, a blank at either end, one character too few or too many, and no text at
// all.
INSTANTIATE_TEST_SUITE_P(Password, EnteredTextTest,
                         ::testing::Values(EnteredCase{"Secret1", true}, EnteredCase{"secret1", false},
                                           EnteredCase{"SECRET1", false}, EnteredCase{"Secret1 ", false},
                                           EnteredCase{" Secret1", false}, EnteredCase{"Secret", false},
                                           EnteredCase{"Secret12", false}, EnteredCase{"", false}));

// Only the exact prefix marks the protected form; anything else is an old clear password.
struct FormCase
{
    const char *stored;
    bool isProtected;
};

void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << '"' << c.stored << '"';
}

class StoredFormTest : public ::testing::TestWithParam<FormCase>
{
};

// Enters each stored text against itself. A clear value matches its own text, while one with the
// prefix is read as fields and must not, so the two expectations are opposites.
TEST_P(StoredFormTest, PrefixDecidesBetweenProtectedAndClear)
{
    const QString stored = QString::fromUtf8(GetParam().stored);

    EXPECT_EQ(password::isProtected(stored), GetParam().isProtected);
    // A protected value, even a damaged one, is never taken for the password it spells.
    EXPECT_EQ(password::matches(stored, stored), !GetParam().isProtected);
}

// The "$" belongs to the prefix: "pbkdf2-sha256" without it is a clear password, and
// "pbkdf2-sha256$" with nothing behind it already counts as protected.
INSTANTIATE_TEST_SUITE_P(Password, StoredFormTest,
                         ::testing::Values(FormCase{"pbkdf2-sha256$", true},
                                           FormCase{"pbkdf2-sha256$1000$$", true},
                                           FormCase{"pbkdf2-sha256", false},
                                           FormCase{"PBKDF2-SHA256$1000", false},
                                           FormCase{" pbkdf2-sha256$1000", false},
                                           FormCase{"pbkdf2-sha256 $1000", false}, FormCase{"", false}));

// One change each to a good value of "Secret1".
struct TamperCase
{
    const char *name;
    // Edits the split value in place: index 0 is the scheme, 1 the count, 2 the salt, 3 the key.
    // It may also add or remove fields.
    std::function<void(QStringList &fields)> tamper;
};

void PrintTo(const TamperCase &c, std::ostream *os)
{
    *os << c.name;
}

// Flips the lowest bit of the first byte and encodes again, so the field stays well-formed base64
// of the same length and only its content is wrong. The field must not be empty.
void changeFirstByte(QString &base64Field)
{
    QByteArray bytes = QByteArray::fromBase64(base64Field.toLatin1());
    bytes[0] = static_cast<char>(bytes.at(0) ^ 0x01);
    base64Field = QString::fromLatin1(bytes.toBase64());
}

// Cuts the decoded bytes or pads them with 'x' and encodes again, so the length is the thing at
// fault and not the encoding.
void resize(QString &base64Field, qsizetype size)
{
    QByteArray bytes = QByteArray::fromBase64(base64Field.toLatin1());
    bytes.resize(size, 'x');
    base64Field = QString::fromLatin1(bytes.toBase64());
}

class TamperedValueTest : public PasswordTest, public ::testing::WithParamInterface<TamperCase>
{
};

TEST_P(TamperedValueTest, NeverMatches)
{
    const QString good = password::protect(QStringLiteral("Secret1"));
    // Makes sure the value was good before the change, so that the refusal below is due to the
    // change alone.
    ASSERT_TRUE(password::matches(QStringLiteral("Secret1"), good));
    QStringList fields = good.split(QLatin1Char('$'));
    GetParam().tamper(fields);
    const QString tampered = fields.join(QLatin1Char('$'));

    EXPECT_FALSE(password::matches(QStringLiteral("Secret1"), tampered)) << tampered.toStdString();
    // The cases leave field 0 alone, so the prefix still marks the value as protected. Typing the
    // damaged text itself must not pass as a clear password would.
    EXPECT_FALSE(password::matches(tampered, tampered)) << tampered.toStdString();
}

// Several cases would slip past a lenient parser. A 32-byte key takes 44 characters ending in one
// "=", and Qt decodes the 43 left by KeyPaddingDropped to the same bytes. SaltGarbage has the 24
// characters of a 16-byte salt, but none from the alphabet. "+1000" still reads as 1000 to many
// number parsers, and the twenty nines of CountHuge exceed 64 bits.
const TamperCase tamperCases[] = {
    {"KeyByteChanged", [](QStringList &f) { changeFirstByte(f[3]); }},
    {"SaltByteChanged", [](QStringList &f) { changeFirstByte(f[2]); }},
    {"CountChanged", [](QStringList &f) { f[1] = QStringLiteral("1001"); }},
    {"SaltMissing", [](QStringList &f) { f.removeAt(2); }},
    {"ExtraField", [](QStringList &f) { f.append(f.at(3)); }},
    {"SaltEmpty", [](QStringList &f) { f[2].clear(); }},
    {"KeyEmpty", [](QStringList &f) { f[3].clear(); }},
    {"SaltGarbage", [](QStringList &f) { f[2] = QStringLiteral("!!!!****????~~~~%%%%&&&&"); }},
    {"KeyWithInnerGarbage", [](QStringList &f) { f[3].replace(4, 1, QStringLiteral("学")); }},
    {"KeyPaddingDropped", [](QStringList &f) { f[3].chop(1); }},
    {"SaltOneByteShort", [](QStringList &f) { resize(f[2], 15); }},
    {"KeyOneByteShort", [](QStringList &f) { resize(f[3], 31); }},
    {"KeyOneByteLong", [](QStringList &f) { resize(f[3], 33); }},
    {"CountZero", [](QStringList &f) { f[1] = QStringLiteral("0"); }},
    {"CountNotDigits", [](QStringList &f) { f[1] = QStringLiteral("abc"); }},
    {"CountEmpty", [](QStringList &f) { f[1].clear(); }},
    {"CountWithPlusSign", [](QStringList &f) { f[1].prepend(QLatin1Char('+')); }},
    {"CountWithBlank", [](QStringList &f) { f[1].prepend(QLatin1Char(' ')); }},
    {"CountNegative", [](QStringList &f) { f[1].prepend(QLatin1Char('-')); }},
    {"CountHuge", [](QStringList &f) { f[1] = QStringLiteral("99999999999999999999"); }},
};

INSTANTIATE_TEST_SUITE_P(Password, TamperedValueTest, ::testing::ValuesIn(tamperCases),
                         [](const ::testing::TestParamInfo<TamperCase> &caseInfo) {
                             // GoogleTest wants unique names of letters, digits and underscores
                             // here, so a new case needs such a name.
                             return std::string(caseInfo.param.name);
                         });

} // namespace
