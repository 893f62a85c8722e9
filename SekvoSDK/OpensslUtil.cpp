/*
 * Adapts the texts and raw pointers of the callers to the byte buffers of OpensslWapper, which
 * does the cryptography. RSA keys come in as Base64 text and are decoded for each call; AES and
 * HMAC keys are used as the bytes of their text. Signatures leave as Base64 and are expected in
 * that form for verifying. The incremental cipher keeps its state in OpensslWapper, not in this
 * object.
 */
#include "SekvoSDK/OpensslUtil.h"

#include <cstring>
#include <ctime>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/OpensslWapper.h"
#include "platform/foundation/Log.h"

using sekvo::Base64;
using sekvo::OpensslWapper;

namespace {

platform::Bytes textBytes(const std::string& text) {
    // Stops at the first NUL, so a text of 5 bytes with a NUL in third place gives 2 bytes. Keys
    // and signed texts cannot carry binary data this way.
    return platform::Bytes(text.begin(), text.begin() + static_cast<long>(std::strlen(text.c_str())));
}

platform::Bytes span(const std::uint8_t* data, std::uint64_t length) {
    // A null pointer or a zero length gives an empty buffer, so the pointer is never read in
    // either case.
    if (!data || !length) return {};
    return platform::Bytes(data, data + length);
}

}  // namespace

OpensslUtil& OpensslUtil::sharedOpensslUtil() {
    static OpensslUtil* instance = new OpensslUtil;
    return *instance;
}

void OpensslUtil::generateKeyPairRSABlock(int bits,
                                          const std::function<void(const std::string&, const std::string&)>& block) {
    platform::Bytes pub, priv;
    if (!OpensslWapper::generateRSAKeyPair(bits, pub, priv))
        platform::Log::system().error("sekvo: RSA key pair generation failed");
    // The block runs before this method returns, after a failure too, so callers may capture
    // locals by reference but must check for empty texts.
    if (block) block(Base64::encode(pub), Base64::encode(priv));
}

platform::Bytes OpensslUtil::encryptionByRSADataLength(const std::string& publicKey, const std::uint8_t* data,
                                                       std::uint64_t length) {
    return OpensslWapper::encryptRSA(Base64::decode(std::string_view(publicKey.c_str())), span(data, length));
}

platform::Bytes OpensslUtil::decryptionByRSADataLength(const std::string& privateKey, const std::uint8_t* data,
                                                       std::uint64_t length) {
    return OpensslWapper::decryptRSA(Base64::decode(std::string_view(privateKey.c_str())), span(data, length));
}

std::optional<std::string> OpensslUtil::signDataHashAlg(const std::string& privateKey, const std::string& data,
                                                        const std::string& hashAlg) {
    // Success is exactly 1; with any other result the caller gets nothing, not an empty signature.
    platform::Bytes signature;
    if (OpensslWapper::signRSA(Base64::decode(std::string_view(privateKey.c_str())), textBytes(data), signature,
                               hashAlg.c_str()) != 1)
        return std::nullopt;
    return Base64::encode(signature);
}

std::optional<platform::Bytes> OpensslUtil::signDataDataLengthHashAlg(const std::string& privateKey,
                                                                      const std::uint8_t* data, std::int32_t length,
                                                                      const std::string& hashAlg) {
    platform::Bytes signature;
    // The sign is checked before the cast, as -1 would become a huge unsigned length.
    if (length < 0 || OpensslWapper::signRSA(Base64::decode(std::string_view(privateKey.c_str())),
                                             span(data, static_cast<std::uint64_t>(length)), signature,
                                             hashAlg.c_str()) != 1)
        return std::nullopt;
    std::string text = Base64::encode(signature);
    platform::Log::system().info("签名base64值:{}", text);
    // The bytes returned are those of the Base64 text, not the raw signature. This is the form
    // verifyDataLengthSignDataLength takes.
    return platform::toBytes(text);
}

