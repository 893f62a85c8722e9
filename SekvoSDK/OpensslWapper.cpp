/*
 * Runs RSA, digest, HMAC, block-cipher and certificate work over OpenSSL's libcrypto, turning raw
 * byte strings into library objects and back. Key bytes first pass through decodePkcs1, decodeSpki
 * or parseKeyText, and the resulting key then drives a library context that lives for one call.
 * Failures come back as empty bytes, false, a code or an error text, and the error queue is
 * usually cleared so that later work on the thread finds no stale entries. The chunked cipher
 * alone keeps state between calls: streamInit, then streamUpdate, then streamFinal, all on one
 * mutex-guarded StreamState.
 */
#include "SekvoSDK/OpensslWapper.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include <openssl/asn1.h>
#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "platform/foundation/Log.h"

namespace sekvo {
namespace {

// Stateless deleters keep the owning pointers below as small as raw ones and release the library
// object on early returns too.
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

platform::Bytes bytesOf(std::string_view text) { return platform::Bytes(text.begin(), text.end()); }

std::string lower(std::string_view name) {
    std::string out(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 may have.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The returned tables belong to the library and must not be freed. Case is ignored but spelling is
// not: "SHA256" is found, "SHA-256" gives null, so callers test for null before use.
const EVP_MD* mdFor(std::string_view hashName) {
    std::string n = lower(hashName);
    if (n == "md5") return EVP_md5();
    if (n == "sha1") return EVP_sha1();
    if (n == "sha224") return EVP_sha224();
    if (n == "sha256") return EVP_sha256();
    if (n == "sha384") return EVP_sha384();
    if (n == "sha512") return EVP_sha512();
    return nullptr;
}

// PKCS#1 only: "type-specific" DER of an RSA key, nothing else accepted.
Pkey decodePkcs1(const platform::Bytes& der, int selection) {
    if (der.empty()) return nullptr;
    EVP_PKEY* pkey = nullptr;
    OSSL_DECODER_CTX* dctx =
        OSSL_DECODER_CTX_new_for_pkey(&pkey, "DER", "type-specific", "RSA", selection, nullptr, nullptr);
    if (!dctx) return nullptr;
    const unsigned char* data = der.data();
    std::size_t len = der.size();
    int ok = OSSL_DECODER_from_data(dctx, &data, &len);
    OSSL_DECODER_CTX_free(dctx);
    // The decoder moves `data` forward and counts `len` down, so a key followed by one stray byte
    // ends with len 1 and is refused. A key may already exist in that case, hence the free, which
    // accepts null.
    if (!ok || len != 0) {
        EVP_PKEY_free(pkey);
        ERR_clear_error();
        return nullptr;
    }
    return Pkey(pkey);
}

Pkey decodeSpki(const platform::Bytes& der) {
    const unsigned char* p = der.data();
    Pkey key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
    // d2i_PUBKEY accepts other key types and stops at the end of the structure. Comparing `p` with
    // the end of the buffer refuses trailing bytes, and the type test keeps non-RSA keys away from
    // the RSA padding calls.
    if (!key || p != der.data() + der.size() || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        ERR_clear_error();
        return nullptr;
    }
    return key;
}

// With `out` null, the i2d calls allocate the buffer themselves, so it is copied and then returned
// through OPENSSL_free. For RSA keys both give the PKCS#1 forms that decodePkcs1 reads back.
platform::Bytes encodeKey(EVP_PKEY* key, bool publicPart) {
    unsigned char* out = nullptr;
    int len = publicPart ? i2d_PublicKey(key, &out) : i2d_PrivateKey(key, &out);
    if (len <= 0) return {};
    platform::Bytes der(out, out + len);
    OPENSSL_free(out);
    return der;
}

// The one chunked cipher context of the process.
struct StreamState {
    // Held for the whole of each stream call, since a cipher context must not be used by two
    // threads at once.
    std::mutex mutex;
    CipherCtx ctx;
    // True exactly while `ctx` holds an initialised context; the two are changed together under
    // the mutex.
    bool running = false;
    // Direction given to streamInit. Later calls must name the same one; it has meaning only while
    // `running` is true.
    bool encrypt = true;
};
StreamState& streamState() {
    static auto* state = new StreamState;  // lives for the process, like the context it holds
    return *state;
}

}  // namespace

bool OpensslWapper::generateRSAKeyPair(int bits, platform::Bytes& publicKey, platform::Bytes& privateKey) {
    publicKey.clear();
    privateKey.clear();
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    // The order matters: the bit count can be set only after keygen_init, and the chain stops at
    // the first failure, before `raw` receives a key.
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) <= 0 ||
        EVP_PKEY_keygen(ctx.get(), &raw) <= 0) {
        ERR_clear_error();
        return false;
    }
    Pkey key(raw);  // the default public exponent is 65537
    publicKey = encodeKey(key.get(), true);
    privateKey = encodeKey(key.get(), false);
    return !publicKey.empty() && !privateKey.empty();
}

// Compares the entire result, so a longer text that merely begins with an error text does not
// count.
bool OpensslWapper::isRSAError(const platform::Bytes& result) {
    std::string_view text(reinterpret_cast<const char*>(result.data()), result.size());
    return text == kEncodeRSAError || text == kDecodeRSAError || text == kDecodeRSAKeyError;
}

namespace {
// One PKCS#1 v1.5 encryption; nothing on failure.
std::optional<platform::Bytes> encryptWith(EVP_PKEY* key, const platform::Bytes& data) {
    // Accepting null lets callers pass the outcome of a failed decode straight in.
    if (!key) return std::nullopt;
    PkeyCtx ctx(EVP_PKEY_CTX_new(key, nullptr));
    // outLen goes in as the room available and comes back as the size written. A 2048-bit key
    // gives 256 bytes, and the padding takes at least 11 of them, so more than 245 bytes of data
    // makes the encryption fail.
    std::size_t outLen = static_cast<std::size_t>(EVP_PKEY_get_size(key));
    platform::Bytes out(outLen);
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_encrypt(ctx.get(), out.data(), &outLen, data.data(), data.size()) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(outLen);
    return out;
}
}  // namespace

platform::Bytes OpensslWapper::encryptRSA(const platform::Bytes& spki, const platform::Bytes& data) {
    // The temporary key lives until the end of the full expression, so the borrowed pointer stays
    // valid throughout encryptWith.
    return encryptWith(decodeSpki(spki).get(), data).value_or(bytesOf(kEncodeRSAError));
}

platform::Bytes OpensslWapper::decryptRSA(const platform::Bytes& privateKey, const platform::Bytes& data) {
    Pkey key = decodePkcs1(privateKey, EVP_PKEY_KEYPAIR);
    if (!key) return bytesOf(kDecodeRSAKeyError);
    PkeyCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        ERR_clear_error();
        return bytesOf(kDecodeRSAError);
    }
    // Libraries that answer a bad padding with random bytes would hide a wrong
    // key; the caller must learn of it. Older libraries lack the switch.
    if (EVP_PKEY_CTX_ctrl_str(ctx.get(), "rsa_pkcs1_implicit_rejection", "0") <= 0) ERR_clear_error();
    std::size_t outLen = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
    platform::Bytes out(outLen);
    // Input longer than the modulus is refused before the library sees it, for example 257 bytes
    // with a 2048-bit key. On success outLen shrinks to the plain text's length.
    if (data.size() > outLen || EVP_PKEY_decrypt(ctx.get(), out.data(), &outLen, data.data(), data.size()) <= 0) {
        ERR_clear_error();
        return bytesOf(kDecodeRSAError);
    }
    out.resize(outLen);
    return out;
}

