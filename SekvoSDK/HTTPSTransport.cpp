/*
 * Carries one HTTP exchange over libcurl, with OpenSSL hooks that add certificate pinning to the
 * usual TLS checks. sendHTTPRequest copies its arguments onto a background queue, where perform
 * sets up the transfer and blocks until it ends. During the transfer the callbacks share one
 * Exchange, which collects headers and body and holds the pins and the size bound. The result is
 * then handed to the completion on the main queue, with an error for a failed transfer, an
 * oversized body or a status outside 200..299.
 */
#include "SekvoSDK/HTTPSTransport.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <mutex>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"

namespace sekvo {
namespace {

constexpr const char* kDomain = "SekvoHTTPErrorDomain";

// Header names are case-insensitive in HTTP; the cast to unsigned char is there because tolower is
// undefined for negative values.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Two full passes, so an exact match wins even when a differently cased name stands before it.
// Among equal names the first one counts.
std::optional<std::string> find(const std::vector<std::pair<std::string, std::string>>& fields,
                                const std::string& name) {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    for (const auto& [k, v] : fields)
        if (sameName(k, name)) return v;
    return std::nullopt;
}

// State of one transfer. curl and OpenSSL hold raw pointers to it, so it must stay at the same
// address until the handle is cleaned up.
struct Exchange {
    HTTPResponse response;
    platform::Bytes body;
    std::vector<platform::Bytes> pinned;
    bool pin = false;
    std::uint64_t maxBody = 0;  // 0: none
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    const size_t length = size * count;
    // A reply past the bound stops its transfer: curl ends it as a write error.
    if (ex->maxBody && ex->body.size() + length > ex->maxBody) {
        // The flag lets perform tell this stop from other write errors. With a bound of 100 and 90
        // bytes held, a chunk of 20 is refused, while a chunk of 10 still fits.
        ex->tooLarge = true;
        return 0;
    }
    ex->body.insert(ex->body.end(), data, data + length);
    return length;
}

// Called once per header line. It returns the full size even for lines it ignores, because curl
// aborts the transfer on any other count.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        ex->response.headers.clear();  // a new response (after 100-continue or a redirect)
        return size * count;
    }
    // Splits at the first colon, so a value may contain colons itself: "X: 10:30" gives "10:30".
    // The blank line that ends the headers has none and is skipped.
    auto colon = line.find(':');
    if (colon == std::string::npos) return size * count;
    auto trim = [](std::string s) {
        auto b = s.find_first_not_of(" \t\r\n");
        auto e = s.find_last_not_of(" \t\r\n");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    ex->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return size * count;
}

// Chain and host name are checked by the library as usual; on top of that a
// pinned policy requires one of the pinned certificates in the verified chain.
int verifyPinned(X509_STORE_CTX* ctx, void* arg) {
    auto* ex = static_cast<Exchange*>(arg);
    // The library's verdict comes first; a pin match can't rescue a chain that fails here. The
    // call also builds the chain searched below.
    if (X509_verify_cert(ctx) != 1) return 0;
    if (!ex->pin) return 1;
    // The chain is borrowed from ctx and must not be freed, unlike the DER buffer that i2d_X509
    // allocates for each certificate.
    STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(ctx);
    for (int i = 0; chain && i < sk_X509_num(chain); ++i) {
        X509* cert = sk_X509_value(chain, i);
        unsigned char* der = nullptr;
        int len = i2d_X509(cert, &der);
        if (len <= 0) continue;
        platform::Bytes bytes(der, der + len);
        OPENSSL_free(der);
        // The whole encoding has to match, so a renewed certificate with the same key needs a new
        // pin. With pinning on and an empty list, no chain passes.
        if (std::find(ex->pinned.begin(), ex->pinned.end(), bytes) != ex->pinned.end()) return 1;
    }
    X509_STORE_CTX_set_error(ctx, X509_V_ERR_CERT_REJECTED);
    return 0;
}

CURLcode onSslContext(CURL*, void* sslctx, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    if (ex->pin) {
        // The pinned certificates are trusted anchors of their own, so a server
        // whose chain ends in one of them validates.
        X509_STORE* store = SSL_CTX_get_cert_store(ctx);
        for (const auto& der : ex->pinned) {
            // d2i_X509 moves the pointer it is given, hence the copy. The store takes its own
            // reference, so ours is released right after adding.
            const unsigned char* p = der.data();
            if (X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()))) {
                X509_STORE_add_cert(store, cert);
                X509_free(cert);
            }
        }
        // Bytes that don't parse, or a certificate that can't be added, leave entries in the
        // thread's error queue, which later TLS calls could mistake for their own.
        ERR_clear_error();
    }
    SSL_CTX_set_cert_verify_callback(ctx, verifyPinned, ex);
    return CURLE_OK;
}

