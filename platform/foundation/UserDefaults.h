#pragma once
// The user's defaults: a dictionary of property-list values kept in
// "Library/Preferences/<bundle identifier>.plist" under the sandbox root.
//
// Lookup order: the stored values, then the registered defaults (never
// written to the file), then the system's own ("AppleLanguages"). Every change
// is written to the file at once (binary list, atomic replace), so another
// process starting later reads it; synchronize() retries a failed write and
// otherwise picks up what another process wrote since. A file that cannot be
// read as a dictionary is moved aside ("<name>.damaged-<n>") and the store
// starts empty, saying so in the system log; it is never overwritten.
// Safe to use from any thread.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

class UserDefaults {
public:
    // Used when the application bundle names no identifier.
    static constexpr const char* kDefaultIdentifier = "com.dovra.pelix";

    static UserDefaults& standard();
    // Drops what standard() loaded and registered; its next use reads the
    // file again, under the sandbox root of that moment (tests).
    static void resetStandard();

    // A store in a file of the caller's choosing.
    explicit UserDefaults(std::filesystem::path file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::optional<Value> objectForKey(const std::string& key) const;
    // A null value removes the key. A value without a property-list form
    // raises Exception "PropertyListError" and changes nothing.
    void setObjectForKey(const Value& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Typed reads, converting as the phone does: numbers and booleans into
    // one another, texts into numbers ("42") and booleans ("YES", "true", "1").
    std::optional<std::string> stringForKey(const std::string& key) const;
    long long integerForKey(const std::string& key) const;  // 0 when absent
    double doubleForKey(const std::string& key) const;       // 0 when absent
    bool boolForKey(const std::string& key) const;           // false when absent
    std::optional<Bytes> dataForKey(const std::string& key) const;
    void setIntegerForKey(long long value, const std::string& key);
    void setDoubleForKey(double value, const std::string& key);
    void setBoolForKey(bool value, const std::string& key);

    // Merged into the registered defaults (a dictionary; anything else raises
    // Exception "InvalidArgument").
    void registerDefaults(const Value& defaults);
    // Every key visible through objectForKey, with its value.
    Value dictionaryRepresentation() const;
    // False while the file cannot be written.
    bool synchronize();

    std::filesystem::path filePath() const;

    // True once after this store found its file damaged and started empty
    // (it looks at the file first): what it held is lost, and a screen tells the user so.
    bool takeSetAside();

private:
    UserDefaults();  // the standard store: its file is found on first use

    // Tells whether the file changed on disk: every atomic write makes a new inode.
    struct FileStamp {
        bool exists = false;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const std::filesystem::path& file);

    void ensureLoadedLocked() const;
    void loadLocked() const;
    std::optional<Value> lookupLocked(const std::string& key) const;
    void changeLocked(const std::string& key, const Value* value);
    bool saveLocked();
    void resetLocked();

    bool standard_ = false;
    mutable std::mutex mutex_;
    mutable std::filesystem::path file_;
    mutable bool loaded_ = false;
    // The two dictionaries are held apart, so that the header needs only the name of a value.
    mutable std::unique_ptr<Value> stored_;
    mutable FileStamp stamp_;
    // An unusable file that could not be moved aside: left alone, not written.
    mutable bool blocked_ = false;
    mutable bool setAside_ = false;  // a damaged file found, not yet taken
    std::unique_ptr<Value> registered_;
    bool dirty_ = false;
};

}  // namespace platform
