/*
 * Turns the store passphrase into raw file keys on worker threads, one derivation for each
 * distinct salt. Prefetch and KeyFor both go through Start, which finds or begins the derivation
 * in m_bySalt; KeyFor then waits for it and formats the result. m_lock guards the map, while a
 * derived key may be read only after its done is ready. BeginStartupKeys fills a process-wide
 * holder early in the run, and TakeStartupKeys moves the keys out of it to their user.
 */
#include "W58StoreKeys.h"

#include "DecipherSecret.h"
#include "W58InstallSettings.h"
#include "W58Platform.h"

#include <QFile>

#include <nettle/pbkdf2.h>
#include <openssl/crypto.h>

#include <cstdint>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace w58::platform;

using namespace Qt::StringLiterals;

namespace w58::store {

// A file that cannot be opened and one shorter than 16 bytes give the same empty result, which
// Prefetch skips and KeyFor answers with the passphrase.
QByteArray ReadSalt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray salt = file.read(SaltSize);
    return salt.size() == SaltSize ? salt : QByteArray();
}

// SHA-1 gives 20 bytes a block, so a 32-byte key takes two blocks of 64,000 rounds each. Hash,
// rounds and sizes must match the engine's, or no store opens with the result.
std::array<unsigned char, RawKeySize> DeriveRawKey(const QByteArray& passphrase, const QByteArray& salt)
{
    std::array<unsigned char, RawKeySize> key{};
    pbkdf2_hmac_sha1(std::size_t(passphrase.size()),
                     reinterpret_cast<const std::uint8_t*>(passphrase.constData()), KeyRounds,
                     std::size_t(salt.size()), reinterpret_cast<const std::uint8_t*>(salt.constData()),
                     RawKeySize, key.data());
    return key;
}

QByteArray RawKeyText(const std::array<unsigned char, RawKeySize>& key, const QByteArray& salt)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    QByteArray text;
    // 3 + 2 * (32 + 16) = 99 characters. Reserved at once, the text never moves while it grows and
    // leaves no part of the key in freed memory.
    text.reserve(3 + 2 * (RawKeySize + salt.size()));
    text += "x'";
    // High half first: 0xA7 becomes A7.
    auto hex = [&text](unsigned char byte) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    };
    for (unsigned char byte : key)
        hex(byte);
    for (char byte : salt)
        hex(static_cast<unsigned char>(byte));
    text += '\'';
    return text;
}

StoreKeys::StoreKeys(const QString& passphrase) : m_passphrase(passphrase.toUtf8()) {}

// Waits before wiping, since the workers still read m_passphrase and write their keys.
StoreKeys::~StoreKeys()
{
    std::lock_guard guard(m_lock);
    for (auto& [salt, derived] : m_bySalt) {
        derived->done.wait();
        OPENSSL_cleanse(derived->key.data(), derived->key.size());
    }
    // data() detaches a shared QByteArray and would wipe only the new copy. So m_passphrase must
    // never be shared: Start passes its address and KeyFor makes a deep copy.
    OPENSSL_cleanse(m_passphrase.data(), std::size_t(m_passphrase.size()));
}

