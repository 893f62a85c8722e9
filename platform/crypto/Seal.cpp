/*
 * Encrypts whole buffers with AES-256-GCM and keeps the 32-byte key files used for that. Sealed
 * data is laid out as 8 bytes of magic, a 12-byte nonce, the cipher text and a 16-byte tag; seal
 * writes this layout and open takes it apart by the same constants. The magic and the caller's
 * context go in as associated data, so both sides must build them alike. The key side runs from
 * reading the file, through moving an unusable one aside under a lock, to linking a fresh key into
 * place, where the link decides between competing processes.
 */
#include "platform/crypto/Seal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <openssl/evp.h>

#include "platform/crypto/OpenSsl.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// A brace list rather than a string literal, so there is no closing zero and sizeof is 8. Changing
// a byte stops existing sealed data from opening.
constexpr char kMagic[] = {'P', 'X', 'S', 'E', 'A', 'L', '\n', '\x01'};
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// The magic has a fixed length, so the context that follows it can be read in only one way.
Bytes associatedData(std::string_view context) {
    // Sized once and filled: g++ 12 warns falsely on the growing inserts.
    Bytes out(sizeof kMagic + context.size());
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    std::copy(context.begin(), context.end(), out.begin() + sizeof kMagic);
    return out;
}

}  // namespace

bool Seal::looksSealed(ByteView data) {
    return data.size() >= sizeof kMagic && std::memcmp(data.data(), kMagic, sizeof kMagic) == 0;
}

// The result is 36 bytes longer than the plain text: 100 bytes become 8 + 12 + 100 + 16 = 136, and
// empty input gives 36.
CryptoResult<Bytes> Seal::seal(ByteView key, ByteView plain, std::string_view context) {
    if (key.size() != kKeySize) return cryptoError(CryptoErrorCode::BadKeyLength, "a seal takes a 32-byte key");
    Bytes out(std::begin(kMagic), std::end(kMagic));
    // GCM must not see the same nonce twice under one key, so each call draws a new one.
    const Bytes nonce = Random::bytes(kNonceSize);
    out.insert(out.end(), nonce.begin(), nonce.end());
    const Bytes aad = associatedData(context);
    ossl::CipherCtx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    const std::size_t start = out.size();
    // Grown to full size before OpenSSL is handed pointers into it, since a later resize could
    // move the buffer.
    out.resize(start + plain.size() + kTagSize);
    // The order matters: a null output marks the first update as associated data, which must come
    // before the text, and the tag exists only after the final step. GCM adds no padding, so the
    // final step writes no bytes and the tag goes straight after the cipher text.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, aad.data(), int(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + start, &n, plain.data(), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + start + n, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), out.data() + start + plain.size()) != 1)
        return cryptoError(CryptoErrorCode::OperationFailed, ossl::lastError("sealing failed"));
    return out;
}

std::optional<Bytes> Seal::open(ByteView key, ByteView sealed, std::string_view context) {
    // The 36-byte minimum keeps the bodySize subtraction below from wrapping around; exactly 36
    // bytes is a sealed empty text.
    if (key.size() != kKeySize || !looksSealed(sealed) || sealed.size() < sizeof kMagic + kNonceSize + kTagSize)
        return std::nullopt;
    const std::uint8_t* nonce = sealed.data() + sizeof kMagic;
    const std::uint8_t* body = nonce + kNonceSize;
    const std::size_t bodySize = sealed.size() - sizeof kMagic - kNonceSize - kTagSize;
    Bytes tag(body + bodySize, body + bodySize + kTagSize);
    const Bytes aad = associatedData(context);
    Bytes plain(bodySize);
    ossl::CipherCtx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    // The updates write plain text before anything is verified. Only the final step compares the
    // tag, so the tag must be set before it and plain may be returned only after it succeeds.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, aad.data(), int(aad.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &n, body, int(bodySize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &n) != 1) {
        // OpenSSL queues errors per thread; emptying the queue keeps this failure from showing up
        // as the reason for a later one.
        ERR_clear_error();
        return std::nullopt;
    }
    return plain;
}

fs::path DeviceKey::folder() {
    const std::string named = Settings::shared().string("keychain.device_key_folder");
    if (!named.empty()) return named;
    fs::path root = Files::sandboxRoot().lexically_normal();
    // "/data/box/" becomes "/data/box" here and gives "/data/box.keys". Without this step the file
    // name would be empty and the keys would land in "/data/box/.keys", inside the sandbox.
    if (!root.has_filename()) root = root.parent_path();  // a trailing separator
    return root.parent_path() / (root.filename().string() + ".keys");
}

