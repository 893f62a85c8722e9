/*
 * Keeps the subscriber's state in a memory cache per instance, backed by one dictionary in the
 * user defaults and by the keychain for secrets. A table maps each text property to its key,
 * default, storage form and older entries. readText fills the cache from the store and moves older
 * entries over as it meets them; writeText updates cache and store together. The sign-out wipe
 * empties the stores first and then swaps the shared instance, so the new one starts from emptied
 * stores. Session flags, notices and the toast live in memory.
 */
#include "app/UserContext.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "app/EncryptUtil.h"
#include "platform/crypto/KeyChainStore.h"
#include "app/MyCoreDataManager.h"
#include "app/widgets/PelixProgressView.h"
#include "messages/billkinds/BillKinds.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/net/CookieStore.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/foundation/RunLoop.h"

using platform::Value;

namespace {

// Plain and Base64 texts both sit in the defaults dictionary and differ only in encoding; Secret
// goes to the keychain.
enum class Storage { Plain, Base64, Secret };

struct Property {
    std::string key;           // dictionary key, or keychain service of a secret
    std::string defaultValue;
    Storage storage = Storage::Plain;
    std::vector<std::string> legacy;  // older entries read once and then removed
};

const std::unordered_map<std::string, Property>& properties() {
    static const std::unordered_map<std::string, Property> table = [] {
        std::unordered_map<std::string, Property> t;
        // The property name doubles as the dictionary key here; entries whose key differs, such as
        // the two image URLs below, are filled in by hand.
        auto plain = [&](const char* name, const char* def = "") { t[name] = Property{name, def, Storage::Plain, {}}; };
        t["userTelNumber"] = {"newUserTelNumber", "", Storage::Base64, {"userTelNumber"}};
        t["userName"] = {"newUserName", "", Storage::Base64, {"userName"}};
        // The first legacy token entry is Base64, the second plain.
        t["userToken"] = {"userToken", "", Storage::Secret, {"newUserToken", "userToken"}};
        t["userSession"] = {"userSession", "", Storage::Secret, {"userSession"}};
        t["userGesturePassword"] = {"userGesturePassword", "", Storage::Secret, {"userGesturePassword"}};
        t["smsCode"] = {"smsCode", "", Storage::Secret, {"smsCode"}};
        for (const char* name :
             {"userCitycode", "userID", "userSFZH", "userFZJG", "userAddr", "dabh", "userPush", "pushContent",
              "startImageName", "cityName", "areaName", "isDovraEmployee", "realNameFlag", "realNameRegisterUrl",
              "userLevel", "userStar", "careNum", "carePercent", "nextPoint", "jinbiLevel", "nettestUserid", "huafei",
              "jifen", "fundBalances", "useFlow", "allFlow", "leftFlow", "taocanNum", "flowCoin", "updatePrizeNum",
              "updateInsideOut", "downloadUrlStr", "hasSound", "dotShow1", "dotShow2", "dotShow3", "dotShow4",
              "keyNotifyVersion", "weizhangNotifyTimestamp", "weizhangNotifyShow", "isUploadException", "currentMonth",
              "currentDay", "networkStatus", "isself", "lisenceIsHave", "busHistory", "telStoreString"})
            plain(name);
        // Bill histories are registered under the kind's own key, which is why billHistory can
        // pass that key as a property name.
        for (const auto& kind : billkinds::kBillKinds) plain(kind.historyKey);
        for (const char* name : {"isONet", "yue", "todayEarning", "unUsedCouponNum", "expireCouponNum"}) plain(name, "0");
        for (const char* name : {"isPushOpen", "showJiezhuanAlert", "isUploadPTracerData", "isFirstCoin", "publicFundAuthShow"})
            plain(name, "yes");
        for (const char* name : {"keyNotifyShow", "hasOpenChengzhang", "hasRemoveChengzhang", "cartoonHintShow", "accessGranted"})
            plain(name, "no");
        plain("currentTab", "1");
        t["avatarImageURL"] = Property{"kAvatarImageURL", "", Storage::Plain, {}};
        t["decorateImageURL"] = Property{"kDecorateImageURL", "", Storage::Plain, {}};
        return t;
    }();
    return table;
}

// Must list every table entry with Secret storage: deleteSecrets goes by this list, so a secret
// added only to the table would survive a wipe.
const char* const kSecretServices[] = {"userToken", "userSession", "userGesturePassword", "smsCode"};

// Guards the read, change and write-back of the dictionary, so that two writers cannot drop each
// other's keys. It is not recursive: code holding it must use userDictionary() and not
// readInfoWithKey(), which locks again.
std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<UserContext>& sharedSlot() {
    static std::shared_ptr<UserContext> instance;
    return instance;
}

std::vector<std::string>& accountList() {
    static std::vector<std::string> accounts;
    return accounts;
}

// A missing entry, or one that is not an object, counts as an empty dictionary. Changes to the
// result reach the store only when the caller sets it again.
Value userDictionary() {
    auto stored = platform::UserDefaults::standard().objectForKey(kUserDataDictionaryKey);
    return stored && stored->is_object() ? *stored : Value::object();
}

void deleteSecrets() {
    for (const char* service : kSecretServices) platform::KeyChainStore::deleteKeyData(service);
}

// True for the empty text as well, since nothing is found in it; a tab or line break counts as
// content.
bool onlySpaces(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Base64 of the text's UTF-8 bytes; a text of nothing but spaces is the empty text.
std::string base64Encode(const std::string& text) {
    if (onlySpaces(text)) return "";
    return platform::Base64::encode(platform::bytesOf(text));
}

// Characters outside the alphabet are skipped; nothing unless the bytes are UTF-8.
std::optional<std::string> base64Decode(const std::string& text) {
    if (onlySpaces(text)) return std::string();
    std::string kept;
    // A line break inside the stored text does no harm: "MTM4", a break and "MDA=" are joined to
    // "MTM4MDA=", which decodes to "13800".
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=') kept += c;
    auto bytes = platform::Base64::decode(kept);
    if (!bytes) return std::nullopt;
    std::string decoded = platform::toString(*bytes);
    if (!platform::Text::isValidUtf8(decoded)) return std::nullopt;
    return decoded;
}

}  // namespace

// Shared by all instances, so the hooks outlive resetInstance. A hook may be empty and is tested
// before use. makeWeizhangManager is asked only while an instance is being made; setting it later
// affects the next instance only.
UserContext::Hooks& UserContext::hooks() {
    static Hooks h;
    return h;
}

// The names come in no particular order, as the table is a hash map.
std::vector<std::string> UserContext::persistedTextProperties() {
    std::vector<std::string> names;
    for (const auto& [name, p] : properties()) names.push_back(name);
    return names;
}

UserContext::UserContext() = default;
UserContext::~UserContext() = default;

// The account list belongs to the class, not the instance, so it has to be emptied here for a new
// instance to start without the previous accounts.
std::shared_ptr<UserContext> UserContext::makeInstance() {
    auto context = std::make_shared<UserContext>();
    accountList().clear();
    if (hooks().makeWeizhangManager) context->weizhangManager_ = hooks().makeWeizhangManager();
    return context;
}

// Creates the instance on first use. A pointer kept across resetInstance still refers to the old
// object and its cache, so ask again after a wipe.
std::shared_ptr<UserContext> UserContext::getInstance() {
    auto& slot = sharedSlot();
    if (slot) return slot;
    slot = makeInstance();
    // A fresh installation: no secret outlives the installation it belonged to.
    if (!platform::UserDefaults::standard().objectForKey(kUserDataDictionaryKey)) deleteSecrets();
    // Must follow the check above: removing a key stores the dictionary even if it was absent,
    // after which a fresh installation would look like an old one and its leftover secrets would
    // stay.
    clearUserInfoForKey("userPassWord");
    return slot;
}

// Only the two contact lists carry over; flags, notice, device token and picker sections start
// empty.
void UserContext::resetInstance() {
    auto old = sharedSlot();
    auto fresh = makeInstance();
    if (old) {
        fresh->userContacts = old->userContacts;
        fresh->userContactsAll = old->userContactsAll;
    }
    sharedSlot() = fresh;
    // These setters write through to the store, which also recreates the dictionary after a wipe.
    // The next start therefore finds it and does not take the installation for a fresh one.
    fresh->setDotShow1("yes");
    fresh->setDotShow2("yes");
    fresh->setDotShow3("yes");
    fresh->setDotShow4("yes");
}

bool UserContext::isNetworkEnabled() {
    auto host = platform::Settings::shared().string("app.reachability_probe_host");
    auto status = platform::Reachability::forHostName(host)->currentStatus();
    // Wi-Fi and cellular both count as enabled; only the None status does not.
    bool reachable = status != platform::ReachabilityStatus::None;
    platform::Log::system().info("flagsReachable - {} , connectionRequired - {} ,nonWiFi - {}", reachable ? 1 : 0, 0,
                                 status == platform::ReachabilityStatus::Cellular ? 1 : 0);
    return reachable;
}

// ---- the dictionary store ----

void UserContext::saveInfoWithValueKey(const Value& value, const std::string& key) {
    // A value that is not a string is dropped without a word, and the entry already stored under
    // the key stays.
    if (!value.is_string()) return;
    std::lock_guard lock(storeMutex());
    // The defaults hold the dictionary as one object, so it is read in full and written in full;
    // storing the new key alone would lose the others.
    Value dict = userDictionary();
    dict[key] = value;
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(dict, kUserDataDictionaryKey);
    defaults.synchronize();
}

std::optional<std::string> UserContext::readInfoWithKey(const std::string& key) {
    std::lock_guard lock(storeMutex());
    Value dict = userDictionary();
    auto it = dict.find(key);
    // An entry of another type reads as missing, so readText falls back as if nothing were stored.
    if (it == dict.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void UserContext::removeInfoWidthKey(const std::string& key) {
    std::lock_guard lock(storeMutex());
    Value dict = userDictionary();
    dict.erase(key);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(dict, kUserDataDictionaryKey);
    defaults.synchronize();
}

// Writes a top-level default beside the dictionary. Any type is accepted, but readInfoWithKey1
// hands back arrays only.
void UserContext::saveInfoWithValue1Key(const Value& object, const std::string& key) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(object, key);
    defaults.synchronize();
}

std::optional<Value> UserContext::readInfoWithKey1(const std::string& key) {
    auto stored = platform::UserDefaults::standard().objectForKey(key);
    if (!stored || !stored->is_array()) return std::nullopt;
    return stored;
}

// ---- persisted texts ----

std::string UserContext::billHistory(const billkinds::BillKind& kind) { return readText(kind.historyKey); }

void UserContext::setBillHistory(const billkinds::BillKind& kind, std::optional<std::string> value) {
    writeText(kind.historyKey, std::move(value));
}

// Serves the cache first, so a change made straight in the store goes unseen by an instance that
// has read the property already. Only the names in the table are valid: at() throws
// std::out_of_range for any other, so each new property needs an entry there.
std::string UserContext::readText(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const Property& p = properties().at(name);
    switch (p.storage) {
        case Storage::Plain: {
            auto stored = readInfoWithKey(p.key);
            // The default is cached but not stored, so a changed default in the table takes effect
            // at the next start for those who never set the value.
            return cache_[name] = stored.value_or(p.defaultValue);
        }
        case Storage::Base64: {
            if (auto encoded = readInfoWithKey(p.key)) {
                auto decoded = base64Decode(*encoded);
                if (!decoded) return "";  // not text: nothing kept, the next read tries again
                return cache_[name] = *decoded;
            }
            if (auto legacy = readInfoWithKey(p.legacy.front())) {
                // The new entry is written before the old one is removed, so an interruption
                // between the two leaves the value readable. The older entry is unencoded text;
                // writeText encodes it.
                writeText(name, *legacy);
                removeInfoWidthKey(p.legacy.front());
                return *legacy;
            }
            return cache_[name] = "";
        }
        case Storage::Secret: {
            std::optional<std::string> kept;
            if (auto item = platform::KeyChainStore::load(p.key); item && item->is_string()) kept = item->get<std::string>();
            std::optional<std::string> migrated;
            // Runs only when the keychain has no string. An empty string there still counts as
            // kept, so an older entry does not bring back a cleared secret. If the first token
            // entry fails to decode, migrated stays empty and the loop goes on to the plain one.
            for (std::size_t i = 0; !kept && !migrated && i < p.legacy.size(); ++i) {
                auto legacy = readInfoWithKey(p.legacy[i]);
                if (!legacy) continue;
                // Only the newer token entry was stored Base64-encoded.
                migrated = (name == "userToken" && i == 0) ? base64Decode(*legacy) : legacy;
            }
            if (migrated) writeText(name, *migrated);
            // A secret never stays in the dictionary, also when the keychain held it already.
            for (const auto& key : p.legacy)
                if (userDictionary().contains(key)) removeInfoWidthKey(key);
            // writeText has already put this value in the cache.
            if (migrated) return *migrated;
            return cache_[name] = kept.value_or("");
        }
    }
    return "";
}

void UserContext::writeText(const std::string& name, std::optional<std::string> value) {
    // Returns before the table lookup and leaves the store alone, so the next read loads the
    // stored value again.
    if (!value) {
        cache_.erase(name);
        return;
    }
    const Property& p = properties().at(name);
    cache_[name] = *value;
    switch (p.storage) {
        case Storage::Plain: saveInfoWithValueKey(*value, p.key); break;
        case Storage::Base64: saveInfoWithValueKey(base64Encode(*value), p.key); break;
        case Storage::Secret: platform::KeyChainStore::saveData(p.key, *value); break;
    }
}

// ---- arrays ----

Value UserContext::countryCodeArray() {
    // An empty array is not taken as final: each call reads the defaults again until a filled one
    // turns up.
    if (!countryCodes_ || countryCodes_->empty())
        countryCodes_ = std::make_unique<Value>(readInfoWithKey1("countryCodeArray").value_or(Value::array()));
    return *countryCodes_;
}

void UserContext::setCountryCodeArray(const Value& array) {
    countryCodes_ = std::make_unique<Value>(array);
    saveInfoWithValue1Key(array, "countryCodeArray");
}

Value UserContext::countryIndexArray() {
    // Here an empty array is kept, so an instance reads the defaults at most once.
    if (!countryIndexes_)
        countryIndexes_ = std::make_unique<Value>(readInfoWithKey1("countryIndexArray").value_or(Value::array()));
    return *countryIndexes_;
}

void UserContext::setCountryIndexArray(const Value& array) {
    countryIndexes_ = std::make_unique<Value>(array);
    saveInfoWithValue1Key(array, "countryIndexArray");
}

// ---- session ----

void UserContext::resetUserDefaults() {
    auto& defaults = platform::UserDefaults::standard();
    // Read before the loop, which removes this key with the rest, and put back afterwards. Cached
    // texts are untouched here; an instance goes on serving them until it is replaced.
    auto splash = defaults.objectForKey(kShowSplashKey);
    Value all = defaults.dictionaryRepresentation();
    for (const auto& [key, v] : all.items()) defaults.removeObjectForKey(key);
    deleteSecrets();
    if (splash) defaults.setObjectForKey(*splash, kShowSplashKey);
    defaults.synchronize();
}

void UserContext::clearUserLoginStatus() {
    // Runs on a background queue, so the cookies may still be there when this method returns.
    platform::Dispatch::global().async([] { platform::CookieStore::shared().deleteAll(); });
    // Empties these values in this object's cache too, for callers still holding it; the wipe
    // below then removes what the setters stored.
    setUserName("");
    setSmsCode("");
    resetUserDefaults();
    if (hooks().resetRedBadges) hooks().resetRedBadges();
    MyCoreDataManager::getInstance().clearCoreData();
    // Comes last, because the new instance writes its dot settings to the store and an earlier
    // call would have them wiped.
    resetInstance();
}

bool UserContext::forgetUserTokenForCertain() {
    const std::string& key = properties().at("userToken").key;
    platform::KeyChainStore::deleteKeyData(key);
    // What the keychain holds now, not what this process believes: a write the disk refused changed nothing.
    auto left = platform::KeyChainStore::load(key);
    // On failure the cache keeps its token, so memory and keychain still agree that the user is
    // signed in.
    if (left && left->is_string() && !left->get<std::string>().empty()) {
        platform::Log::system().error("sign-out: the stored token could not be removed; the user stays signed in");
        return false;
    }
    // Set directly, since setUserToken("") would write an item back to the keychain just cleared.
    cache_["userToken"] = "";
    return true;
}

// The login flag is the gate: it starts false, so a call before any login returns false and leaves
// no notice. Of three replies that report an expired session, the first gets true and its words
// are kept. The stored token is not touched.
bool UserContext::endSession(const std::string& why) {
    if (!flags_.userLoginState) return false;
    flags_.userLoginState = false;
    sessionEndedNotice_ = why.empty() ? std::string("登录已失效，请重新登录") : why;
    return true;
}

void UserContext::gotoLogin(const std::string& why) {
    if (!endSession(why)) return;
    if (hooks().showLoginScreen) {
        hooks().showLoginScreen();
    } else {
        platform::Log::system().info("reset root viewcontroller!!!");
    }
}

// The exchange empties the notice as it hands it over, so a second call gets nothing.
std::optional<std::string> UserContext::takeSessionEndedNotice() { return std::exchange(sessionEndedNotice_, std::nullopt); }

std::string UserContext::getFilePath() const { return (platform::Files::documentsDir() / "shenghuo.db").string(); }

std::optional<std::string> UserContext::TripleDESEncryptOrDecryptEncryptOrDecryptKey(const std::string& text,
                                                                                     std::uint32_t operation,
                                                                                     const std::string& key) const {
    return EncryptUtil::tripleDES(text, operation, key);
}

// ---- toasts ----

void UserContext::showAlertWithStringUIView(const std::string& text, const std::shared_ptr<platform::View>& view) {
    // Comes before the null check, so a call without a view still takes the current toast down.
    hiddenAlert();
    if (!view) return;
    const platform::Rect bounds = view->bounds();
    // In a view of 320 by 480 the box is 276 wide and 60 high, at x 22 and y 210; the text is then
    // measured at a width of 236.
    platform::Rect frame{{22, (bounds.size.height - 60) / 2}, {bounds.size.width - 44, 60}};
    const platform::Font font = platform::Font::systemFontOfSize(15);
    auto measured = platform::TextLayout::sizeWithFontConstrainedToSize(text, font, {frame.size.width - 40, 800});
    int lines = static_cast<int>(measured.height / font.lineHeight());
    // One line keeps the height of 60, two give 110 and three give 140. The top edge stays, so a
    // taller box grows downward.
    frame.size.height = lines < 2 ? 60 : 30.0 * lines + 50;
    alert_ = std::make_shared<PelixProgressView>(frame);
    alert_->initWithPureContent(text);
    view->addSubview(alert_);
    // Weak pointers, so the timer keeps neither the context nor the toast alive. They need an
    // instance owned by a shared_ptr; otherwise the lock fails and the toast stays until hidden by
    // other means.
    std::weak_ptr<UserContext> weak = weak_from_this();
    std::weak_ptr<PelixProgressView> shown = alert_;
    platform::RunLoop::main().schedule(std::chrono::seconds(3), [weak, shown] {
        auto self = weak.lock();
        // Only the toast this call showed: a newer one has its own three seconds.
        if (self && self->alert_ && self->alert_ == shown.lock()) self->hiddenAlert();
    });
}

// Covers the whole view and sets no timer: it stays until hiddenAlert or the next toast or loading
// view.
void UserContext::showProgressWithStringUIView(const std::string& text, const std::shared_ptr<platform::View>& view) {
    hiddenAlert();
    if (!view) return;
    alert_ = std::make_shared<PelixProgressView>(view->bounds());
    alert_->initWithLoadingContentFrame(text, view->bounds());
    view->addSubview(alert_);
}

void UserContext::hiddenAlert() {
    if (!alert_) return;
    // A toast already taken off the screen by others is only released.
    if (alert_->superview()) {
        alert_->stopAnimation();
        alert_->removeFromSuperview();
    }
    alert_.reset();
}

std::shared_ptr<platform::Image> UserContext::buttonImageFromColorFrame(const platform::Color& color,
                                                                        const platform::Rect& frame) {
    // Only the frame's size matters; its origin is ignored.
    return platform::Image::imageWithColor(color, frame.size);
}

// ---- small checks ----

bool UserContext::isNormalString(const Value* object) { return object && !object->is_null(); }

// Accepts a whole signed 64-bit number: "42", " 42" and "-7" pass, while "42 ", "4.2" and blanks
// alone do not.
bool UserContext::isPureInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) return false;
    const char* begin = text->c_str();
    while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;  // the scanner skips leading blanks
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale value would
    // reject good input. With it cleared, "9223372036854775808" fails as out of range.
    errno = 0;
    std::strtoll(begin, &end, 10);
    return end != begin && *end == '\0' && errno == 0;
}

bool UserContext::isPureFloat(const std::optional<std::string>& text) {
    if (!text || text->empty()) return false;
    const char* begin = text->c_str();
    while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    char* end = nullptr;
    // Whatever strtod reads to the end passes, so "1.5" and "1e3" do and "1.5x" does not; range is
    // not checked.
    std::strtod(begin, &end);
    return end != begin && *end == '\0';
}

// Duplicates are kept, which hasAccount does not mind; the list is in memory only.
void UserContext::addAccount(const std::string& account) { accountList().push_back(account); }

bool UserContext::hasAccount(const std::string& account) {
    for (const auto& a : accountList())
        if (a == account) return true;
    return false;
}

void UserContext::cleanAccounts() { accountList().clear(); }
