#include "platform/net/detail/TrustBundle.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include <sys/stat.h>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace platform::net_detail {
namespace {

namespace fs = std::filesystem;

std::string systemBundlePath() {
    static const std::string path = [] {
        std::string found = "/etc/ssl/certs/ca-certificates.crt";
        if (CURL* easy = curl_easy_init()) {
            char* info = nullptr;
            if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &info) == CURLE_OK && info && *info) found = info;
            curl_easy_cleanup(easy);
        }
        return found;
    }();
    return path;
}

// The hashed folder of the system store, which OpenSSL reads lazily; when
// there is one the bundle holds only the extra authorities.
std::string systemCaDirectory() {
    static const std::string path = [] {
        std::string found;
        if (CURL* easy = curl_easy_init()) {
            char* info = nullptr;
            if (curl_easy_getinfo(easy, CURLINFO_CAPATH, &info) == CURLE_OK && info && *info) found = info;
            curl_easy_cleanup(easy);
        }
        std::error_code ec;
        return fs::is_directory(found, ec) ? found : std::string();
    }();
    return path;
}

// A file's identity for the cache: a rewritten CA file gives a new bundle.
// Asked on every request: one stat, for the size and the time of the last write.
std::optional<std::string> stamp(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::error_code ec;
    const fs::path full = file.is_absolute() ? file : fs::absolute(file, ec);
    return fmt::format("{}|{}|{}.{:09}", full.string(), st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// The stamp as seen at most a second ago: every request asks, and a CA file
// that is rewritten is taken up within the second.
std::optional<std::string> recentStamp(const fs::path& file, std::chrono::steady_clock::time_point* seenAt) {
    using Clock = std::chrono::steady_clock;
    struct Seen {
        Clock::time_point when;
        std::optional<std::string> stamp;
    };
    static std::mutex mutex;
    static std::map<std::string, Seen> seen;
    const auto now = Clock::now();
    std::lock_guard lock(mutex);
    auto& entry = seen[file.string()];
    if (entry.when == Clock::time_point{} || now - entry.when >= std::chrono::seconds(1)) entry = {now, stamp(file)};
    *seenAt = std::min(*seenAt, entry.when);
    return entry.stamp;
}

std::optional<std::string> readCertificates(const fs::path& file) {
    auto text = Files::readText(file);
    if (!text || text->find("-----BEGIN CERTIFICATE-----") == std::string::npos) return std::nullopt;
    return text;
}

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const std::string>> bundles;  // key of the extra files -> bundle
std::set<std::string> warned;

// What the last request of the same trust was given: every request asks, and
// while the files it rests on were looked at less than a second ago the next
// one gets the same bundle without looking again.
struct LastChoice {
    std::string global, extra;
    bool hasExtra = false;
    std::chrono::steady_clock::time_point when;
    std::uint64_t settingsChanges = 0;  // Settings::changes() when the setting was last read for it
    std::shared_ptr<const TrustChoice> choice;
};
std::mutex lastTrustMutex;
LastChoice lastTrust;

// `seenAt` becomes the time of the oldest look at a file the choice rests on.
TrustChoice chooseTrust(const std::string& global, const std::optional<fs::path>& requestExtra,
                        std::chrono::steady_clock::time_point* seenAt);

}  // namespace

std::shared_ptr<const TrustChoice> trustFor(const std::optional<fs::path>& requestExtra) {
    return trustFor(requestExtra, Settings::shared().changes());
}

std::shared_ptr<const TrustChoice> trustFor(const std::optional<fs::path>& requestExtra, std::uint64_t changes) {
    static const auto systemStoreOnly = std::make_shared<const TrustChoice>();
    auto& settings = Settings::shared();
    const auto now = std::chrono::steady_clock::now();
    auto sameAsLast = [&] {
        return lastTrust.choice && now - lastTrust.when < std::chrono::seconds(1) &&
               lastTrust.hasExtra == requestExtra.has_value() && (!requestExtra || lastTrust.extra == requestExtra->native());
    };
    // While no setting has changed, the last choice's setting still holds: it is not read again.
    {
        std::lock_guard lock(lastTrustMutex);
        if (lastTrust.settingsChanges == changes && sameAsLast()) return lastTrust.choice;
    }
    const std::string global = settings.string("net.extra_ca_file");
    auto remember = [&](std::chrono::steady_clock::time_point when, const std::shared_ptr<const TrustChoice>& choice) {
        std::lock_guard lock(lastTrustMutex);
        lastTrust.global = global;
        lastTrust.extra = requestExtra ? requestExtra->native() : std::string();
        lastTrust.hasExtra = requestExtra.has_value();
        lastTrust.when = when;
        lastTrust.settingsChanges = changes;
        lastTrust.choice = choice;
    };
    if (global.empty() && !requestExtra) {
        remember(now, systemStoreOnly);
        return systemStoreOnly;
    }
    // A relative name means another file once the working folder changes: such names are looked at each time.
    const bool cacheable = (global.empty() || global.front() == '/') && (!requestExtra || requestExtra->is_absolute());
    if (cacheable) {
        std::lock_guard lock(lastTrustMutex);
        if (lastTrust.global == global && sameAsLast()) {
            lastTrust.settingsChanges = changes;
            return lastTrust.choice;
        }
    }
    auto seenAt = now;
    auto choice = std::make_shared<const TrustChoice>(chooseTrust(global, requestExtra, &seenAt));
    if (cacheable && choice->error.empty()) remember(seenAt, choice);
    return choice;
}

namespace {

TrustChoice chooseTrust(const std::string& global, const std::optional<fs::path>& requestExtra,
                        std::chrono::steady_clock::time_point* seenAt) {
    std::vector<fs::path> extras;
    std::string key;

    if (!global.empty()) {
        if (auto s = recentStamp(global, seenAt)) {
            extras.emplace_back(global);
            key += *s + "\n";
        } else {
            std::lock_guard lock(cacheMutex);
            if (warned.insert(global).second)
                Log::system().warn("net.extra_ca_file {} cannot be read; trusting the system store only", global);
        }
    }
    if (requestExtra) {
        auto s = recentStamp(*requestExtra, seenAt);
        if (!s) return {nullptr, "cannot read the CA file " + requestExtra->string()};
        extras.push_back(*requestExtra);
        key += *s + "\n";
    }
    if (extras.empty()) return {};

    std::lock_guard lock(cacheMutex);
    if (auto it = bundles.find(key); it != bundles.end()) return {it->second, {}};

    std::string content = systemCaDirectory().empty() ? Files::readText(systemBundlePath()).value_or("") : "";
    bool anyExtra = false;
    for (const auto& file : extras) {
        auto pem = readCertificates(file);
        if (!pem) {
            if (requestExtra && file == *requestExtra) return {nullptr, "no certificate in " + file.string()};
            if (warned.insert(file.string()).second)
                Log::system().warn("{} holds no certificate; ignored", file.string());
            continue;
        }
        content += "\n" + *pem + "\n";
        anyExtra = true;
    }
    if (!anyExtra) return {};  // a bundle without a certificate of its own would trust nothing at all
    auto bundle = std::make_shared<const std::string>(std::move(content));
    bundles[key] = bundle;
    return {bundle, {}};
}

}  // namespace

}  // namespace platform::net_detail
