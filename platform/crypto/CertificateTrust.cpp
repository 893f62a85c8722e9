/*
 * Decides whether a chain leads from its leaf to a trusted anchor, and hands the leaf back if so.
 * The anchors go into a store made anew for each call; certificates after the leaf only help to
 * build the path. The host is compared once the chain has passed, so a chain error is reported
 * ahead of a name error.
 */
#include "platform/crypto/CertificateTrust.h"

#include <arpa/inet.h>

#include <memory>

#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "platform/crypto/OpenSsl.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"

namespace platform {
namespace {

bool isIpAddress(const std::string& host) {
    // Sized for an IPv6 address; an IPv4 one fills four bytes. Only the result of the parse is
    // used.
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

CryptoResult<Certificate> CertificateTrust::evaluate(const std::vector<Certificate>& chain,
                                                     const std::optional<std::string>& host) {
    if (chain.empty()) return cryptoError(CryptoErrorCode::BadArgument, "an empty certificate chain");
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    if (!store || X509_STORE_set_default_paths(store.get()) != 1)
        return ossl::failure(CryptoErrorCode::OperationFailed, "cannot load the system's certificate store");
    std::string extra = Settings::shared().string("net.extra_ca_file");
    // An extra file that does not load is passed over: its errors are cleared and the evaluation
    // goes on.
    if (!extra.empty() && X509_STORE_load_file(store.get(), extra.c_str()) != 1) ERR_clear_error();

    // The stack only borrows its certificates, which chain still owns, so the deleter frees the
    // stack and not its elements.
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(sk_X509_new_null(),
                                                                         [](STACK_OF(X509)* s) { sk_X509_free(s); });
    for (std::size_t i = 1; i < chain.size(); ++i) sk_X509_push(untrusted.get(), chain[i].native());

    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), chain.front().native(), untrusted.get()) != 1)
        return ossl::failure(CryptoErrorCode::OperationFailed, "cannot set up the chain evaluation");
    // Must follow the init, which resets the context's verification parameters.
    X509_STORE_CTX_set_time(ctx.get(), 0, static_cast<time_t>(Clock::now().timeIntervalSince1970()));
    if (X509_verify_cert(ctx.get()) != 1) {
        int code = X509_STORE_CTX_get_error(ctx.get());
        ERR_clear_error();
        return cryptoError(CryptoErrorCode::OperationFailed,
                           std::string("certificate chain not trusted: ") + X509_verify_cert_error_string(code));
    }
    if (host && !host->empty()) {
        X509* leaf = chain.front().native();
        int named = isIpAddress(*host) ? X509_check_ip_asc(leaf, host->c_str(), 0)
                                       : X509_check_host(leaf, host->c_str(), host->size(), 0, nullptr);
        if (named != 1) {
            ERR_clear_error();
            return cryptoError(CryptoErrorCode::OperationFailed, "the certificate does not name " + *host);
        }
    }
    return chain.front();
}

}  // namespace platform
