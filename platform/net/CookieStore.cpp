/*
 * Ties a curl share handle to one control handle that loads, lists, edits and writes the jar.
 * Since the control handle is attached to the share, a cookie changed through it is seen by the
 * requests on that share, and theirs show up in its list. Edits go to curl as lines of its jar
 * format, and listing parses the same format back. mutex_ guards the control handle and is not
 * recursive, so a method lets go of it before calling another that takes it.
 */
#include "platform/net/CookieStore.h"

#include <array>
#include <sstream>

#include <curl/curl.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/net/detail/Curl.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// One mutex for each kind of shared data, indexed by curl's enum, so a name lookup does not wait
// for a cookie change.
std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks;

void lockShare(CURL*, curl_lock_data data, curl_lock_access, void*) { shareLocks[data].lock(); }
void unlockShare(CURL*, curl_lock_data data, void*) { shareLocks[data].unlock(); }

constexpr auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

// One line of curl's jar format: domain, subdomains, path, secure, expiry, name, value.
std::optional<Cookie> parseLine(std::string line) {
    Cookie c;
    const std::string httpOnly = "#HttpOnly_";
    if (line.rfind(httpOnly, 0) == 0) {
        c.httpOnly = true;
        line = line.substr(httpOnly.size());
    }
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '\t')) parts.push_back(part);
    // getline gives no piece after a trailing tab, so a line ending in "sid" and a tab yields six
    // parts; a tab inside the value yields eight, and the line is dropped.
    if (parts.size() == 6) parts.emplace_back();  // empty value
    if (parts.size() != 7) return std::nullopt;
    c.domain = parts[0];
    c.includeSubdomains = parts[1] == "TRUE";
    c.path = parts[2];
    c.secure = parts[3] == "TRUE";
    // stoll throws on text that starts with no number and on one beyond its range; either way the
    // line is rejected.
    try {
        c.expires = std::stoll(parts[4]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    c.name = parts[5];
    c.value = parts[6];
    return c;
}

std::string jarLine(const Cookie& c) {
    std::string line = c.httpOnly ? "#HttpOnly_" : "";
    line += c.domain + "\t" + (c.includeSubdomains ? "TRUE" : "FALSE") + "\t" + (c.path.empty() ? "/" : c.path) +
            "\t" + (c.secure ? "TRUE" : "FALSE") + "\t" + std::to_string(c.expires) + "\t" + c.name + "\t" + c.value;
    return line;
}

bool sameCookie(const Cookie& a, const Cookie& b) {
    return a.domain == b.domain && a.path == b.path && a.name == b.name;
}

}  // namespace

CookieStore& CookieStore::shared() {
    static CookieStore store;
    return store;
}

CookieStore::CookieStore() : jar_(Files::libraryDir() / "Cookies" / "Cookies.txt") {
    net_detail::ensureCurlGlobal();
    std::error_code ec;
    fs::create_directories(jar_.parent_path(), ec);
    fs::permissions(jar_.parent_path(), fs::perms::owner_all, ec);

    CURLSH* share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, lockShare);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, unlockShare);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    share_ = share;

    CURL* control = curl_easy_init();
    // Attached before the jar is loaded, so that the loaded cookies land in the shared store and
    // not in this handle's own.
    curl_easy_setopt(control, CURLOPT_SHARE, share);
    curl_easy_setopt(control, CURLOPT_COOKIEFILE, jar_.c_str());
    curl_easy_setopt(control, CURLOPT_COOKIEJAR, jar_.c_str());
    curl_easy_setopt(control, CURLOPT_COOKIESESSION, 1L);  // yesterday's session cookies are gone
    if (fs::exists(jar_)) curl_easy_setopt(control, CURLOPT_COOKIELIST, "RELOAD");
    control_ = control;
}

CookieStore::~CookieStore() {
    // Needs the control handle, so it comes first; that handle then goes before the share, which
    // curl refuses to free while a handle is attached.
    flush();
    // Nothing else uses the share by now: the shared client is made after this
    // store and so ends before it.
    curl_easy_cleanup(static_cast<CURL*>(control_));
    curl_share_cleanup(static_cast<CURLSH*>(share_));
}

std::vector<Cookie> CookieStore::cookies() const {
    std::lock_guard lock(mutex_);
    std::vector<Cookie> out;
    curl_slist* list = nullptr;
    if (curl_easy_getinfo(static_cast<CURL*>(control_), CURLINFO_COOKIELIST, &list) != CURLE_OK) return out;
    for (curl_slist* item = list; item; item = item->next)
        if (auto c = parseLine(item->data)) out.push_back(std::move(*c));
    curl_slist_free_all(list);
    return out;
}

void CookieStore::deleteAll() {
    std::lock_guard lock(mutex_);
    curl_easy_setopt(static_cast<CURL*>(control_), CURLOPT_COOKIELIST, "ALL");
    std::error_code ec;
    // A jar that does not exist leaves ec clear, so only a real failure is logged.
    fs::remove(jar_, ec);
    if (ec) Log::system().warn("cannot remove the cookie jar {}: {}", jar_.string(), ec.message());
}

void CookieStore::deleteCookie(const Cookie& cookie) {
    // cookies() and flush() lock mutex_ themselves: called inside the block below, they would
    // deadlock.
    auto all = cookies();
    {
        std::lock_guard lock(mutex_);
        // curl forgets cookies only all at once: the others are put back.
        CURL* control = static_cast<CURL*>(control_);
        curl_easy_setopt(control, CURLOPT_COOKIELIST, "ALL");
        for (const auto& c : all)
            if (!sameCookie(c, cookie)) curl_easy_setopt(control, CURLOPT_COOKIELIST, jarLine(c).c_str());
    }
    flush();
}

void CookieStore::setCookie(const Cookie& cookie) {
    {
        std::lock_guard lock(mutex_);
        curl_easy_setopt(static_cast<CURL*>(control_), CURLOPT_COOKIELIST, jarLine(cookie).c_str());
    }
    flush();
}

void CookieStore::flush() {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    if (!fs::exists(jar_, ec)) {
        // Created owner-only first; curl keeps the mode when it replaces the file.
        if (!Files::writeAtomically(jar_, "", 0, ownerOnly)) return;
    }
    curl_easy_setopt(static_cast<CURL*>(control_), CURLOPT_COOKIELIST, "FLUSH");
    // Also narrows a jar that was already there with a wider mode.
    fs::permissions(jar_, ownerOnly, ec);
}

}  // namespace platform