platform::Bytes OpensslWapper::digest(const platform::Bytes& data, std::string_view hashName) {
    const EVP_MD* md = mdFor(hashName);
    if (!md) return {};
    // Sized for the largest digest and cut to the real length afterwards, 16 for md5 or 32 for
    // sha256. No digest has zero length, so an empty result can only mean failure.
    platform::Bytes out(EVP_MAX_MD_SIZE);
    unsigned len = 0;
    if (!EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr)) {
        ERR_clear_error();
        return {};
    }
    out.resize(len);
    return out;
}

int OpensslWapper::signRSA(const platform::Bytes& privateKey, const platform::Bytes& data, platform::Bytes& signature,
                           std::string_view hashName) {
    signature.clear();
    std::string n = lower(hashName);
    // Narrower than mdFor: sha512 can be digested but not signed with. Testing the name before the
    // key means a refused name gives -1 even when the key is also unreadable.
    if (n != "sha256" && n != "sha1" && n != "md5") return -1;
    Pkey key = decodePkcs1(privateKey, EVP_PKEY_KEYPAIR);
    if (!key) return 0;
    platform::Bytes hash = digest(data, n);
    PkeyCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    std::size_t sigLen = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
    platform::Bytes sig(sigLen);
    // EVP_PKEY_sign takes the finished hash, not the message. Naming the digest makes the library
    // wrap the hash in the DigestInfo that PKCS#1 v1.5 signatures carry. `signature` is filled
    // only after success, so it stays empty otherwise.
    if (hash.empty() || !ctx || EVP_PKEY_sign_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_signature_md(ctx.get(), mdFor(n)) <= 0 ||
        EVP_PKEY_sign(ctx.get(), sig.data(), &sigLen, hash.data(), hash.size()) <= 0) {
        ERR_clear_error();
        return 0;
    }
    sig.resize(sigLen);
    signature = std::move(sig);
    return 1;
}

