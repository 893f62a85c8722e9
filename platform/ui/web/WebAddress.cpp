/*
 * Splits web addresses into their parts, resolves references against a base and writes the result
 * back as text. Both parsing and resolving start from split, which accepts any text; parse then
 * insists on a scheme, while resolve fills what the reference lacks from the base. Optional parts
 * keep "absent" apart from "empty", so an address ending in a bare "?" keeps it when written out.
 */
#include "platform/ui/web/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {

namespace {

struct Parts {
    std::optional<std::string> scheme, authority, query, fragment;
    std::string path;
};

// The order matters: the fragment is cut first, then the query, so a "?" after "#" stays in the
// fragment and a "/" in the query can't be taken for the end of the authority. A colon after a
// character no scheme may hold, as in "a/b:c", leaves the text without a scheme.
Parts split(std::string_view text) {
    Parts p;
    std::string_view rest = text;
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    if (auto colon = rest.find(':'); colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        const auto candidate = rest.substr(0, colon);
        if (std::all_of(candidate.begin(), candidate.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
            })) {
            std::string s(candidate);
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            p.scheme = s;
            rest.remove_prefix(colon + 1);
        }
    }
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        p.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (auto q = rest.find('?'); q != std::string_view::npos) {
        p.query = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        p.authority = std::string(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    p.path = std::string(rest);
    return p;
}

// RFC 3986 section 5.2.4.
std::string removeDotSegments(std::string input) {
    // Kept segments act as a stack: "/a/b/../c" pushes a and b, drops b at "..", pushes c and
    // gives "/a/c". At the root there is nothing to drop, so "/../x" gives "/x".
    std::vector<std::string> out;
    const bool absolute = !input.empty() && input[0] == '/';
    std::size_t i = absolute ? 1 : 0;
    std::string segment;
    bool trailing = false;
    while (i <= input.size()) {
        const auto next = input.find('/', i);
        segment = input.substr(i, next == std::string::npos ? std::string::npos : next - i);
        const bool last = next == std::string::npos;
        trailing = false;
        if (segment == "..") {
            if (!out.empty()) out.pop_back();
            trailing = true;
        } else if (segment == ".") {
            trailing = true;
        } else {
            out.push_back(segment);
        }
        if (last) break;
        i = next + 1;
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (k) result += '/';
        result += out[k];
    }
    // A path ending in a dot segment names a directory: "/a/b/.." leaves "/a" and needs its slash
    // back. "/a/b/" needs no help, since its empty last segment already joins as a slash.
    if (trailing && (result.empty() || result.back() != '/')) result += '/';
    return result;
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view text) {
    Parts p = split(text);
    if (!p.scheme) return std::nullopt;
    WebAddress a;
    a.scheme_ = *p.scheme;
    if (p.authority) {
        a.hasAuthority_ = true;
        std::string auth = *p.authority;
        // The last "@" divides, so an earlier one remains part of the user info.
        if (auto at = auth.rfind('@'); at != std::string::npos) {
            a.userInfo_ = auth.substr(0, at);
            auth = auth.substr(at + 1);
        }
        const auto bracket = auth.rfind(']');
        const auto colon = auth.rfind(':');
        // Colons inside brackets belong to an IPv6 host: "[::1]:8080" has its last colon after the
        // bracket and yields port 8080, while "[::1]" yields no port.
        if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
            a.port_ = auth.substr(colon + 1);
            auth = auth.substr(0, colon);
        }
        // Host names of the web's own schemes ignore case; other schemes keep
        // what they carry there (an application's "app://Name" is a name).
        if (a.scheme_ == "http" || a.scheme_ == "https" || a.scheme_ == "ws" || a.scheme_ == "wss" ||
            a.scheme_ == "ftp" || a.scheme_ == "file")
            std::transform(auth.begin(), auth.end(), auth.begin(), [](unsigned char c) { return std::tolower(c); });
        a.host_ = auth;
        a.path_ = p.path;
        if (a.path_.empty() && (a.scheme_ == "http" || a.scheme_ == "https")) a.path_ = "/";
    } else {
        a.path_ = p.path;
    }
    a.query_ = p.query;
    a.fragment_ = p.fragment;
    return a;
}

WebAddress WebAddress::resolve(std::string_view reference) const {
    Parts r = split(reference);
    WebAddress t;
    if (r.scheme) {
        if (auto parsed = parse(reference)) {
            t = *parsed;
            // Without an authority or a leading slash the path is opaque, as in
            // "data:text/plain,a/../b", and its dots are content that must not be folded.
            t.path_ = t.hasAuthority_ || (!t.path_.empty() && t.path_[0] == '/') ? removeDotSegments(t.path_) : t.path_;
            return t;
        }
    }
    t.scheme_ = scheme_;
    if (r.authority) {
        // A reference such as "//host/x" takes just the scheme from this address. Parsing it again
        // with the scheme in front splits the user info and port and applies the host's case rule.
        if (auto parsed = parse(scheme_ + ":" + std::string(reference))) {
            t = *parsed;
            t.path_ = removeDotSegments(t.path_);
            return t;
        }
    }
    t.hasAuthority_ = hasAuthority_;
    t.userInfo_ = userInfo_;
    t.host_ = host_;
    t.port_ = port_;
    if (r.path.empty()) {
        t.path_ = path_;
        t.query_ = r.query ? r.query : query_;
    } else {
        if (r.path[0] == '/') {
            t.path_ = removeDotSegments(r.path);
        } else {
            std::string merged;
            if (hasAuthority_ && path_.empty())
                merged = "/" + r.path;
            else
                merged = path_.substr(0, path_.rfind('/') + 1) + r.path;
            // The base path is kept up to its last slash: "/b/c/d" with "../g" merges to
            // "/b/c/../g" and ends as "/b/g".
            t.path_ = removeDotSegments(merged);
        }
        t.query_ = r.query;
    }
    t.fragment_ = r.fragment;
    return t;
}

// When the base can't be parsed, the reference must bring its own scheme or the result is empty.
std::optional<WebAddress> WebAddress::resolve(std::string_view base, std::string_view reference) {
    if (auto b = parse(base)) return b->resolve(reference);
    return parse(reference);
}

std::string WebAddress::absoluteString() const {
    std::string s = withoutFragment();
    if (fragment_) s += "#" + *fragment_;
    return s;
}

std::string WebAddress::withoutFragment() const {
    std::string s = scheme_ + ":";
    if (hasAuthority_) {
        s += "//";
        if (!userInfo_.empty()) s += userInfo_ + "@";
        s += hostAndPort();
    }
    s += path_;
    if (query_) s += "?" + *query_;
    return s;
}

bool WebAddress::isLoadable() const {
    // Plain comparison is enough because split has put the scheme in lower case.
    return scheme_ == "http" || scheme_ == "https" || scheme_ == "file" || scheme_ == "about" || scheme_ == "data";
}

// Works byte by byte, so a character outside ASCII gives one escape for each of its UTF-8 bytes:
// "é" becomes "%C3%A9". Characters in `keep` pass unchanged; "%" is escaped unless listed there,
// so text already escaped gets escaped again.
std::string WebAddress::percentEscape(std::string_view text, std::string_view keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WebAddress::percentUnescape(std::string_view text) {
    std::string out;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two more characters after the "%"; a cut-off or malformed escape such as "%4" or
        // "%zz" is copied as it stands. "+" isn't turned into a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace platform
