#pragma once
// The keychain: secret items kept in one file readable only by the user
// (mode 0600), written atomically, shared by every process of the sandbox.
// The file is sealed (Seal.h) under a device key kept outside the sandbox, so
// a copy of the sandbox reveals no secret; a plain file of an older version
// is read and sealed. A damaged file, or a sealed one that this device's key
// does not open, is moved aside and the keychain starts empty; a sealed file
// whose key cannot be read is left alone and reads as empty.
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/CryptoResult.h"
#include "platform/crypto/Seal.h"

namespace platform {

// A generic-password item; service and account together name it.
struct KeychainPassword {
    std::string service;
    std::string account;
    Bytes data;
    std::string label;
    std::string description;
    Bytes generic;           // the free "generic" attribute
    std::string accessible;  // when the item may be read, e.g. "afterFirstUnlock"

    bool operator==(const KeychainPassword&) const = default;
};

enum class KeychainKeyClass { Public, Private };

// A key item (RSA); application tag and key class together name it.
struct KeychainKey {
    Bytes applicationTag;
    std::string label;
    KeychainKeyClass keyClass = KeychainKeyClass::Public;
    Bytes data;                 // the key's DER bytes
    Bytes persistentReference;  // given by the keychain when the item is added

    bool operator==(const KeychainKey&) const = default;
};

class Keychain {
public:
    // The keychain of the sandbox: Library/Keychains/keychain.json.
    static Keychain& standard();
    static std::filesystem::path defaultFile();

    // `keyFolder`: where its device key lives (DeviceKey::folder() for the sandbox's).
    explicit Keychain(std::filesystem::path file, std::filesystem::path keyFolder = DeviceKey::folder());
    ~Keychain();
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Writers return false when the file could not be written, and the
    // system log says why. A change that the disk refused (full, read-only)
    // is kept: this keychain reads it as made, and writes it, with what else
    // it keeps, at its next write or at a look-up once there is room; an item
    // that another keychain changed meanwhile keeps that newer change. A
    // removal is not kept for later: refused, the item reads as the file
    // holds it. A file that cannot be read, or no device key, leaves the
    // keychain as it was.

    // Generic passwords by service and account; setting replaces the item.
    bool setPassword(std::string_view service, std::string_view account, ByteView data);
    bool setPasswordText(std::string_view service, std::string_view account, std::string_view text) {
        return setPassword(service, account, bytesOf(text));
    }
    std::optional<Bytes> password(std::string_view service, std::string_view account) const;
    std::optional<std::string> passwordText(std::string_view service, std::string_view account) const;
    // True when an item was there and is gone.
    bool deletePassword(std::string_view service, std::string_view account);
    // Accounts of a service, in the order the items were added.
    std::vector<std::string> accounts(std::string_view service) const;

    // Whole items, with every attribute.
    bool setItem(const KeychainPassword& item);
    std::optional<KeychainPassword> item(std::string_view service, std::string_view account) const;
    std::vector<KeychainPassword> items() const;
    // The first item whose generic attribute holds exactly these bytes.
    std::optional<KeychainPassword> itemWithGeneric(ByteView generic) const;
    // The account of that item alone, for look-ups that need nothing else.
    std::optional<std::string> accountWithGeneric(ByteView generic) const;
    // Replaces the item named by service and account with `next` where it
    // stands, in one write (its account may change). False when there is no
    // such item, or when `next` would collide with another item's name.
    bool updateItem(std::string_view service, std::string_view account, const KeychainPassword& next);

    // Key items. Adding fails (nothing) when an item with the same tag and
    // class exists; setting replaces it. Both give the persistent reference.
    std::optional<Bytes> addKey(const KeychainKey& key);
    std::optional<Bytes> setKey(const KeychainKey& key);
    std::optional<KeychainKey> key(ByteView applicationTag,
                                   KeychainKeyClass keyClass = KeychainKeyClass::Public) const;
    std::optional<KeychainKey> keyWithLabel(std::string_view label) const;
    std::optional<KeychainKey> keyWithPersistentReference(ByteView reference) const;
    std::vector<KeychainKey> keys() const;
    // Every key with the tag, or only those of one class; true when any was removed.
    bool deleteKey(ByteView applicationTag, std::optional<KeychainKeyClass> keyClass = std::nullopt);