bool OpensslWapper::verifyRSA(const platform::Bytes& publicKey, const platform::Bytes& data,
                              const platform::Bytes& signature) {
    Pkey key = decodePkcs1(publicKey, EVP_PKEY_PUBLIC_KEY);
    if (!key) return false;
    platform::Bytes hash = digest(data, "md5");
    PkeyCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    // Only 1 from EVP_PKEY_verify means a match; 0 is a mismatch and a negative value an error,
    // and both become false.
    bool ok = ctx && EVP_PKEY_verify_init(ctx.get()) > 0 &&
              EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) > 0 &&
              EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_md5()) > 0 &&
              EVP_PKEY_verify(ctx.get(), signature.data(), signature.size(), hash.data(), hash.size()) == 1;
    if (!ok) ERR_clear_error();
    return ok;
}

// Without "$" the whole text serves as both iv and key, so only 16 bytes fit, giving AES-128. With
// it, 8 bytes, "$" and 24 bytes choose triple DES, while 16, "$" and 32 choose AES-256. The split
// is at the first "$", so the key may contain more of them but the iv cannot. Other lengths give
// nothing.
std::optional<SymmetricKey> OpensslWapper::parseKeyText(const platform::Bytes& keyText) {
    SymmetricKey k;
    auto dollar = std::find(keyText.begin(), keyText.end(), static_cast<std::uint8_t>('$'));
    if (dollar == keyText.end()) {
        k.iv = keyText;
        k.key = keyText;
    } else {
        k.iv.assign(keyText.begin(), dollar);
        k.key.assign(dollar + 1, keyText.end());
    }
    std::size_t iv = k.iv.size(), key = k.key.size();
    if (iv == 8 && key == 24) {
        k.cipher = EVP_des_ede3_cbc();
        k.blockSize = 8;
    } else if (iv == 16 && key == 16) {
        k.cipher = EVP_aes_128_cbc();
    } else if (iv == 16 && key == 24) {
        k.cipher = EVP_aes_192_cbc();
    } else if (iv == 16 && key == 32) {
        k.cipher = EVP_aes_256_cbc();
    } else {
        return std::nullopt;
    }
    // Only the triple DES branch has set a size by now, so zero here means one of the AES ciphers.
    if (!k.blockSize) k.blockSize = 16;
    return k;
}

namespace {
bool oneShot(const platform::Bytes& keyText, bool encrypt, const platform::Bytes& data, platform::Bytes& out) {
    out.clear();
    auto key = OpensslWapper::parseKeyText(keyText);
    if (!key) return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // Padding adds at most one block, 16 bytes for AES. Encrypting 20 bytes with AES writes 16 in
    // the update and 16 in the final call, 32 in all, within the 36 reserved.
    platform::Bytes work(data.size() + 16);
    int n1 = 0, n2 = 0;
    bool ok = ctx && EVP_CipherInit_ex(ctx.get(), key->cipher, nullptr, key->key.data(), key->iv.data(), encrypt) &&
              EVP_CipherUpdate(ctx.get(), work.data(), &n1, data.data(), static_cast<int>(data.size())) &&
              EVP_CipherFinal_ex(ctx.get(), work.data() + n1, &n2);
    // Bad padding or a partial last block shows up only in the final call, after the update has
    // already produced bytes. Those stay in `work` and are dropped, so `out` is empty on failure.
    if (!ok) {
        ERR_clear_error();
        return false;
    }
    work.resize(static_cast<std::size_t>(n1 + n2));
    out = std::move(work);
    return true;
}
}  // namespace

