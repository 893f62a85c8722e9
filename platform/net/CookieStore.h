#pragma once
// The process's cookies, shared by every request that uses cookies, kept in a
// jar file under Library/Cookies (owner-only). Session cookies end with the
// process, as on the phone.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct Cookie {
    std::string domain;
    bool includeSubdomains = false;
    std::string path;
    bool secure = false;
    bool httpOnly = false;
    std::int64_t expires = 0;  // seconds since 1970; 0 for a session cookie
    std::string name;
    std::string value;
};

class CookieStore {
public:
    static CookieStore& shared();

    std::vector<Cookie> cookies() const;
    // Forgets every cookie, in memory and on disk.
    void deleteAll();
    // Forgets the cookie of that domain, path and name, in memory and on disk.
    void deleteCookie(const Cookie& cookie);
    // Adds a cookie, or replaces the one of its domain, path and name.
    void setCookie(const Cookie& cookie);
    // Writes the jar now (the client does it after a reply that set cookies).
    void flush();
    std::filesystem::path jarPath() const { return jar_; }

    // The curl share handle (cookies, name cache, TLS sessions) for the engine.
    void* curlShare() const { return share_; }

    ~CookieStore();
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

private:
    CookieStore();

    std::filesystem::path jar_;
    void* share_ = nullptr;    // CURLSH*
    void* control_ = nullptr;  // CURL* used to load, list and write the jar
    mutable std::mutex mutex_;
};

}  // namespace platform
