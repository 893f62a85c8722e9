/*
 * Keeps keyed settings in a property list file and looks them up in three layers: stored values,
 * registered defaults, then the system's own. The typed getters fetch through `objectForKey` and
 * convert what they find, while each actual change is checked and the whole file saved at once.
 * The file is read on first use, and its stamp is remembered so that `synchronize` can notice
 * changes made by others. A file that cannot be read as a dictionary is moved aside before
 * anything replaces it. Methods ending in `Locked` expect the caller to hold `mutex_`.
 */
#include "platform/foundation/UserDefaults.h"

#include <utility>

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"

namespace platform {
namespace {

// The system's own defaults, below the registered ones.
const Value& systemDefaults() {
    static const Value values = Value::object({{"AppleLanguages", Value::array({"zh-Hans-CN"})}});
    return values;
}

std::string_view skipSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    return s;
}

// Casting a double beyond the integer's range is undefined, so the limits are tested first. The
// bound is 2^63, one more than the largest long long, hence `>=`. Other values are cut towards
// zero: -2.7 gives -2.
long long clampToInteger(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

// The leading number of a text, as the phone's text-to-number reads it ("42abc" is 42).
double leadingReal(std::string_view s) {
    s = skipSpace(s);
    // `from_chars` accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc::result_out_of_range) return s.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
    return ec == std::errc() ? d : 0.0;
}

long long leadingInteger(std::string_view s) {
    s = skipSpace(s);
    std::string_view digits = s.starts_with('+') ? s.substr(1) : s;
    long long v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // Numbers too long for the type stop at its limits: twenty nines give the maximum, and with a
    // minus the minimum.
    if (ec == std::errc::result_out_of_range)
        return digits.starts_with('-') ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    if (ec != std::errc()) return 0;
    // A dot right after the digits has the text read again as a real: "1.5e3" gives 1500. "1e3"
    // has no dot there and gives 1.
    if (end != digits.data() + digits.size() && *end == '.') return clampToInteger(leadingReal(s));
    return v;
}

// "YES", "true", "1", "y" and the like: the first significant character decides.
bool textMeansTrue(std::string_view s) {
    s = skipSpace(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    if (s.empty()) return false;
    char c = s.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// An empty identifier quietly uses the default name; one that `safeJoin` rejects also falls back
// to it, but is logged as an error.
fs::path standardFile() {
    std::string id = Bundle::main()->bundleIdentifier();
    auto file = Files::safeJoin(Files::preferencesDir(), (id.empty() ? UserDefaults::kDefaultIdentifier : id) + ".plist");
    if (!file) {
        Log::system().error("Bundle identifier \"{}\" cannot name a file; the defaults use {}", id,
                            UserDefaults::kDefaultIdentifier);
        file = Files::preferencesDir() / (std::string(UserDefaults::kDefaultIdentifier) + ".plist");
    }
    return *file;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults instance;
    return instance;
}

void UserDefaults::resetStandard() {
    auto& s = standard();
    std::lock_guard lock(s.mutex_);
    s.resetLocked();
}

// `file_` stays empty here. The path is worked out at first use, from the bundle identifier at
// that moment.
UserDefaults::UserDefaults()
    : standard_(true), stored_(std::make_unique<Value>(Value::object())),
      registered_(std::make_unique<Value>(Value::object())) {}

UserDefaults::UserDefaults(std::filesystem::path file)
    : file_(std::move(file)), stored_(std::make_unique<Value>(Value::object())),
      registered_(std::make_unique<Value>(Value::object())) {}

UserDefaults::~UserDefaults() = default;

void UserDefaults::resetLocked() {
    // Only the standard instance works out its path again; one opened on a given file has to keep
    // it.
    if (standard_) file_.clear();
    loaded_ = false;
    *stored_ = Value::object();
    stamp_ = {};
    blocked_ = false;
    setAside_ = false;
    *registered_ = Value::object();
    dirty_ = false;
}

std::filesystem::path UserDefaults::filePath() const {
    std::lock_guard lock(mutex_);
    if (file_.empty()) file_ = standardFile();
    return file_;
}

// The inode changes when the file is replaced by another; size and modification time show edits in
// place. The time is joined into nanoseconds: 5 s and 7 ns give 5000000007. A file that cannot be
// examined gets the empty stamp.
UserDefaults::FileStamp UserDefaults::stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return FileStamp{true, static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

void UserDefaults::ensureLoadedLocked() const {
    if (!loaded_) loadLocked();
}

void UserDefaults::loadLocked() const {
    if (file_.empty()) file_ = standardFile();
    Files::removeLeftovers(file_);
    // Set before reading, so a damaged file also counts as loaded and is not tried again on each
    // access.
    loaded_ = true;
    *stored_ = Value::object();
    // Taken before the file is read: if it changes during the read, the older stamp differs from
    // the disk and the next `synchronize` reads again.
    stamp_ = stampOf(file_);
    if (!stamp_.exists) return;

    Error error;
    auto value = PropertyList::load(file_, &error);
    if (value && value->is_object()) {
        *stored_ = std::move(*value);
        return;
    }
    // The Error already names the file.
    std::string why = value ? file_.string() + ": its root is not a dictionary" : error.message;
    // Raised whether or not the move succeeds; `takeSetAside` reports it.
    setAside_ = true;
    if (auto aside = Files::moveAside(file_)) {
        Log::system().warn("User defaults file damaged ({}); moved it aside to {} and starting empty", why,
                           aside->string());
        // The path is free now, so the stamp must say "no file", or `synchronize` would see a
        // change.
        stamp_ = {};
    } else {
        // Makes `saveLocked` move the file away before it writes to this path.
        blocked_ = true;
        Log::system().error("User defaults file damaged ({}) and cannot be moved aside; starting empty and "
                            "leaving the file untouched",
                            why);
    }
}

bool UserDefaults::saveLocked() {
    if (blocked_) {
        // Try again to keep the unusable file before replacing it.
        if (!Files::moveAside(file_)) {
            Log::system().error("User defaults not written: {} cannot be moved aside", file_.string());
            // `dirty_` stays set on both failures, so the change lives on in memory and the next
            // save writes it.
            return false;
        }
        blocked_ = false;
    }
    Error error;
    if (!PropertyList::save(*stored_, file_, PropertyList::Format::Binary, &error)) {
        UserNotices::postUnsaved(errno, "设置");
        Log::system().error("User defaults not written: {}", error.message);
        return false;
    }
    dirty_ = false;
    // Our own write changes the stamp too; recording it keeps `synchronize` from taking it for
    // someone else's.
    stamp_ = stampOf(file_);
    return true;
}

std::optional<Value> UserDefaults::lookupLocked(const std::string& key) const {
    ensureLoadedLocked();
    // The order is the precedence: a stored value hides a registered one, which hides the
    // system's. The result is a copy, so the caller holds no reference into the store once the
    // lock is gone.
    const Value* const domains[] = {stored_.get(), registered_.get(), &systemDefaults()};
    for (const Value* domain : domains) {
        auto it = domain->find(key);
        if (it != domain->end()) return *it;
    }
    return std::nullopt;
}

void UserDefaults::changeLocked(const std::string& key, const Value* value) {
    ensureLoadedLocked();
    auto it = stored_->find(key);
    if (value) {
        std::string why;
        // Checked before the store is touched, so the exception leaves both memory and file as
        // they were.
        if (!PropertyList::isPropertyList(*value, &why))
            throw Exception(PropertyList::kExceptionName, "value for key \"" + key + "\": " + why);
        // An equal value costs no write to disk.
        if (it != stored_->end() && *it == *value) return;
        (*stored_)[key] = *value;
    } else {
        // Removing reaches stored values only; a registered or system default for the key shows
        // through again afterwards.
        if (it == stored_->end()) return;
        stored_->erase(it);
    }
    // Set before saving, so a failed write leaves the change pending; `saveLocked` clears it on
    // success.
    dirty_ = true;
    saveLocked();
}

std::optional<Value> UserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return lookupLocked(key);
}

void UserDefaults::setObjectForKey(const Value& value, const std::string& key) {
    std::lock_guard lock(mutex_);
    // A null value means removal, since a null pointer is how `changeLocked` is told to erase.
    changeLocked(key, value.is_null() ? nullptr : &value);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    changeLocked(key, nullptr);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    // Floats are tested first because `is_number` is true for them as well; the next line is thus
    // left with integers.
    if (v->is_number_float()) return fmt::format("{}", v->get<double>());
    if (v->is_number()) return v->dump();
    if (v->is_boolean()) return v->get<bool>() ? "1" : "0";
    return std::nullopt;
}

long long UserDefaults::integerForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v) return 0;
    if (v->is_number_integer()) return v->get<long long>();
    if (v->is_number_float()) return clampToInteger(v->get<double>());
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string()) return leadingInteger(v->get_ref<const std::string&>());
    return 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v) return 0;
    if (v->is_number()) return v->get<double>();
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string()) return leadingReal(v->get_ref<const std::string&>());
    return 0;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    // Any number other than zero is true, 0.5 included.
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) return textMeansTrue(v->get_ref<const std::string&>());
    return false;
}