namespace {

// Lowers the calling thread's priority (only its own: on Linux a thread id names one thread).
void LowerThisThread()
{
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(__linux__)
    // The result is not looked at: a refusal only leaves the derivation at its normal priority.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

} // namespace

// The caller holds m_lock. The priority counts only for the call that begins the derivation; a
// later Normal request does not speed up a Low one.
std::shared_ptr<StoreKeys::Derived> StoreKeys::Start(const QByteArray& salt, Priority priority)
{
    auto& slot = m_bySalt[salt];
    if (!slot) {
        auto derived = std::make_shared<Derived>();
        // The worker writes only into its own slot; readers wait for `done` before they look.
        // The passphrase is read in place, never copied: it outlives every worker (the destructor
        // waits for them) and is wiped only after.
        derived->done = std::async(std::launch::async, [derived = derived.get(), passphrase = &m_passphrase,
                                                        salt, priority] {
                            if (priority == Priority::Low)
                                LowerThisThread();
                            derived->key = DeriveRawKey(*passphrase, salt);
                        }).share();
        slot = std::move(derived);
    }
    return slot;
}

void StoreKeys::Prefetch(const QStringList& files, Priority priority)
{
    for (const QString& file : files) {
        const QByteArray salt = ReadSalt(file);
        if (salt.isEmpty())
            continue;
        // Taken anew for each file, after its salt is read, so disk access does not hold up other
        // callers.
        std::lock_guard guard(m_lock);
        Start(salt, priority);
    }
}

// Start runs under the lock but the wait does not, so a derivation of one file does not block
// requests for others.
QByteArray StoreKeys::KeyFor(const QString& file)
{
    const QByteArray salt = ReadSalt(file);
    if (salt.isEmpty())
        return QByteArray(m_passphrase.constData(), m_passphrase.size()); // a copy of its own to wipe
    std::shared_ptr<Derived> derived;
    {
        std::lock_guard guard(m_lock);
        derived = Start(salt);
    }
    derived->done.wait();
    return RawKeyText(derived->key, salt);
}

// The zero wait only asks: a derivation still running gives false, like an unknown salt.
bool StoreKeys::HasKey(const QByteArray& salt)
{
    std::lock_guard guard(m_lock);
    const auto it = m_bySalt.find(salt);
    return it != m_bySalt.end() &&
           it->second->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// CRYPTO_memcmp needs equal lengths, so the sizes are compared first; its time does not depend on
// where the bytes differ.
bool StoreKeys::SamePassphrase(const QString& passphrase) const
{
    QByteArray other = passphrase.toUtf8();
    const bool same =
        other.size() == m_passphrase.size() &&
        CRYPTO_memcmp(other.constData(), m_passphrase.constData(), std::size_t(other.size())) == 0;
    OPENSSL_cleanse(other.data(), std::size_t(other.size()));
    return same;
}

namespace {

struct StartupKeys
{
    std::mutex lock;
    // Stays true after a failure or a handover, so the keys are begun at most once a run.
    bool begun = false;
    // The installation folder the keys were derived for, compared again when they are taken.
    QString folder;
    std::shared_ptr<StoreKeys> keys;
};

StartupKeys& Startup()
{
    static StartupKeys startup;
    return startup;
}

} // namespace

void BeginStartupKeys()
{
    StartupKeys& startup = Startup();
    std::lock_guard guard(startup.lock);
    if (startup.begun)
        return;
    startup.begun = true;
    try {
        const platform::SecretPair pair = platform::InstallSettings::Load().StoreKey();
        QString passphrase = DecipherSecret(pair.text, pair.phrase);
        startup.keys = std::make_shared<StoreKeys>(passphrase);
        // StoreKeys has made its own UTF-8 bytes by now, so this string can be blanked.
        passphrase.fill(QChar(u'\0'));
        startup.folder = platform::InstallPath(QString());
        startup.keys->Prefetch({platform::InstallPath(u"w58.s3db"_s),
                                platform::InstallPath(u"W58_CAT_ALAPANYAG_asztalos.s3db"_s),
                                platform::InstallPath(u"W58_FOREST.s3db"_s)});
    } catch (const std::exception&) {
        // The opening deciphers the key again and reports what is wrong.
        startup.keys.reset();
    }
}

void BeginTransferKeys(StoreKeys* keys)
{
    if (!keys)
        return;
    try {
        // Only the salts are read on this thread; the derivations run on the workers.
        keys->Prefetch({platform::InstallPath(u"internet.s3db"_s), platform::InstallPath(u"EBR.s3db"_s)},
                       StoreKeys::Priority::Low);
    } catch (const std::exception&) {
        // Derived on demand then, and whatever is wrong reported there.
    }
}

// The holder is emptied whatever the outcome, so a second call gives null. Keys that do not fit
// are destroyed here, which waits for their running derivations.
std::shared_ptr<StoreKeys> TakeStartupKeys(const QString& passphrase)
{
    StartupKeys& startup = Startup();
    std::lock_guard guard(startup.lock);
    std::shared_ptr<StoreKeys> keys = std::move(startup.keys);
    startup.keys.reset();
    if (!keys || startup.folder != platform::InstallPath(QString()) || !keys->SamePassphrase(passphrase))
        return nullptr;
    return keys;
}

} // namespace w58::store
