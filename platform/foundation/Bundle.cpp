#include "platform/foundation/Bundle.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

namespace platform {
namespace {

// Never destroyed, like the rest of the lookup's state: a worker may look a
// bundle up for the first time after the exit's run of stops was placed,
// and statics constructed then are destroyed before that run joins it.
std::mutex& registryMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<std::filesystem::path, std::shared_ptr<Bundle>>& registry() {
    static auto* bundles = new std::map<std::filesystem::path, std::shared_ptr<Bundle>>;
    return *bundles;
}

// The last answer of Bundle::main and the folder it was for.
struct LastMain {
    std::mutex mutex;
    std::filesystem::path folder;
    std::shared_ptr<Bundle> bundle;
};

LastMain& lastMain() {
    static auto* last = new LastMain;
    return *last;
}

}  // namespace

Bundle::Bundle(std::filesystem::path path) : path_(std::move(path)) {}

Bundle::~Bundle() = default;

std::shared_ptr<Bundle> Bundle::main() {
    // Asked for on every request: the last answer serves while the folder stays the same.
    LastMain& last = lastMain();
    {
        const std::string_view folderText = Files::resourcesDirText();
        std::lock_guard lock(last.mutex);
        // The text, not the parts: another spelling of the same folder only takes the longer way.
        if (last.bundle && folderText == last.folder.native()) return last.bundle;
    }
    const auto folder = Files::resourcesDir();
    auto bundle = atPath(folder);
    if (!bundle) {
        // Without a resources folder there is nothing to read, but callers
        // still get a bundle that answers with empty values.
        Log::system().error("The resources folder {} is missing", Files::resourcesDir().string());
        return std::make_shared<Bundle>(folder);
    }
    std::lock_guard lock(last.mutex);
    last.folder = folder;
    last.bundle = bundle;
    return bundle;
}

std::shared_ptr<Bundle> Bundle::named(std::string_view name) {
    std::string folder(name);
    if (!folder.ends_with(".bundle")) folder += ".bundle";
    auto path = Files::safeJoin(Files::resourcesDir(), folder);
    return path ? atPath(*path) : nullptr;
}

std::shared_ptr<Bundle> Bundle::atPath(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return nullptr;
    auto key = std::filesystem::weakly_canonical(path, ec);
    if (ec) key = path.lexically_normal();
    std::lock_guard lock(registryMutex());
    auto& slot = registry()[key];
    if (!slot) slot = std::make_shared<Bundle>(key);
    return slot;
}

Value Bundle::infoDictionary() const {
    std::lock_guard lock(mutex_);
    return infoLocked();
}

const Value& Bundle::infoLocked() const {
    if (!info_) {
        info_ = std::make_unique<Value>(Value::object());
        auto file = path_ / kInfoFile;
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            Error error;
            auto value = PropertyList::load(file, &error);
            if (value && value->is_object())
                *info_ = std::move(*value);
            else
                Log::system().error("Bundle information list {} is unusable: {}", file.string(),
                                    value ? "not a dictionary" : error.message);
        }
    }
    return *info_;
}

void Bundle::setInfoValue(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    infoLocked();  // read the file first, so that its entries stay
    (*info_)[key] = std::move(value);
    ++infoChanges_;
}

std::optional<Value> Bundle::infoValue(const std::string& key) const {
    // The one entry, not a copy of the whole list: every request asks for one.
    std::lock_guard lock(mutex_);
    const Value& info = infoLocked();
    auto it = info.find(key);
    if (it == info.end()) return std::nullopt;
    return *it;
}

std::string Bundle::bundleIdentifier() const {
    auto id = infoValue("CFBundleIdentifier");
    return id && id->is_string() ? id->get<std::string>() : std::string();
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                             std::string_view subdirectory) const {
    if (name.empty()) return std::nullopt;
    if (type.starts_with('.')) type.remove_prefix(1);
    std::string file(name);
    if (!type.empty()) file += "." + std::string(type);
    for (std::filesystem::path base : {path_, path_ / kLanguageFolder}) {
        if (!subdirectory.empty()) {
            auto sub = Files::safeJoin(base, subdirectory);
            if (!sub) return std::nullopt;
            base = *sub;
        }
        auto candidate = Files::safeJoin(base, file);
        if (!candidate) return std::nullopt;
        std::error_code ec;
        if (std::filesystem::exists(*candidate, ec)) return candidate;
    }
    return std::nullopt;
}

const StringTable::Entries& Bundle::tableLocked(const std::string& table) const {
    auto found = tables_.find(table);
    if (found != tables_.end()) return found->second;
    StringTable::Entries merged;
    // The top level first, so the language folder's entries win.
    for (const auto& dir : {path_, path_ / kLanguageFolder}) {
        auto file = Files::safeJoin(dir, table + ".strings");
        std::error_code ec;
        if (!file || !std::filesystem::exists(*file, ec)) continue;
        Error error;
        auto entries = StringTable::load(*file, &error);
        if (!entries) {
            Log::system().error("String table unusable, its entries are left out: {}", error.message);
            continue;
        }
        for (auto& [k, v] : *entries) merged[k] = std::move(v);
    }
    return tables_.emplace(table, std::move(merged)).first->second;
}

std::string Bundle::localizedString(const std::string& key, const std::string& table,
                                    const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    const auto& entries = tableLocked(table.empty() ? "Localizable" : table);
    auto it = entries.find(key);
    if (it != entries.end()) return it->second;
    return fallback.empty() ? key : fallback;
}

std::string localized(const std::string& key) { return Bundle::main()->localizedString(key); }

}  // namespace platform