std::optional<Bytes> UserDefaults::dataForKey(const std::string& key) const {
    auto v = objectForKey(key);
    if (!v || !v->is_binary()) return std::nullopt;
    return Bytes(v->get_binary().begin(), v->get_binary().end());
}

// The typed setters take the same path as `setObjectForKey`, with its check and immediate save.
void UserDefaults::setIntegerForKey(long long value, const std::string& key) { setObjectForKey(value, key); }
void UserDefaults::setDoubleForKey(double value, const std::string& key) { setObjectForKey(value, key); }
void UserDefaults::setBoolForKey(bool value, const std::string& key) { setObjectForKey(value, key); }

void UserDefaults::registerDefaults(const Value& defaults) {
    if (!defaults.is_object()) throw Exception("InvalidArgument", "registered defaults must be a dictionary");
    std::lock_guard lock(mutex_);
    // Merges key by key: registering a key again replaces its value, and keys not named keep
    // theirs. Nothing here is written to the file.
    for (const auto& [key, value] : defaults.items()) (*registered_)[key] = value;
}

Value UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    // Starts from the stored values and only fills gaps from the lower layers, which gives the
    // same precedence as `lookupLocked`.
    Value all = *stored_;
    for (const Value* domain : {static_cast<const Value*>(registered_.get()), &systemDefaults()})
        for (const auto& [key, value] : domain->items())
            if (!all.contains(key)) all[key] = value;
    return all;
}

bool UserDefaults::takeSetAside() {
    std::lock_guard lock(mutex_);
    // Loading first lets damage be found even if no key has been read yet. The exchange then
    // answers true once and clears the flag.
    ensureLoadedLocked();
    return std::exchange(setAside_, false);
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    // Pending changes are written without looking at the stamp; the disk is compared only when
    // there are none.
    if (dirty_) return saveLocked();
    if (blocked_) return true;  // nothing of ours to write; the damaged file stays as it is
    // A file that was deleted differs as well, and reading it again leaves the store empty.
    if (stampOf(file_) != stamp_) {
        Log::system().info("User defaults file {} changed on disk; reading it again", file_.string());
        loadLocked();
    }
    return true;
}

}  // namespace platform