// Blocks its thread for the whole transfer, so it belongs on a background queue. request must
// outlive curl_easy_perform because curl reads the POST body in place.
void perform(const HTTPRequest& request, const SecurityPolicy& policy, long timeoutSeconds, HTTPCompletion completion) {
    // Global curl setup must happen once, before any handle is made, even when several requests
    // start together.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    auto ex = std::make_unique<Exchange>();
    ex->pin = policy.pinCertificates;
    ex->pinned = policy.pinnedCertificates;
    // The certificate server's replies are messages, bound as the message port's are.
    ex->maxBody = static_cast<std::uint64_t>(
        std::max(0LL, platform::Settings::shared().integer("net.max_message_reply_bytes")));
    std::optional<platform::Error> error;

    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& [k, v] : request.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
    // A name without a value removes the header curl would add itself, so it doesn't wait for a
    // 100-continue before sending a larger body.
    headers = curl_slist_append(headers, "Expect:");
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, ex.get());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, ex.get());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps curl from using signals for timeouts, which is unsuitable in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds > 0 ? timeoutSeconds : 60L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    // Never switched off: every TLS connection checks the chain and the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string extraCa = platform::Settings::shared().string("net.extra_ca_file");
    if (!extraCa.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, extraCa.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, ex.get());

    CURLcode rc = curl_easy_perform(curl);
    // Tested before rc, since the stopped transfer also reports a write error and the message
    // about the size would be lost. The partial body is dropped.
    if (ex->tooLarge) {
        error = platform::Error{kDomain, static_cast<long>(rc),
                                "the reply is larger than the " + std::to_string(ex->maxBody) + " bytes a reply may have"};
        ex->body.clear();
    } else if (rc != CURLE_OK) {
        error = platform::Error{kDomain, static_cast<long>(rc), errbuf[0] ? errbuf : curl_easy_strerror(rc)};
    } else {
        // For a bad status the error code is the status itself, such as 404, and the headers and
        // body still reach the completion.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &ex->response.statusCode);
        if (ex->response.statusCode < 200 || ex->response.statusCode > 299)
            error = platform::Error{kDomain, ex->response.statusCode,
                                    "HTTP status " + std::to_string(ex->response.statusCode)};
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // Shared ownership keeps the queued task copyable and the reply alive until the main queue has
    // run it.
    auto shared = std::shared_ptr<Exchange>(std::move(ex));
    platform::Dispatch::main().async([completion = std::move(completion), error, shared] {
        completion(error, shared->response, shared->body);
    });
}

}  // namespace

std::optional<std::string> HTTPRequest::header(const std::string& name) const { return find(headers, name); }

std::optional<std::string> HTTPResponse::header(const std::string& name) const { return find(headers, name); }

void sendHTTPRequest(const HTTPRequest& request, const SecurityPolicy& policy, HTTPCompletion completion,
                     long timeoutSeconds) {
    // Everything is captured by value, because the caller's request and policy may be gone by the
    // time the task runs.
    platform::Dispatch::global().async([request, policy, completion = std::move(completion), timeoutSeconds]() mutable {
        perform(request, policy, timeoutSeconds, std::move(completion));
    });
}

}  // namespace sekvo
