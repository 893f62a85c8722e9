#pragma once
// Authenticated encryption of a whole file's content (AES-256-GCM), and the
// device key that a store seals its file under. The key lives in a folder of
// its own outside the sandbox root: a copy of the sandbox, as a backup makes,
// holds sealed files and no key, and a sealed file that was changed or comes
// from another device does not open.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/CryptoResult.h"

namespace platform {

class Seal {
public:
    static constexpr std::size_t kKeySize = 32;

    // The magic and format, a fresh 12-byte nonce, the cipher text and the
    // 16-byte tag. `context` (what the content is) is authenticated too: a
    // sealed file of one kind does not open as another. An error only for a
    // key of the wrong length.
    static CryptoResult<Bytes> seal(ByteView key, ByteView plain, std::string_view context);
    // Nothing when the data is not sealed, or not under this key and context,
    // or changed.
    static std::optional<Bytes> open(ByteView key, ByteView sealed, std::string_view context);
    // Whether the data begins as sealed data does (a plain file of an older
    // version does not).
    static bool looksSealed(ByteView data);
};

// The device key of one name, 32 random bytes in <folder>/<name>.key (0600,
// in a 0700 folder), made on first use. Two processes that make it at once
// agree on one key.
class DeviceKey {
public:
    // Replaced: what was in the key's place could be no key (a file of
    // another length, a folder); it was moved aside to `setAside` and a new
    // key made, so what was sealed under the old one is lost.
    enum class Status { Read, Made, Replaced, Unavailable };
    struct Result {
        Status status = Status::Unavailable;
        Bytes key;
        std::string problem;  // why it is unavailable, or what was replaced
        std::optional<std::filesystem::path> setAside;
    };

    // The setting "keychain.device_key_folder", or, where it is empty, the
    // folder "<sandbox root>.keys" beside the sandbox root: each sandbox has
    // its own.
    static std::filesystem::path folder();
    // The key, made when there is none or when what is there can be no key.
    // Unavailable when the folder or the file cannot be read (it may be
    // readable later), or a new key cannot be written: a store then keeps its
    // file as it is.
    static Result get(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace platform
