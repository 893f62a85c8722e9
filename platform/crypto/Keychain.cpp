#include "platform/crypto/Keychain.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/Seal.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr int kFormat = 1;
// What the seal authenticates besides the content, and the device key's name.
constexpr const char* kSealContext = "keychain";
constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

fs::path lockPathOf(const fs::path& file) {
    auto path = file;
    path += ".lock";
    return path;
}

void ensureFolder(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
        fs::create_directories(file.parent_path(), ec);
        fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
    }
}

// Serialises writers of other processes between their read and their write,
// so that no process overwrites an item another one has just added. Its file
// also holds the change count (the first 8 bytes) that readers map.
class FileLock {
public:
    explicit FileLock(const fs::path& file) {
        // The folder first: the first write of a keychain is serialised too.
        ensureFolder(file);
        fd_ = ::open(lockPathOf(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// After a write, with the file lock held (so no other writer counts in
// between). Through write(), not a mapping: a full disk is an error here, not
// a fault.
void noteChange(const fs::path& file) {
    const int fd = ::open(lockPathOf(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    std::uint64_t count = 0;
    if (fd >= 0 && ::pread(fd, &count, sizeof count, 0) != ssize_t(sizeof count)) count = 0;
    ++count;
    if (fd < 0 || ::pwrite(fd, &count, sizeof count, 0) != ssize_t(sizeof count))
        Log::system().warn("Keychain: could not count a change of {}; other keychains see it later",
                           file.string());
    if (fd >= 0) ::close(fd);
}

// Reading: any missing field or wrong type makes the whole file damaged.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string text(const Value& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return {};
    if (!it->is_string()) throw Damaged(std::string("field \"") + name + "\" is not text");
    return it->get<std::string>();
}

Bytes bytes(const Value& object, const char* name) {
    auto decoded = Base64::decode(text(object, name));
    if (!decoded) throw Damaged(std::string("field \"") + name + "\": " + decoded.error().message);
    return std::move(decoded).value();
}

const Value& list(const Value& root, const char* name) {
    static const Value empty = Value::array();
    auto it = root.find(name);
    if (it == root.end()) return empty;
    if (!it->is_array()) throw Damaged(std::string("\"") + name + "\" is not a list");
    return *it;
}

std::string encoded(ByteView data) { return Base64::encode(data); }

const char* className(KeychainKeyClass keyClass) {
    return keyClass == KeychainKeyClass::Private ? "private" : "public";
}

std::optional<std::string> readAll(int fd) {
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return text;
        text.append(buffer, std::size_t(n));
    }
}

bool sameBytes(ByteView a, ByteView b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool sameName(const KeychainPassword& a, const KeychainPassword& b) {
    return a.service == b.service && a.account == b.account;
}
bool sameName(const KeychainKey& a, const KeychainKey& b) {
    return a.keyClass == b.keyClass && sameBytes(a.applicationTag, b.applicationTag);
}

template <class T>
const T* named(const std::vector<T>& items, const T& like) {
    auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return sameName(item, like); });
    return it == items.end() ? nullptr : &*it;
}

// A change made over `base` (giving `wanted`) put over what the file holds
// `now`. An item that the file no longer holds as in `base` was written after
// the change was made: that is the newer one, and it stays.
template <class T>
std::vector<T> merged(const std::vector<T>& base, const std::vector<T>& wanted, const std::vector<T>& now) {
    auto untouched = [](const T* before, const T* after) { return before ? after && *after == *before : !after; };
    std::vector<T> out = now;
    for (const T& item : wanted) {
        const T* before = named(base, item);
        if (before && *before == item) continue;  // not part of the change
        const T* after = named(now, item);
        if (!untouched(before, after)) continue;
        if (after)
            *std::find_if(out.begin(), out.end(), [&](const T& o) { return sameName(o, item); }) = item;
        else
            out.push_back(item);
    }
    for (const T& item : base) {
        if (named(wanted, item)) continue;
        const T* after = named(now, item);
        if (after && *after == item) std::erase_if(out, [&](const T& o) { return sameName(o, item); });
    }
    return out;
}

// The items of `items` that `pick` takes, as the file holds them (or gone where it holds none).
template <class T, class Pick>
void asInFile(std::vector<T>& items, const std::vector<T>& file, const Pick& pick) {
    std::vector<T> out;
    for (const T& item : items) {
        if (!pick(item))
            out.push_back(item);
        else if (const T* kept = named(file, item))
            out.push_back(*kept);
    }
    for (const T& item : file)
        if (pick(item) && !named(out, item)) out.push_back(item);
    items = std::move(out);
}

}  // namespace

Keychain::Identity Keychain::identityOf(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<unsigned long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

Keychain& Keychain::standard() {
    static Keychain keychain(defaultFile());
    return keychain;
}

fs::path Keychain::defaultFile() { return Files::libraryDir() / "Keychains" / "keychain.json"; }

// A leftover of a killed write is a full copy of the secrets: it goes when the keychain opens.
Keychain::Keychain(fs::path file, fs::path keyFolder) : file_(std::move(file)), keyFolder_(std::move(keyFolder)) {
    Files::removeLeftovers(file_);
}

const Bytes* Keychain::deviceKey() const {
    if (!key_) {
        auto got = DeviceKey::get(keyFolder_, kSealContext);
        if (got.status == DeviceKey::Status::Unavailable) {
            if (!keyProblemLogged_)
                Log::system().error("Keychain: no device key ({}); {} is left as it is", got.problem, file_.string());
            keyProblemLogged_ = true;
            return nullptr;
        }
        keyProblemLogged_ = false;
        // The sealed file cannot open under the new key: it is then moved aside as damaged, and the user told.
        if (got.status == DeviceKey::Status::Replaced)
            Log::system().error("Keychain: the device key could not be read ({}); moved aside to {}, a new key made",
                                got.problem, got.setAside->string());
        key_ = std::move(got.key);
    }
    return &*key_;
}

void Keychain::sealPlainFile() const {
    sealPending_ = false;
    FileLock fileLock(file_);
    // Another process may have written since this one read: only the text read is sealed.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    std::optional<std::string> now;
    if (fd >= 0) {
        now = readAll(fd);
        ::close(fd);
    }
    if (!now || !loadedText_ || *now != *loadedText_) return;
    const Bytes* key = deviceKey();
    if (!key) return;
    auto sealed = Seal::seal(*key, bytesOf(*now), kSealContext);
    if (!sealed || !Files::writeAtomically(file_, sealed->data(), sealed->size(), kOwnerOnly)) {
        Log::system().warn("Keychain: could not seal the plain file {}; it is sealed at the next write",
                           file_.string());
        return;
    }
    noteChange(file_);
    loadedText_ = toString(*sealed);
    forgetRead();
    Log::system().info("Keychain: sealed the plain file {}", file_.string());
}

Keychain::~Keychain() {
    forgetRead();
    unmapChangeCount();
}

std::uint64_t Keychain::changesNow() const {
    return __atomic_load_n(changeCount_, __ATOMIC_ACQUIRE);
}

void Keychain::mapChangeCount() const {
    // No folder, no keychain yet: nothing to map (the open does not make the folder).
    const int fd = ::open(lockPathOf(file_).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat st {};
    // Growing the file to the count's size keeps a count already written (only new bytes are zero).
    if (::fstat(fd, &st) == 0 &&
        (st.st_size >= off_t(sizeof(std::uint64_t)) || ::ftruncate(fd, sizeof(std::uint64_t)) == 0)) {
        void* at = ::mmap(nullptr, sizeof(std::uint64_t), PROT_READ, MAP_SHARED, fd, 0);
        if (at != MAP_FAILED) {
            changeCount_ = static_cast<const std::uint64_t*>(at);
            changeDevice_ = static_cast<unsigned long long>(st.st_dev);
            changeInode_ = static_cast<unsigned long long>(st.st_ino);
        }
    }
    ::close(fd);
}

void Keychain::unmapChangeCount() const {
    if (changeCount_) ::munmap(const_cast<std::uint64_t*>(changeCount_), sizeof(std::uint64_t));
    changeCount_ = nullptr;
    seenValid_ = false;
}

void Keychain::forgetRead() const {
    if (readFd_ >= 0) ::close(readFd_);
    readFd_ = -1;
}

const Keychain::Contents& Keychain::current(bool fresh) const {
    const Contents& file = fileContents(fresh);
    if (!refused_) return file;
    rebasePending();
    if (!fresh && refused_ && std::chrono::steady_clock::now() >= nextRetry_) writePending();
    return refused_ ? refused_->wanted : contents_;
}

void Keychain::rebasePending() const {
    // A file that cannot be read holds no news: the change waits as it is.
    if (!refused_ || unreadable_ || refused_->base == contents_) return;
    Contents wanted{merged(refused_->base.passwords, refused_->wanted.passwords, contents_.passwords),
                    merged(refused_->base.keys, refused_->wanted.keys, contents_.keys)};
    refused_->base = contents_;
    refused_->wanted = std::move(wanted);
    if (refused_->wanted == contents_) refused_.reset();
}

void Keychain::writePending() const {
    nextRetry_ = std::chrono::steady_clock::now() + kRetry;
    FileLock fileLock(file_);
    fileContents(true);
    rebasePending();
    if (refused_) save(refused_->wanted);
}

const Keychain::Contents& Keychain::fileContents(bool fresh) const {
    const auto clock = std::chrono::steady_clock::now();
    if (!fresh && seenValid_ && clock < nextCheck_ && changesNow() == seenChanges_) return contents_;
    if (changeCount_ && clock >= nextCheck_) {
        // The lock file removed or replaced by hand: its writers count in the new one.
        struct stat lock {};
        if (::stat(lockPathOf(file_).c_str(), &lock) != 0 ||
            static_cast<unsigned long long>(lock.st_dev) != changeDevice_ ||
            static_cast<unsigned long long>(lock.st_ino) != changeInode_)
            unmapChangeCount();
    }
    if (!changeCount_ && clock >= nextMapTry_) {
        mapChangeCount();
        nextMapTry_ = clock + kRecheck;  // where there is none to map, not tried on every look-up
    }
    // Taken before the file is looked at: a write after this look counts past it.
    seenValid_ = changeCount_ != nullptr;
    if (seenValid_) seenChanges_ = changesNow();
    nextCheck_ = clock + kRecheck;
    struct stat now {};
    // The kept descriptor answers without a walk of the path (a look-up per request): a writer that renames
    // a new file over the name, or removes it, leaves the old inode without a link.
    if (readFd_ >= 0 && loadedText_ && ::fstat(readFd_, &now) == 0 && now.st_nlink > 0 &&
        identityOf(now) == readIdentity_)
        return contents_;
    forgetRead();
    // Read through the descriptor that is kept, so the text is that file's.
    std::optional<std::string> data;
    bool exists = true;
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &now) == 0 && S_ISDIR(now.st_mode)) {
        // A folder in the file's place would refuse every write for good: it goes aside, and no item is kept.
        ::close(fd);
        fd = -1;
        auto aside = Files::moveAside(file_);
        Log::system().warn("Keychain: {} is a folder; moved aside to {}; starting with an empty keychain",
                           file_.string(), aside ? aside->string() : std::string("(could not move)"));
        setAside_ = true;
        errno = aside ? ENOENT : EISDIR;
    }
    if (fd < 0) {
        exists = errno != ENOENT && errno != ENOTDIR;
    } else if (::fstat(fd, &now) == 0 && (data = readAll(fd))) {
        readFd_ = fd;
        readIdentity_ = identityOf(now);
    } else {
        ::close(fd);
    }
    if (exists && !data) {
        if (!unreadable_)
            Log::system().error("Keychain: cannot read {}; reading it as empty and leaving it untouched",
                                file_.string());
        unreadable_ = true;
        loadedText_.reset();
        contents_ = {};
        seenValid_ = false;  // looked at again on the next look-up, as it may become readable
        return contents_;
    }
    if (!data) data.emplace();  // no file: an empty keychain
    if (loadedText_ && *loadedText_ == *data) {
        unreadable_ = false;
        return contents_;
    }
    const bool sealed = Seal::looksSealed(bytesOf(*data));
    const Bytes* key = sealed ? deviceKey() : nullptr;
    if (sealed && !key) {
        // Without its key the file cannot be told from a damaged one: it stays, and nothing is written over it.
        unreadable_ = true;
        loadedText_.reset();
        contents_ = {};
        seenValid_ = false;
        return contents_;
    }
    unreadable_ = false;
    contents_ = {};
    loadedText_ = *data;
    sealPending_ = false;
    if (data->empty()) return contents_;
    try {
        std::string plain;
        if (sealed) {
            auto opened = Seal::open(*key, bytesOf(*data), kSealContext);
            if (!opened) throw Damaged("sealed under another device's key, or changed");
            plain = toString(*opened);
        }
        Value root = Value::parse(sealed ? plain : *data);
        if (!root.is_object()) throw Damaged("not a JSON object");
        // Compared as a number: a huge or fractional value is no format of ours either.
        auto format = root.find("format");
        if (format == root.end() || !format->is_number() || format->get<double>() != kFormat)
            throw Damaged("unknown format");
        Contents read;
        for (const auto& entry : list(root, "genericPasswords")) {
            if (!entry.is_object()) throw Damaged("an item is not an object");
            read.passwords.push_back({text(entry, "service"), text(entry, "account"), bytes(entry, "data"),
                                      text(entry, "label"), text(entry, "description"), bytes(entry, "generic"),
                                      text(entry, "accessible")});
        }
        for (const auto& entry : list(root, "keys")) {
            if (!entry.is_object()) throw Damaged("a key is not an object");
            const std::string keyClass = text(entry, "keyClass");
            if (keyClass != "public" && keyClass != "private") throw Damaged("unknown key class");
            read.keys.push_back({bytes(entry, "applicationTag"), text(entry, "label"),
                                 keyClass == "private" ? KeychainKeyClass::Private : KeychainKeyClass::Public,
                                 bytes(entry, "data"), bytes(entry, "persistentReference")});
        }
        contents_ = std::move(read);
        // A plain file of an older version: read once, then sealed where it lies. A writer seals it as it writes.
        sealPending_ = !sealed;
    } catch (const std::exception& e) {
        auto aside = Files::moveAside(file_);
        Log::system().warn("Keychain: {} is damaged ({}); moved aside to {}; starting with an empty keychain",
                           file_.string(), e.what(), aside ? aside->string() : std::string("(could not move)"));
        setAside_ = true;
        forgetRead();
        if (aside) {
            loadedText_ = std::string();
        } else {
            unreadable_ = true;  // keep the damaged file rather than overwrite it
            loadedText_.reset();
            seenValid_ = false;
        }
    }
    if (sealPending_ && !fresh) sealPlainFile();
    return contents_;
}

bool Keychain::save(Contents next) const {
    if (unreadable_) {
        Log::system().error("Keychain: not writing {}: the file there could not be read", file_.string());
        return false;
    }
    Value root = Value::object();
    root["format"] = kFormat;
    Value passwords = Value::array();
    for (const auto& p : next.passwords) {
        passwords.push_back({{"service", p.service},
                             {"account", p.account},
                             {"data", encoded(p.data)},
                             {"label", p.label},
                             {"description", p.description},
                             {"generic", encoded(p.generic)},
                             {"accessible", p.accessible}});
    }
    Value keys = Value::array();
    for (const auto& k : next.keys) {
        keys.push_back({{"applicationTag", encoded(k.applicationTag)},
                        {"label", k.label},
                        {"keyClass", className(k.keyClass)},
                        {"data", encoded(k.data)},
                        {"persistentReference", encoded(k.persistentReference)}});
    }
    root["genericPasswords"] = std::move(passwords);
    root["keys"] = std::move(keys);

    ensureFolder(file_);
    const Bytes* key = deviceKey();
    if (!key) return false;
    auto sealed = Seal::seal(*key, bytesOf(root.dump()), kSealContext);
    if (!sealed) return false;
    const std::string serialised = toString(*sealed);
    if (!Files::writeAtomically(file_, serialised.data(), serialised.size(), kOwnerOnly)) {
        UserNotices::postUnsaved(errno, "登录信息");
        // Tried again every kRetry while it waits: said once.
        if (!refused_)
            Log::system().error("Keychain: could not write {}; the change is kept and written once it can be",
                                file_.string());
        refused_ = Refused{contents_, std::move(next)};
        nextRetry_ = std::chrono::steady_clock::now() + kRetry;
        return false;
    }
    if (refused_) Log::system().info("Keychain: wrote {} with the change it could not take before", file_.string());
    refused_.reset();
    sealPending_ = false;
    noteChange(file_);
    nextMapTry_ = {};  // the folder is there now
    contents_ = std::move(next);
    loadedText_ = serialised;
    forgetRead();  // the next look-up reads the file once, and parses it only if another writer came between
    return true;
}

bool Keychain::setPassword(std::string_view service, std::string_view account, ByteView data) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    Contents next = current(true);
    auto it = std::find_if(next.passwords.begin(), next.passwords.end(),
                           [&](const auto& p) { return p.service == service && p.account == account; });
    if (it == next.passwords.end()) {
        next.passwords.push_back({std::string(service), std::string(account), {}, {}, {}, {}, {}});
        it = std::prev(next.passwords.end());
    }
    it->data.assign(data.begin(), data.end());
    return save(std::move(next));
}

std::optional<KeychainPassword> Keychain::item(std::string_view service, std::string_view account) const {
    std::lock_guard lock(mutex_);
    for (const auto& p : current().passwords)
        if (p.service == service && p.account == account) return p;
    return std::nullopt;
}

// The password alone is copied out, not its whole item: a store reads two of them on every look-up.
std::optional<Bytes> Keychain::password(std::string_view service, std::string_view account) const {
    std::lock_guard lock(mutex_);
    for (const auto& p : current().passwords)
        if (p.service == service && p.account == account) return p.data;
    return std::nullopt;
}

std::optional<std::string> Keychain::passwordText(std::string_view service, std::string_view account) const {
    std::lock_guard lock(mutex_);
    for (const auto& p : current().passwords)
        if (p.service == service && p.account == account) return std::string(p.data.begin(), p.data.end());
    return std::nullopt;
}

bool Keychain::removeWhere(const std::function<bool(const KeychainPassword&)>& password,
                           const std::function<bool(const KeychainKey&)>& key, bool always) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    Contents seen = current(true);
    Contents next = seen;
    const auto removed = std::erase_if(next.passwords, password) + std::erase_if(next.keys, key);
    if (removed == 0 && !always) return false;
    if (save(next)) return true;
    if (!refused_ || !(refused_->wanted == next)) return false;  // not written for another reason
    // Refused: the items read as the file holds them, and the rest of the kept change stays.
    asInFile(seen.passwords, contents_.passwords, password);
    asInFile(seen.keys, contents_.keys, key);
    refused_->wanted = std::move(seen);
    if (refused_->wanted == refused_->base) refused_.reset();
    // Gone for certain where the file held none of them.
    return std::none_of(contents_.passwords.begin(), contents_.passwords.end(), password) &&
           std::none_of(contents_.keys.begin(), contents_.keys.end(), key);
}