bool OpensslWapper::symmetricEncrypt(const platform::Bytes& keyText, const platform::Bytes& data, platform::Bytes& out) {
    return oneShot(keyText, true, data, out);
}

bool OpensslWapper::symmetricDecrypt(const platform::Bytes& keyText, const platform::Bytes& data, platform::Bytes& out) {
    auto dollar = std::find(keyText.begin(), keyText.end(), static_cast<std::uint8_t>('$'));
    std::size_t iv = dollar == keyText.end() ? keyText.size() : static_cast<std::size_t>(dollar - keyText.begin());
    // Repeats the split of parseKeyText just to log the sizes, also for texts that will be
    // refused. A 49-byte text with "$" at index 16 gives iv 16 and key 49 - 16 - 1 = 32.
    std::size_t key = dollar == keyText.end() ? keyText.size() : keyText.size() - iv - 1;
    platform::Log::system().debug("iv size {} key size {}", iv, key);
    return oneShot(keyText, false, data, out);
}

// The success flag is dropped here. Decrypting a padded empty text also gives no bytes, so a
// caller who must tell that from failure needs the bool-returning functions.
platform::Bytes OpensslWapper::symmetricCrypt(const platform::Bytes& keyText, bool encrypt, const platform::Bytes& data) {
    platform::Bytes out;
    if (encrypt)
        symmetricEncrypt(keyText, data, out);
    else
        symmetricDecrypt(keyText, data, out);
    return out;
}

void OpensslWapper::streamInit(const platform::Bytes& keyText, bool encrypt) {
    auto& s = streamState();
    std::lock_guard lock(s.mutex);
    // The earlier run is discarded before the key text is examined, so a failed start cannot leave
    // the old key in use.
    s.ctx.reset();
    s.running = false;
    auto key = parseKeyText(keyText);
    if (!key) return;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || !EVP_CipherInit_ex(ctx.get(), key->cipher, nullptr, key->key.data(), key->iv.data(), encrypt)) {
        ERR_clear_error();
        return;
    }
    // The context is published only once initialised, which keeps `running` and `ctx` in step.
    s.ctx = std::move(ctx);
    s.encrypt = encrypt;
    s.running = true;
}

bool OpensslWapper::streamIsRunning() {
    auto& s = streamState();
    std::lock_guard lock(s.mutex);
    return s.running;
}

platform::Bytes OpensslWapper::streamUpdate(const std::uint8_t* data, std::size_t length, bool encrypt, bool* ok) {
    auto& s = streamState();
    std::lock_guard lock(s.mutex);
    if (ok) *ok = false;
    // A call with the wrong direction gets nothing but leaves the run intact; a library failure
    // below ends it.
    if (!s.running || s.encrypt != encrypt) return {};
    // Up to a block may be waiting from earlier pieces, so output can exceed this piece: with AES
    // encryption, 15 held bytes plus 17 new ones yield 32. A 5-byte first piece yields none with
    // `ok` true, so emptiness alone is no failure.
    platform::Bytes out(length + 16);
    int n = 0;
    if (!EVP_CipherUpdate(s.ctx.get(), out.data(), &n, data, static_cast<int>(length))) {
        ERR_clear_error();
        s.ctx.reset();
        s.running = false;
        return {};
    }
    out.resize(static_cast<std::size_t>(n));
    if (ok) *ok = true;
    return out;
}