namespace {

// NotAKey: something is there that can never be a key (a file of another
// length, a folder); Failed: the key may be there but cannot be read now.
enum class ReadKey { Found, Missing, NotAKey, Failed };

ReadKey readKey(const fs::path& file, Bytes& key, std::string& problem) {
    // O_NONBLOCK keeps the open from waiting for a writer when a FIFO has the key's name. A folder
    // opens for reading too, and the fstat below sorts both out.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A folder that does not exist yet also gives ENOENT, so first use counts as Missing.
        if (errno == ENOENT) return ReadKey::Missing;
        problem = "cannot read " + file.string() + ": " + std::strerror(errno);
        return ReadKey::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = file.string() + " is not a key (not a file)";
        return ReadKey::NotAKey;
    }
    // One byte of room beyond the key, so a longer file reads as 33 bytes instead of passing for a
    // key.
    key.assign(Seal::kKeySize + 1, 0);
    ssize_t got;
    do got = ::read(fd, key.data(), key.size());
    while (got < 0 && errno == EINTR);
    // Saved because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (got < 0) {
        problem = "cannot read " + file.string() + ": " + std::strerror(error);
        return ReadKey::Failed;
    }
    if (got != ssize_t(Seal::kKeySize)) {
        problem = file.string() + " is not a key (" + std::to_string(got) + (got > ssize_t(Seal::kKeySize) ? " or more" : "") + " bytes)";
        return ReadKey::NotAKey;
    }
    key.resize(Seal::kKeySize);
    return ReadKey::Found;
}

// An exclusive lock of the folder's key of one name, held while it lives:
// of the processes that find no key in its place, one moves it aside.
class KeyLock {
public:
    // The lock is on a file beside the key, because the key itself is renamed while the lock is
    // held. A signal can interrupt the wait, hence the retry.
    explicit KeyLock(const fs::path& file) : fd_(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    // Closing the descriptor releases the flock.
    ~KeyLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;

private:
    int fd_;
};

}  // namespace

DeviceKey::Result DeviceKey::get(const fs::path& folder, std::string_view name) {
    // The status starts as Unavailable, so the early returns below only need to leave a problem
    // text.
    Result result;
    const fs::path file = folder / (std::string(name) + ".key");
    switch (readKey(file, result.key, result.problem)) {
        case ReadKey::Found: result.status = Status::Read; return result;
        case ReadKey::Failed: return result;
        case ReadKey::NotAKey: {
            // What no key can be would leave every store under it unable to keep a thing, for good:
            // it goes aside, kept for inspection, and a new key takes its place.
            KeyLock lock(file);
            // Read again under the lock, as the first answer may be out of date by the time the
            // lock is granted.
            switch (readKey(file, result.key, result.problem)) {
                case ReadKey::Found: result.status = Status::Read; return result;  // another process made one meanwhile
                case ReadKey::Failed: return result;
                // Another process has moved the bad file aside but not yet linked its new key;
                // both go on and the link below settles it.
                case ReadKey::Missing: break;
                case ReadKey::NotAKey: {
                    auto aside = Files::moveAside(file);
                    if (!aside) {
                        result.problem += "; it cannot be moved aside";
                        return result;
                    }
                    result.setAside = *aside;
                    break;
                }
            }
            break;
        }
        case ReadKey::Missing: break;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // ec is not looked at; the write and the link decide whether the folder is usable.
    fs::permissions(folder, fs::perms::owner_all, ec);
    // Written whole under a name of its own, then linked to the key's name: a
    // link never replaces a key another process made meanwhile.
    const Bytes fresh = Random::bytes(Seal::kKeySize);
    // The process id and a random number keep simultaneous makers from writing to one temporary
    // file.
    const fs::path made = folder / (std::string(name) + ".key.new-" + std::to_string(::getpid()) + "-" +
                                std::to_string(Random::uint32()));
    const bool written =
        Files::writeAtomically(made, fresh.data(), fresh.size(), fs::perms::owner_read | fs::perms::owner_write);
    const int linked = written ? ::link(made.c_str(), file.c_str()) : -1;
    // Taken before the remove, which may change errno.
    const int linkError = errno;
    // This drops only the temporary name; after a successful link the key lives on under its own.
    fs::remove(made, ec);
    if (linked == 0) {
        result.status = result.setAside ? Status::Replaced : Status::Made;
        result.key = fresh;
        // After a replacement the text stays, since it says what was wrong with the old file.
        if (!result.setAside) result.problem.clear();
        return result;
    }
    // Another maker linked first, so its key is used and the fresh one is dropped.
    if (written && linkError == EEXIST && readKey(file, result.key, result.problem) == ReadKey::Found) {
        result.status = Status::Read;
        return result;
    }
    result.problem = "cannot make the device key " + file.string() + ": " +
                     (written ? std::strerror(linkError) : "the folder cannot be written");
    return result;
}

}  // namespace platform