bool Keychain::deletePassword(std::string_view service, std::string_view account) {
    return removeWhere([&](const KeychainPassword& p) { return p.service == service && p.account == account; },
                       [](const KeychainKey&) { return false; });
}

std::vector<std::string> Keychain::accounts(std::string_view service) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& p : current().passwords)
        if (p.service == service) out.push_back(p.account);
    return out;
}

bool Keychain::setItem(const KeychainPassword& item) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    Contents next = current(true);
    auto it = std::find_if(next.passwords.begin(), next.passwords.end(),
                           [&](const auto& p) { return p.service == item.service && p.account == item.account; });
    if (it == next.passwords.end())
        next.passwords.push_back(item);
    else
        *it = item;
    return save(std::move(next));
}

std::vector<KeychainPassword> Keychain::items() const {
    std::lock_guard lock(mutex_);
    return current().passwords;
}

std::optional<KeychainPassword> Keychain::itemWithGeneric(ByteView generic) const {
    std::lock_guard lock(mutex_);
    for (const auto& p : current().passwords)
        if (sameBytes(p.generic, generic)) return p;
    return std::nullopt;
}

std::optional<std::string> Keychain::accountWithGeneric(ByteView generic) const {
    std::lock_guard lock(mutex_);
    for (const auto& p : current().passwords)
        if (sameBytes(p.generic, generic)) return p.account;
    return std::nullopt;
}

