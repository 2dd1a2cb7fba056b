/*
 * Checks the secret cipher against the openssl tool, so that a mistake made alike in enciphering
 * and deciphering cannot cancel out. A text is the Base64 form of an 8-byte initial block followed
 * by the enciphered blocks, with a key that is the MD5 of the phrase. Framed lays out the plain
 * bytes, OpensslCbc runs the tool on them, and OpensslText joins the results into a text for the
 * deciphering tests. In the other direction openssl deciphers what EncipherSecretBytes wrote.
 * Malformed texts must end in SecretError, while a wrong phrase must give that error or different
 * bytes.
 */
#include "DecipherSecret.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QtTest>

using namespace w58::platform;

using namespace Qt::StringLiterals;

namespace {

// The key of a phrase, from Qt's MD5 rather than the routine's own.
QByteArray KeyOf(const QString& phrase)
{
    // MD5 gives 16 bytes, which is exactly the two 8-byte keys that two-key Triple DES needs.
    return QCryptographicHash::hash(phrase.toUtf8(), QCryptographicHash::Md5);
}

// Two-key Triple DES in CBC mode by the openssl tool, without padding.
QByteArray OpensslCbc(const QByteArray& key, const QByteArray& iv, const QByteArray& input,
                      bool decrypt = false)
{
    // Key and initial block are passed as raw hex, so openssl derives nothing from a password.
    // With -nopad it neither adds nor strips padding, so the input must be a multiple of 8 bytes
    // and the count byte stays visible.
    QStringList args{u"enc"_s,    u"-des-ede-cbc"_s,
                     u"-K"_s,     QString::fromLatin1(key.toHex()),
                     u"-iv"_s,    QString::fromLatin1(iv.toHex()),
                     u"-nopad"_s, u"-nosalt"_s};
    if (decrypt)
        args << u"-d"_s;
    QProcess openssl;
    openssl.start(QStringLiteral(W58_OPENSSL_EXECUTABLE), args);
    // QVERIFY cannot be used in a function that returns a value, so a broken tool stops the whole
    // run.
    if (!openssl.waitForStarted())
        qFatal("openssl did not start");
    openssl.write(input);
    // Closing the input tells openssl that the data has ended; otherwise it would go on waiting
    // for more.
    openssl.closeWriteChannel();
    openssl.waitForFinished();
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        qFatal("openssl failed: %s", openssl.readAllStandardError().constData());
    return openssl.readAllStandardOutput();
}

// The plain bytes as the cipher sees them: full blocks, then the rest zero-filled with its count
// in the eighth byte.
QByteArray Framed(const QByteArray& plain, int countByte = -1)
{
    // With 11 plain bytes the rest is 3, so 5 zeros are added and the last of the 16 bytes becomes
    // 3. With 8 bytes the rest is 0 and a whole block of zeros with count 0 is added. At least one
    // byte is always added, so the count never overwrites plain data. A countByte of zero or more
    // forges the count for the malformed texts.
    const qsizetype rest = plain.size() % 8;
    QByteArray framed = plain + QByteArray(8 - rest, '\0');
    framed[framed.size() - 1] = char(countByte < 0 ? rest : countByte);
    return framed;
}

// An enciphered text made by openssl alone: initial block, then CBC over the framed bytes.
QString OpensslText(const QByteArray& framed, const QString& phrase, const QByteArray& initial)
{
    // The initial block is used twice: as the starting value of the CBC chain and, unenciphered,
    // as the first 8 bytes of the text, where the reader finds it again.
    return QString::fromLatin1((initial + OpensslCbc(KeyOf(phrase), initial, framed)).toBase64());
}

// Fixed, so the texts made by openssl are the same in every run.
const QByteArray SomeInitialBlock = QByteArray::fromHex("9c2e51f00d7ab364");
const QString StorePhrase = u"Kx7#pLm2Qa9vZ"_s;       // 13 characters, as the store key's
const QString ArchivePhrase = u"hR4!tW8zNq2bYc6Dj"_s; // 17 characters, as the archive password's
const QString HungarianPhrase = u"árvíztűrő tükör"_s; // phrases are keyed by their UTF-8 bytes

} // namespace

class TestDecipherSecret : public QObject
{
    Q_OBJECT

private slots:
    void readsAndWritesOpensslCbc_data();
    void readsAndWritesOpensslCbc();
    void encipheringTwiceGivesDifferentTexts();
    void malformedTexts_data();
    void malformedTexts();
    void wrongPhrase_data();
    void wrongPhrase();
};