bool OpensslUtil::verifyDataLengthSignDataLength(const std::string& publicKey, const std::uint8_t* data,
                                                 std::int32_t length, const std::uint8_t* signature,
                                                 std::int32_t signatureLength) {
    if (length < 0 || signatureLength < 0) return false;
    // The signature arrives as Base64 text. The view points into sigText, which must live until
    // the decoding is done.
    platform::Bytes sigText = span(signature, static_cast<std::uint64_t>(signatureLength));
    std::string_view sigView(reinterpret_cast<const char*>(sigText.data()), sigText.size());
    return OpensslWapper::verifyRSA(Base64::decode(std::string_view(publicKey.c_str())),
                                    span(data, static_cast<std::uint64_t>(length)), Base64::decode(sigView));
}

platform::Bytes OpensslUtil::AESOperationEncryptFlagDataLength(const std::string& keyText, bool encrypt,
                                                               const std::uint8_t* data, std::uint64_t length) {
    return OpensslWapper::symmetricCrypt(textBytes(keyText), encrypt, span(data, length));
}

platform::Bytes OpensslUtil::AESOperationByCharDataEncryptFlagDataLength(const std::string& keyText, bool encrypt,
                                                                         const char* data, std::uint64_t) {
    platform::Bytes bytes;
    // The length argument is ignored and the data ends at its first NUL, so this suits plain text
    // but not cipher bytes. A null pointer is handled as empty input.
    if (data) bytes.assign(data, data + std::strlen(data));
    return OpensslWapper::symmetricCrypt(textBytes(keyText), encrypt, bytes);
}

void OpensslUtil::symmetricOperationInitEncryptFlag(const std::string& keyText, bool encrypt) {
    // Begins an incremental job: init once, update for each piece, then finish. The later steps
    // are given the direction again, and it should match the one set here.
    OpensslWapper::streamInit(textBytes(keyText), encrypt);
}

bool OpensslUtil::symmetricOperationIsRunning() const { return OpensslWapper::streamIsRunning(); }

platform::Bytes OpensslUtil::symmetricOperationUpdateLengthEncryptFlag(const std::uint8_t* data, std::uint64_t length,
                                                                       bool encrypt, bool* ok) {
    return OpensslWapper::streamUpdate(data, static_cast<std::size_t>(length), encrypt, ok);
}

platform::Bytes OpensslUtil::symmetricOperationFinishe(bool encrypt, bool* ok) {
    return OpensslWapper::streamFinal(encrypt, ok);
}

std::string OpensslUtil::hmacEncodeKeyKey_lengthInputInput_length(const std::string& hashName, const std::string& key,
                                                                  std::int32_t, const std::string& input,
                                                                  std::int32_t) {
    platform::Bytes k = textBytes(key), in = textBytes(input);
    // 64 bytes hold a MAC as long as that of SHA-512; macLength tells how many of them were
    // filled.
    std::uint8_t mac[64];
    unsigned macLength = 0;
    if (OpensslWapper::hmac(hashName.c_str(), k.data(), k.size(), in.data(), in.size(), mac, &macLength) != 0) return {};
    std::string b64 = Base64::encode(mac, macLength);
    std::string out;
    // The hex is that of the Base64 characters, not of the MAC bytes. Base64 text beginning with
    // qL gives 71 4C, and a MAC of 32 bytes becomes 44 characters and so 131 with the spaces.
    for (char c : b64) {
        if (!out.empty()) out += ' ';
        out += OpensslWapper::hexUpper({static_cast<std::uint8_t>(c)});
    }
    return out;
}

std::optional<std::chrono::system_clock::time_point> OpensslUtil::checkCertExpire(const platform::Bytes& der) {
    std::string text = OpensslWapper::certNotAfter(der);
    // Expects the date as YYYYMMDDhhmmss and ignores what follows. A text with a two-digit year,
    // such as 300115093000Z, has 13 characters and is refused.
    if (text.size() < 14) return std::nullopt;
    // With digits alone in these places, the stoi calls below cannot throw.
    for (std::size_t i = 0; i < 14; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    auto num = [&](std::size_t at, std::size_t len) { return std::stoi(text.substr(at, len)); };
    std::tm tm{};
    // tm counts years from 1900 and months from 0: 20300115093000 gives year 130, month 0, day 15
    // and the time 09:30:00.
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(4, 2) - 1;
    tm.tm_mday = num(6, 2);
    tm.tm_hour = num(8, 2);
    tm.tm_min = num(10, 2);
    tm.tm_sec = num(12, 2);
    // timegm reads the fields as UTC, where mktime would shift the expiry by the device's time
    // zone.
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}