    // Removes every item.
    bool clear();

    // Writes a change the disk refused now, whatever the time since it was
    // last tried: for the moments after which the process may end unseen
    // (the application leaves the front or terminates). True when nothing
    // is left unwritten.
    bool flushKept();

    // True once after this keychain moved a damaged file aside (it looks at
    // the file first): what it held is lost, and a screen tells the user so.
    bool takeSetAside();

private:
    struct Contents {
        std::vector<KeychainPassword> passwords;
        std::vector<KeychainKey> keys;
        bool operator==(const Contents&) const = default;
    };
    // All with mutex_ held. Writers pass `fresh`, with the file lock held:
    // they look at the file whatever the change count says, so that a change
    // made around this class is never written over.
    // The items as this keychain sees them: the file's, with a refused change
    // over them. A look-up (not fresh) writes that change when its time has come.
    const Contents& current(bool fresh = false) const;
    // The file's items alone.
    const Contents& fileContents(bool fresh) const;
    // Writes `next` over the file's items just read (fresh); a refusal of
    // the disk keeps `next` as the refused change.
    bool save(Contents next) const;
    // The refused change put over what the file holds now.
    void rebasePending() const;
    // With mutex_ held and no file lock.
    void writePending() const;
    // Removes what `password` and `key` pick, in one write. True when any was removed.
    bool removeWhere(const std::function<bool(const KeychainPassword&)>& password,
                     const std::function<bool(const KeychainKey&)>& key, bool always = false);
    std::optional<Bytes> storeKey(const KeychainKey& key, bool replace);

    // The device key, read or made on first need: nothing when it cannot be had.
    const Bytes* deviceKey() const;
    // With mutex_ held and no file lock: seals the plain file just read.
    void sealPlainFile() const;

    std::filesystem::path file_;
    std::filesystem::path keyFolder_;
    mutable std::optional<Bytes> key_;
    mutable bool sealPending_ = false;  // the file read was plain
    mutable bool keyProblemLogged_ = false;
    mutable std::mutex mutex_;
    mutable Contents contents_;
    // The file's text as last read or written: parsed only when it differs.
    mutable std::optional<std::string> loadedText_;
    mutable bool unreadable_ = false;      // there but not readable: never overwrite it
    mutable bool setAside_ = false;        // a damaged file moved aside, not yet taken
    // A change the disk refused: the file's items it was made over, and the
    // items with it. Written again at a look-up at most every kRetry.
    struct Refused {
        Contents base;
        Contents wanted;
    };
    static constexpr std::chrono::milliseconds kRetry{500};
    mutable std::optional<Refused> refused_;
    mutable std::chrono::steady_clock::time_point nextRetry_{};
    // The file last read stays open, so that its inode number cannot pass to
    // another file: while that inode keeps a link, unchanged in size and
    // times, it is not read again. Every writer replaces the file by renaming
    // a new one over it, which gives the name a new inode and unlinks the old.
    struct Identity {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0, changed = 0;  // nanoseconds
        bool operator==(const Identity&) const = default;
    };
    mutable int readFd_ = -1;
    mutable Identity readIdentity_;
    void forgetRead() const;
    static Identity identityOf(const struct ::stat& st);

    // Every write through this class, in any process, adds one to a count
    // kept in the lock file, which each keychain maps. While the count stands
    // the contents read last are current and the file is not looked at; a
    // change made around this class (the file removed or replaced by hand)
    // is looked for at most kRecheck after the last look.
    static constexpr std::chrono::milliseconds kRecheck{100};
    mutable const std::uint64_t* changeCount_ = nullptr;  // mapped, read-only
    mutable unsigned long long changeDevice_ = 0, changeInode_ = 0;
    mutable std::uint64_t seenChanges_ = 0;
    mutable bool seenValid_ = false;
    mutable std::chrono::steady_clock::time_point nextCheck_{}, nextMapTry_{};
    std::uint64_t changesNow() const;
    void mapChangeCount() const;
    void unmapChangeCount() const;
};

}  // namespace platform