void TestDecipherSecret::readsAndWritesOpensslCbc_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("decodedLength"); // initial block + full blocks + last block

    QTest::newRow("empty") << QByteArray() << StorePhrase << 16;
    QTest::newRow("one byte") << QByteArray("x") << StorePhrase << 16;
    QTest::newRow("seven bytes") << QByteArray("abcdefg") << ArchivePhrase << 16;
    QTest::newRow("eight bytes: count-0 last block") << QByteArray("abcdefgh") << StorePhrase << 24;
    QTest::newRow("sixteen bytes: count-0 last block")
        << QByteArray("0123456789ABCDEF") << ArchivePhrase << 32;
    // The rest is 7, so one count byte fills the frame to 24 bytes; with the initial block that
    // makes 32, or 44 characters in Base64.
    QTest::newRow("23 bytes: a 44-character text")
        << QByteArray("Wq8-store-key-23-bytes!") << StorePhrase << 32;
    // Twelve characters but 15 bytes in UTF-8, so the frame is 16 bytes long. Lengths and counts
    // are in bytes, not characters.
    QTest::newRow("UTF-8 plain") << u"jelszó: őrző"_s.toUtf8() << StorePhrase << 24;
    QTest::newRow("UTF-8 phrase") << QByteArray("archive-pass") << HungarianPhrase << 24;
    QTest::newRow("long, several blocks") << QByteArray(70, 'k') << ArchivePhrase << 80;
}

void TestDecipherSecret::readsAndWritesOpensslCbc()
{
    QFETCH(QByteArray, plain);
    QFETCH(QString, phrase);
    QFETCH(int, decodedLength);

    // Deciphering a text that openssl enciphered.
    const QString text = OpensslText(Framed(plain), phrase, SomeInitialBlock);
    QCOMPARE(DecipherSecretBytes(text, phrase), plain);
    QCOMPARE(DecipherSecret(text, phrase), QString::fromUtf8(plain));

    // Enciphering: after the initial block, openssl must see exactly the framed plain bytes.
    const QString ours = EncipherSecretBytes(plain, phrase);
    // By default fromBase64 skips characters it does not know; this option makes it return nothing
    // instead, so stray characters show up in the size check.
    const QByteArray bytes = QByteArray::fromBase64(ours.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QCOMPARE(bytes.size(), decodedLength);
    QCOMPARE(ours.toLatin1(), bytes.toBase64()); // standard alphabet, "=" padding, no line breaks
    // The first 8 bytes serve as the starting value and the rest is deciphered. Comparing with the
    // framed bytes checks the zero fill and the count as well as the content.
    QCOMPARE(OpensslCbc(KeyOf(phrase), bytes.first(8), bytes.mid(8), true), Framed(plain));
    QCOMPARE(DecipherSecretBytes(ours, phrase), plain);
    // Integer division rounds up to whole groups of three bytes: (32 + 2) / 3 is 11, times 4 is
    // 44.
    QCOMPARE(ours.size(), (decodedLength + 2) / 3 * 4); // 32 bytes: the 44-character texts of the settings
}

void TestDecipherSecret::encipheringTwiceGivesDifferentTexts()
{
    // Plain text and phrase are the same both times, so only a new initial block can make the
    // texts differ. It travels with the text, which is why both can still be deciphered.
    const QString plain = u"same secret"_s;
    const QString first = EncipherSecret(plain, StorePhrase);
    const QString second = EncipherSecret(plain, StorePhrase);
    QVERIFY(first != second);
    // The whole text differs, from its initial block on.
    QVERIFY(QByteArray::fromBase64(first.toLatin1()).first(8) !=
            QByteArray::fromBase64(second.toLatin1()).first(8));
    QCOMPARE(DecipherSecret(first, StorePhrase), plain);
    QCOMPARE(DecipherSecret(second, StorePhrase), plain);
}

void TestDecipherSecret::malformedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");

    // The 16 plain bytes frame to 24, and the initial block makes 32. That is 44 characters ending
    // in one '=', so the positions changed below all lie before the padding.
    const QString good = OpensslText(Framed("secret-bytes-123"), StorePhrase, SomeInitialBlock); // 32 bytes
    const QString base64 = u"Invalid Base64 Character"_s;
    const QString format = u"Invalid file format"_s;
    const int b64 = int(SecretError::Kind::Base64);
    const int fmt = int(SecretError::Kind::Format);

    QTest::newRow("blank, below '+'") << QString(good).replace(5, 1, u" "_s) << b64 << base64;
    QTest::newRow("'*', just below '+'") << QString(good).replace(20, 1, u"*"_s) << b64 << base64;
    QTest::newRow("'~', above 'z'") << QString(good).replace(9, 1, u"~"_s) << b64 << base64;
    QTest::newRow("line break") << good.left(24) + u"\n"_s + good.mid(24) << b64 << base64;
    QTest::newRow("non-ASCII letter") << QString(good).replace(0, 1, u"ő"_s) << b64 << base64;
    QTest::newRow("'-' inside the range, not Base64") << QString(good).replace(3, 1, u"-"_s) << b64 << base64;
    QTest::newRow("'_' inside the range, not Base64") << QString(good).replace(3, 1, u"_"_s) << b64 << base64;
    QTest::newRow("'=' before the end") << QString(good).replace(6, 2, u"=="_s) << b64 << base64;
    // Fifteen bytes encode to 20 characters without padding, so the added group stands alone. Its
    // single letter carries 6 bits, less than a byte, so no valid group has three '='.
    QTest::newRow("three '='") << QString::fromLatin1(QByteArray(15, 'a').toBase64()) + u"A==="_s << b64
                               << base64;

    QTest::newRow("empty text") << QString() << fmt << format;
    // Only the initial block is there, with no enciphered block after it.
    QTest::newRow("single block only") << QString::fromLatin1(QByteArray(8, 'q').toBase64()) << fmt << format;
    QTest::newRow("12 bytes") << QString::fromLatin1(QByteArray(12, 'q').toBase64()) << fmt << format;
    QTest::newRow("31 bytes") << QString::fromLatin1(
                                     QByteArray::fromBase64(good.toLatin1()).chopped(1).toBase64())
                              << fmt << format;
    // All 43 characters left are valid, but the last group is incomplete, so this counts as a
    // format error and not as a bad character.
    QTest::newRow("cut inside a group") << good.chopped(1) << fmt << format;

    const QString count = u"Wrong key phrase or damaged text"_s;
    const int cnt = int(SecretError::Kind::Count);
    // Genuine counts run from 0 to 7, so 8 is the smallest wrong one. In the next row 255 would be
    // -1 in a signed char and pass a check for values above 7, so the byte must be compared as
    // unsigned.
    QTest::newRow("count 8") << OpensslText(Framed("abc", 8), StorePhrase, SomeInitialBlock) << cnt << count;
    QTest::newRow("count 255") << OpensslText(Framed("abcdefgh", 255), StorePhrase, SomeInitialBlock) << cnt
                               << count;
}