bool Keychain::updateItem(std::string_view service, std::string_view account, const KeychainPassword& next) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    Contents contents = current(true);
    auto named = [](std::string_view s, std::string_view a) {
        return [s, a](const KeychainPassword& p) { return p.service == s && p.account == a; };
    };
    auto it = std::find_if(contents.passwords.begin(), contents.passwords.end(), named(service, account));
    if (it == contents.passwords.end()) return false;
    const bool renamed = next.service != service || next.account != account;
    if (renamed && std::any_of(contents.passwords.begin(), contents.passwords.end(), named(next.service, next.account)))
        return false;
    *it = next;
    return save(std::move(contents));
}

std::optional<Bytes> Keychain::storeKey(const KeychainKey& key, bool replace) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    Contents next = current(true);
    auto same = [&](const KeychainKey& k) {
        return k.keyClass == key.keyClass && sameBytes(k.applicationTag, key.applicationTag);
    };
    if (!replace && std::any_of(next.keys.begin(), next.keys.end(), same)) return std::nullopt;
    std::erase_if(next.keys, same);
    KeychainKey stored = key;
    stored.persistentReference = Random::bytes(16);
    next.keys.push_back(stored);
    if (!save(std::move(next))) return std::nullopt;
    return stored.persistentReference;
}

std::optional<Bytes> Keychain::addKey(const KeychainKey& key) { return storeKey(key, false); }

