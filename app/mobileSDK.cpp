/*
 * Records usage of the app by session and posts it to a collector on a later start.
 * startWithAppkey resets the records, sends the documents stored by earlier runs and opens a
 * session; the activity calls add screen times; setTerminateProgram packs everything into one JSON
 * document and stores it in the database. User defaults carry the times, names and session id from
 * one call to the next. A stored document is deleted only when its upload is answered with status
 * 200.
 */
#include "app/mobileSDK.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "app/Util.h"
#include "app/myDataBase.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Keychain.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

using namespace platform;

namespace {

constexpr const char* kTimeFormat = "yyyyMMddHHmmssSSS";

// Writing and reading must share this pattern, zone and locale, since durationSince parses the
// stored text back.
std::string nowText() { return DateFormatter(kTimeFormat, TimeZone::device(), Locale::posix()).stringFromDate(Clock::now()); }

// Milliseconds from the stored time `since` to now; "0" below 1 ms or when unreadable.
std::string durationSince(const std::optional<std::string>& since) {
    DateFormatter format(kTimeFormat, TimeZone::device(), Locale::posix());
    auto start = since ? format.dateFromString(*since) : std::nullopt;
    // The current time takes the same trip through text as the stored one, so both have
    // millisecond precision. A start 1.5 seconds ago gives "1500"; a start in the future gives
    // "0".
    auto end = format.dateFromString(format.stringFromDate(Clock::now()));
    if (!start || !end) return "0";
    double ms = (*end - *start) * 1000.0;
    return ms < 1 ? "0" : fmt::format("{:.0f}", ms);
}

std::optional<std::string> storedText(const char* key) { return UserDefaults::standard().stringForKey(key); }
void store(const char* key, const std::string& value) { UserDefaults::standard().setObjectForKey(value, key); }
// Empty text counts as missing here, unlike with value_or.
std::string textOr(const std::optional<std::string>& text, const char* fallback) {
    return text && !text->empty() ? *text : fallback;
}

// Every cellular connection is reported as "3G", whatever its generation.
std::string connectionType() {
    switch (Reachability::forInternetConnection()->currentStatus()) {
        case ReachabilityStatus::WiFi: return "WIFI";
        case ReachabilityStatus::Cellular: return "3G";
        case ReachabilityStatus::None: break;
    }
    return "NO CONNECT";
}

}  // namespace

// As the instance is never destroyed, upload callbacks may hold a plain pointer to it.
mobileSDK& mobileSDK::sharedMobileSDK() {
    static mobileSDK* instance = new mobileSDK();  // lives for the process
    return *instance;
}

// Finds the keychain item by its generic attribute and returns its data, so the identifier stays
// the same between runs. If several items match, the last one counts. If saving a new one fails,
// it is still returned, but the next call creates another.
std::string mobileSDK::deviceIdentifier() {
    auto& keychain = Keychain::standard();
    const Bytes generic = toBytes(kDeviceIdentifierGeneric);
    std::optional<KeychainPassword> found;
    for (auto& item : keychain.items())
        if (item.generic == generic) found = item;
    if (found && !found->data.empty()) return toString(found->data);
    // An item without data is removed first, so that it does not remain beside its replacement.
    if (found) keychain.deletePassword(found->service, found->account);
    KeychainPassword item;
    item.service = kDeviceIdentifierGeneric;
    item.account = Uuid::create();
    item.data = toBytes(item.account);
    item.generic = generic;
    if (!keychain.setItem(item)) Log::system().error("mobileSDK: the device identifier could not be kept in the keychain");
    return item.account;
}

Value mobileSDK::buildDeviceHeader() {
    auto& settings = Settings::shared();
    std::string device = deviceIdentifier();
    auto languages = UserDefaults::standard().objectForKey("AppleLanguages");
    std::string language = languages && languages->is_array() && !languages->empty() && (*languages)[0].is_string()
                               ? (*languages)[0].get<std::string>()
                               : "";
    auto lat = storedText("lat"), lng = storedText("lng");
    // Latitude and longitude count only as a pair: if one is missing or empty, both are sent as
    // "unknown".
    bool located = lat && !lat->empty() && lng && !lng->empty();
    auto build = Bundle::main()->infoValue("CFBundleVersion");
    // Each element is a pair that starts with a string, which makes the list a JSON object and not
    // an array. The keys are part of the document sent to the collector.
    return Value{
        {"24", device},
        {"25", device},
        {"35", settings.string("device.system_version")},
        {"27", settings.string("device.model")},
        {"34", "iOS"},
        {"28", "apple"},
        {"32", "iphone"},
        {"39", fmt::format("{}*{}", settings.integer("ui.screen_height"), settings.integer("ui.screen_width"))},
        {"37", language},
        {"29", build && build->is_string() ? build->get<std::string>() : ""},
        {"43", textOr(settings.string("device.carrier_name"), "unknown")},
        {"41", connectionType()},
        {"44", located ? *lat : "unknown"},
        {"45", located ? *lng : "unknown"},
        {"5", storedText("appKey").value_or("")},
        {"51", "unknown"},
        {"52", textOr(storedText("channelId"), "appStore")},
        {"33", 100},
        {"38", 8},
        {"31", 0},
        {"46", "unknown"},
        {"36", "unknown"},
        {"26", "unknown"},
        {"42", "unknown"},
    };
}