platform::Bytes OpensslWapper::streamFinal(bool encrypt, bool* ok) {
    auto& s = streamState();
    std::lock_guard lock(s.mutex);
    if (ok) *ok = false;
    if (!s.running || s.encrypt != encrypt) return {};
    platform::Bytes out(16);
    int n = 0;
    bool done = EVP_CipherFinal_ex(s.ctx.get(), out.data(), &n) == 1;
    if (!done) ERR_clear_error();
    // The run ends whether or not the padding was good; another streamInit is needed before more
    // pieces.
    s.ctx.reset();
    s.running = false;
    if (!done) return {};
    out.resize(static_cast<std::size_t>(n));
    if (ok) *ok = true;
    return out;
}

int OpensslWapper::hmac(std::string_view hashName, const std::uint8_t* key, std::size_t keyLength,
                        const std::uint8_t* input, std::size_t inputLength, std::uint8_t* mac, unsigned* macLength) {
    const EVP_MD* md = mdFor(hashName);
    if (!md) return -1;
    static const std::uint8_t empty = 0;
    // With a zero length the given pointer is replaced by the address of a real byte, so an empty
    // key or input may come with a null pointer.
    if (!HMAC(md, keyLength ? key : &empty, static_cast<int>(keyLength), inputLength ? input : &empty, inputLength, mac,
              macLength)) {
        ERR_clear_error();
        return -1;
    }
    return 0;
}

// Differs from encryptRSA in the key form and in failing with no bytes instead of an error text; a
// real ciphertext is never empty.
platform::Bytes OpensslWapper::encryptRSAWithPublicKey(const platform::Bytes& pkcs1Public, const platform::Bytes& data) {
    return encryptWith(decodePkcs1(pkcs1Public, EVP_PKEY_PUBLIC_KEY).get(), data).value_or(platform::Bytes{});
}

namespace {
struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
std::unique_ptr<X509, X509Free> parseCertificate(const platform::Bytes& der) {
    const unsigned char* p = der.data();
    std::unique_ptr<X509, X509Free> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (!cert) ERR_clear_error();
    return cert;
}
}  // namespace

platform::Bytes OpensslWapper::certificatePublicKey(const platform::Bytes& der) {
    auto cert = parseCertificate(der);
    if (!cert) return {};
    // Borrowed from the certificate: it must not be freed, and encodeKey has to run while `cert`
    // is alive.
    EVP_PKEY* key = X509_get0_pubkey(cert.get());
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) return {};
    return encodeKey(key, true);
}

bool OpensslWapper::validateSelfAnchored(const platform::Bytes& der) {
    auto cert = parseCertificate(der);
    if (!cert) return false;
    X509_STORE* store = X509_STORE_new();
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    bool ok = store && ctx && X509_STORE_add_cert(store, cert.get()) == 1 &&
              X509_STORE_CTX_init(ctx, store, cert.get(), nullptr) == 1;
    if (ok) {
        // The certificate is its own trust anchor here. This flag lets the chain end at it even if
        // another issuer signed it; without the flag, such a certificate would fail for want of
        // its issuer. Verification still looks at matters such as the validity dates. It is set
        // after the init call, which resets the context's parameters.
        X509_STORE_CTX_set_flags(ctx, X509_V_FLAG_PARTIAL_CHAIN);
        ok = X509_verify_cert(ctx) == 1;
    }
    if (!ok) ERR_clear_error();
    // Both frees accept null, so this also serves when an allocation failed. The context goes
    // first because it refers to the store.
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    return ok;
}

std::string OpensslWapper::hexUpper(const platform::Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    // High half first: 0xAF gives index 10, then 15, so "AF".
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string OpensslWapper::certNotAfter(const platform::Bytes& der) {
    const unsigned char* p = der.data();
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert) {
        ERR_clear_error();
        return {};
    }
    std::string text;
    // Certificates may hold the date with a two-digit year; conversion makes it four,
    // "491231235959Z" becoming "20491231235959Z". The result is a new object to free, while the
    // source belongs to `cert`, which is therefore freed last.
    if (ASN1_GENERALIZEDTIME* gt = ASN1_TIME_to_generalizedtime(X509_get0_notAfter(cert), nullptr)) {
        text.assign(reinterpret_cast<const char*>(ASN1_STRING_get0_data(gt)), static_cast<std::size_t>(ASN1_STRING_length(gt)));
        ASN1_GENERALIZEDTIME_free(gt);
    }
    X509_free(cert);
    return text;
}

}  // namespace sekvo