std::optional<Bytes> Keychain::setKey(const KeychainKey& key) { return storeKey(key, true); }

std::optional<KeychainKey> Keychain::key(ByteView applicationTag, KeychainKeyClass keyClass) const {
    std::lock_guard lock(mutex_);
    for (const auto& k : current().keys)
        if (k.keyClass == keyClass && sameBytes(k.applicationTag, applicationTag)) return k;
    return std::nullopt;
}

std::optional<KeychainKey> Keychain::keyWithLabel(std::string_view label) const {
    std::lock_guard lock(mutex_);
    for (const auto& k : current().keys)
        if (k.label == label) return k;
    return std::nullopt;
}

std::optional<KeychainKey> Keychain::keyWithPersistentReference(ByteView reference) const {
    std::lock_guard lock(mutex_);
    for (const auto& k : current().keys)
        if (!reference.empty() && sameBytes(k.persistentReference, reference)) return k;
    return std::nullopt;
}

std::vector<KeychainKey> Keychain::keys() const {
    std::lock_guard lock(mutex_);
    return current().keys;
}

bool Keychain::deleteKey(ByteView applicationTag, std::optional<KeychainKeyClass> keyClass) {
    return removeWhere([](const KeychainPassword&) { return false; }, [&](const KeychainKey& k) {
        return (!keyClass || k.keyClass == *keyClass) && sameBytes(k.applicationTag, applicationTag);
    });
}

bool Keychain::clear() {
    return removeWhere([](const KeychainPassword&) { return true; }, [](const KeychainKey&) { return true; }, true);
}

bool Keychain::flushKept() {
    std::lock_guard lock(mutex_);
    if (refused_) writePending();
    return !refused_;
}

bool Keychain::takeSetAside() {
    std::lock_guard lock(mutex_);
    current();
    return std::exchange(setAside_, false);
}

}  // namespace platform
