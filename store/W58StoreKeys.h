#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <future>
#include <map>
#include <memory>
#include <mutex>

// Keys of the store files. The engine derives a file's key from the store key over the file's salt
// (its first 16 bytes) at every keying, 64,000 rounds each; the same key handed over raw with the
// salt, x'<key><salt>', opens the file at once and leaves its format unchanged. So each key is
// derived once a run, on worker threads started before the stores are needed.
namespace w58::store {

constexpr int SaltSize = 16;
constexpr int RawKeySize = 32;
constexpr int KeyRounds = 64000;

// The salt of a store file: its first 16 bytes. Empty when it has none yet (missing, or too short
// to be a keyed store: a new file the engine writes its salt into on the first write).
QByteArray ReadSalt(const QString& path);

// PBKDF2-HMAC-SHA1 of the passphrase over the salt, 64,000 rounds, as the engine derives a file's key.
std::array<unsigned char, RawKeySize> DeriveRawKey(const QByteArray& passphrase, const QByteArray& salt);

// The engine's raw key form, x'<64 hex digits of the key><32 hex digits of the salt>'.
QByteArray RawKeyText(const std::array<unsigned char, RawKeySize>& key, const QByteArray& salt);

// The keys of one store key for the run: derived once per salt, ahead of use where the files are
// known (Prefetch), on demand otherwise. Copies of one file (the order stores of the template)
// share its salt and so its key. Thread-safe. The key material is wiped when it goes.
class StoreKeys
{
public:
    explicit StoreKeys(const QString& passphrase);
    ~StoreKeys(); // waits for derivations still running
    StoreKeys(const StoreKeys&) = delete;
    StoreKeys& operator=(const StoreKeys&) = delete;

    // Reads the salts of these files now and derives their keys on worker threads, one a file;
    // Low ones give way to the rest of the program (for keys not wanted soon).
    enum class Priority { Normal, Low };
    void Prefetch(const QStringList& files, Priority priority = Priority::Normal);

    // What keys the file: its raw key text when it has a salt (waiting for a derivation that is
    // running, deriving here when none was started), otherwise the passphrase. A secret: wipe it.
    QByteArray KeyFor(const QString& file);
    // Whether a file of this salt opens with the raw key now, without deriving (tests, benchmarks).
    bool HasKey(const QByteArray& salt);

    bool SamePassphrase(const QString& passphrase) const;

private:
    struct Derived
    {
        std::array<unsigned char, RawKeySize> key{};
        std::shared_future<void> done;
    };
    std::shared_ptr<Derived> Start(const QByteArray& salt,
                                   Priority priority = Priority::Normal); // under m_lock

    QByteArray m_passphrase;
    std::mutex m_lock;
    std::map<QByteArray, std::shared_ptr<Derived>> m_bySalt;
};

// The run's keys, begun by the program body first thing: deciphers the store key from the
// installation settings and derives the keys of the stores the log-in screen opens (main store
// and the catalogues) in parallel. Does nothing when already begun; a failure (no settings yet)
// is left for the opening to report.
void BeginStartupKeys();
// The keys of the stores only transfers open (the transfer settings, the order-store template),
// derived at low priority: begun by the program body once the stores of the log-in are open, so
// that they take no time from the first screen. Does nothing without keys.
void BeginTransferKeys(StoreKeys* keys);
// The keys begun so, handed over once (to the data module's opening); null when none were begun
// or they were of another installation (W58_ASZTALOS_HOME changed since, tests).
std::shared_ptr<StoreKeys> TakeStartupKeys(const QString& passphrase);

} // namespace w58::store