void TestDecipherSecret::malformedTexts()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, message);

    try {
        const QByteArray plain = DecipherSecretBytes(text, StorePhrase);
        QFAIL(qPrintable(u"deciphered %1 bytes"_s.arg(plain.size())));
    } catch (const SecretError& e) {
        QCOMPARE(int(e.kind()), kind);
        QCOMPARE(e.message(), message);
        QCOMPARE(QString::fromStdString(e.what()), message);
        // An error message may reach a log or a screen, so it must not carry the phrase.
        QVERIFY(!e.message().contains(StorePhrase));
    }
    QVERIFY_THROWS_EXCEPTION(SecretError, DecipherSecret(text, StorePhrase));
}

void TestDecipherSecret::wrongPhrase_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::newRow("one character changed") << u"Kx7#pLm2Qa9vY"_s;
    QTest::newRow("other case") << StorePhrase.toLower();
    QTest::newRow("trailing blank") << StorePhrase + u" "_s;
    QTest::newRow("empty") << QString();
    // Close to the Hungarian phrase, while the rows above, apart from the empty one, vary the
    // store phrase. Each row is tried against both.
    QTest::newRow("accent dropped") << u"arvíztűrő tükör"_s;
}

void TestDecipherSecret::wrongPhrase()
{
    QFETCH(QString, phrase);
    const QByteArray plain("Wq8-store-key-23-bytes!");
    // Under a wrong key the last byte is practically arbitrary, and 8 of its 256 values are
    // acceptable counts. Both outcomes are therefore allowed, but the text is well formed, so an
    // error can only be of the Count kind.
    for (const QString& right : {StorePhrase, HungarianPhrase}) {
        const QString text = OpensslText(Framed(plain), right, SomeInitialBlock);
        // Either the count byte gives it away or the result is simply wrong; never the secret.
        try {
            QVERIFY(DecipherSecretBytes(text, phrase) != plain);
        } catch (const SecretError& e) {
            QCOMPARE(e.kind(), SecretError::Kind::Count);
        }
    }
}

// No application object is created. The openssl helper manages without one because it uses
// QProcess only through its blocking waits, which need no event loop.
QTEST_APPLESS_MAIN(TestDecipherSecret)
#include "tst_decipher_secret.moc"