void mobileSDK::startWithAppkey(const std::string& appKey) {
    auto& sdk = sharedMobileSDK();
    sdk.pages_ = Value::array();
    sdk.launches_ = Value::array();
    sdk.terminates_ = Value::array();
    sdk.events_ = Value::array();
    sdk.header_ = Value::object();
    // Must come before buildDeviceHeader, which reads the key back from user defaults.
    store("appKey", appKey);
    // Sends what earlier runs left behind; this run's document is not stored until
    // setTerminateProgram.
    sdk.uploadStoredDocuments();

    // The device identifier followed by the epoch time in milliseconds, so two starts differ
    // unless they fall in the same millisecond.
    std::string session = deviceIdentifier() + fmt::format("{:.0f}", std::floor(Clock::now().timeIntervalSince1970() * 1000));
    std::string launchTime = nowText();
    store("session_id", session);
    store("launchTime", launchTime);
    sdk.launches_.push_back({{"6", session}, {"9", launchTime}});
    // Taken once at launch, so connection type and position in the document describe the start of
    // the session, not its end.
    sdk.header_.update(buildDeviceHeader());
}

void mobileSDK::startActivityWithClassName(const std::string& className) {
    // Only one screen is timed at once: a second start overwrites the time and name of the first.
    store("startActivityTime", nowText());
    store("className", className);
}

void mobileSDK::endActivityWithClassName(const std::optional<std::string>& className) {
    auto& pages = sharedMobileSDK().pages_;
    std::string name = className ? *className : storedText("className").value_or("");
    Value entry = Value::array({name, durationSince(storedText("startActivityTime"))});
    // Ending the same screen twice in a row replaces its entry. The start time is kept, so the
    // later entry covers the longer span. Ending A, A, B gives two entries, while A, B, A gives
    // three.
    if (!pages.empty() && pages.back()[0] == name)
        pages.back() = entry;
    else
        pages.push_back(entry);
}

Value mobileSDK::uploadDocument() const {
    return Value{{"19", header_}, {"21", {{"8", launches_}, {"11", terminates_}, {"15", events_}}}};
}

void mobileSDK::setTerminateProgram() {
    auto& sdk = sharedMobileSDK();
    // Closes the current screen before pages_ is copied below; otherwise its time would be missing
    // from the document.
    endActivityWithClassName(storedText("className"));
    Value terminate = Value::object();
    if (auto session = storedText("session_id")) terminate["6"] = *session;
    terminate["9"] = nowText();
    terminate["1"] = durationSince(storedText("launchTime"));
    terminate["4"] = sdk.pages_;
    // Replaces the list, so a repeated call leaves one terminate record, the newest, though each
    // call stores its own document.
    sdk.terminates_ = Value::array({terminate});

    std::string json;
    try {
        json = sdk.uploadDocument().dump(2);
    } catch (const std::exception& e) {  // text that is not UTF-8 has no JSON form
        Log::system().error("mobileSDK: the document cannot be written as JSON: {}", e.what());
        // Nothing is stored in this case, so this session is never uploaded.
        return;
    }
    auto& db = myDataBase::sharedMyDataBase();
    // Base64 keeps the stored body plain ASCII. The new group id is one above what getGroupID
    // gives.
    db.insertDataGroupID(Base64::encode(bytesOf(json)), db.getGroupID() + 1);
}

void mobileSDK::uploadStoredDocuments() {
    auto& db = myDataBase::sharedMyDataBase();
    std::string url = Settings::shared().string("stats.collector_url");
    const bool isHttps = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://",
                                                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    std::filesystem::path anchor = Settings::shared().string("stats.collector_anchor_file");
    // If neither the setting nor the bundle names a file, the text used here names none either, so
    // onlyAnchorFile is still set and the restriction stays in force.
    if (anchor.empty()) anchor = Bundle::main()->pathForResource("tomcat", "cer").value_or("tomcat.cer (not in the bundle)");
    for (const auto& [groupID, body] : db.fillData()) {
        // The body is Base64, whose "+", "/" and "=" must be escaped: a form decoder would read a
        // bare "+" as a space.
        std::string form = "content=" + Util::urlEncodedString(body);
        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.headers.set("Content-Type", "application/x-www-form-urlencoded");
        request.headers.set("Content-Length", std::to_string(form.size()));
        request.body = toBytes(form);
        // Over HTTPS the collector's certificate must chain to the bundled
        // anchor alone; without one the connection is refused and the
        // document stays for the next start.
        if (isHttps) request.tls.onlyAnchorFile = anchor;
        // Each answer deletes the document it acknowledges, whichever request it is.
        std::int64_t id = groupID;
        request.onCompletion = [this, id](const HttpResponse& response) {
            --inFlight_;
            receiveBuffer_.append(response.text());
            // Any other status leaves the document in the database, and the next start sends it
            // again.
            if (response.status == 200) myDataBase::sharedMyDataBase().removeDataWithId(id);
        };
        request.onFailure = [this](const Error& error) {
            --inFlight_;
            Log::system().error("数据接收错误:{}", error.message);
        };
        // Counted before the start, so that an early callback cannot take the counter below zero.
        ++inFlight_;
        HttpClient::shared().start(std::move(request));
    }
}
