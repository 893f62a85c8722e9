#pragma once
// What a stand-in keeps over a new process of its service on the same folder,
// as a real service keeps its users' data over a restart: one JSON file,
// <folder>/<name>.json, owner-only, written atomically and only when its text
// changed. Users appear there only by an HMAC under a random key of the
// folder's own (<name>.key, DeviceKey), and what would name a person is
// sealed under that key. Not locked: its stand-in holds its own lock.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace sandbox {

class KeptFile {
public:
    // What was read is held apart, so that the stand-ins holding one name
    // values without compiling the JSON library for each of their readers.
    KeptFile();
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    // Takes the key and reads the file. False when no key can be had (a full
    // disk): nothing is kept then and memory alone answers.
    bool open(const std::filesystem::path& folder, const std::string& name);
    bool isOpen() const { return file_.has_value(); }
    // What the last process left: an object, or null when there was none, it
    // is no JSON object, or the key is new (an older file was sealed under
    // another).
    const platform::Value& value() const { return *value_; }
    // The name a user's entry is kept under; empty while not open.
    std::string ownerOf(const std::string& user) const;
    // `text` sealed under the key for `context` (which the opening must name
    // again), in Base64; and back, nothing when it does not open so.
    std::string seal(const std::string& text, const std::string& context) const;
    std::optional<std::string> unseal(const std::string& sealed, const std::string& context) const;
    // Writes `value` unless its text is what the file holds already. A failed
    // write (a full disk) leaves the file as it was.
    void write(const platform::Value& value);

private:
    std::optional<std::filesystem::path> file_;
    platform::Bytes key_;
    std::unique_ptr<platform::Value> value_;
    std::string text_;
};

}  // namespace sandbox
