#pragma once
// Resource bundles: the application bundle (the resources folder) and the
// bundles inside it ("resources/<Name>.bundle/"), with their information
// property list ("Info.plist"), resources by name and type, and string tables.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/StringTable.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

class Bundle {
public:
    // The language folder looked in before the bundle's own top level.
    static constexpr const char* kLanguageFolder = "zh-Hans.lproj";
    static constexpr const char* kInfoFile = "Info.plist";

    // The resources folder (Files::resourcesDir()).
    static std::shared_ptr<Bundle> main();
    // "resources/<name>.bundle/" (".bundle" may be given); null when it is not there.
    static std::shared_ptr<Bundle> named(std::string_view name);
    // Any folder; null when it is not a folder. Bundles are shared per folder.
    static std::shared_ptr<Bundle> atPath(const std::filesystem::path& path);

    explicit Bundle(std::filesystem::path path);
    ~Bundle();

    const std::filesystem::path& bundlePath() const { return path_; }

    // The bundle's Info.plist as a dictionary; empty when it has none.
    Value infoDictionary() const;
    std::optional<Value> infoValue(const std::string& key) const;
    // Sets an entry of the information dictionary in memory only (the file stays).
    void setInfoValue(const std::string& key, Value value);
    // How many entries setInfoValue has set: a caller that keeps a value it
    // read reads it again once this has moved.
    std::uint64_t infoChanges() const { return infoChanges_.load(std::memory_order_acquire); }
    // "CFBundleIdentifier", or the empty text.
    std::string bundleIdentifier() const;

    // "<subdirectory>/<name>.<type>" in the bundle, else in its language
    // folder; `type` may be empty when `name` carries its extension.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type,
                                                         std::string_view subdirectory = "") const;

    // The text of `key` in "<table>.strings" (the language folder's entries
    // before those of the top level); a missing key gives `fallback`, or the
    // key itself when `fallback` is empty.
    std::string localizedString(const std::string& key, const std::string& table = "Localizable",
                                const std::string& fallback = "") const;

private:
    const StringTable::Entries& tableLocked(const std::string& table) const;
    const Value& infoLocked() const;  // read from the file the first time

    std::filesystem::path path_;
    mutable std::mutex mutex_;
    // Held apart, so that the header needs only the name of a value.
    mutable std::unique_ptr<Value> info_;
    std::atomic<std::uint64_t> infoChanges_{0};
    mutable std::map<std::string, StringTable::Entries> tables_;
};

// The application's text of `key` in the main bundle's "Localizable" table;
// a missing key shows as itself, as the phone shows it.
std::string localized(const std::string& key);

}  // namespace platform
