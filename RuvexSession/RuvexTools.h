#pragma once
// The wallet protocol's helpers: the request text clean-up and signature,
// the reply reader, hex texts, identifiers, and the device fingerprint and
// session id kept in the keychain.
#include <optional>
#include <string>
#include <string_view>

#include "RuvexSession/RuvexResponse.h"
#include "platform/foundation/Value.h"

struct _xmlNode;
struct _xmlDoc;
namespace platform { struct Error; }

// A pay password as the server takes it: the PIN block under a fresh
// triple-DES key ("paypwd", 16 hex digits) and that key in a raw-RSA key
// block under the server key ("paykey", 256 hex digits).
struct RuvexPayPasswordBlock {
    std::string paypwd;
    std::string paykey;
    platform::Bytes random;  // the 24 key bytes
};

class RuvexTools {
public:
    // Removes every blank, tab, LF, CR and form feed, then every "(null)".
    static std::string replacingOccurrencesOfString(std::string text) {
        removeBlanksAndNulls(text);
        return text;
    }
    // The same in place, on the text from `from` on.
    static void removeBlanksAndNulls(std::string& text, std::size_t from = 0);
    // Base64 of HMAC-SHA1(key, data) over the UTF-8 bytes.
    static std::string hashedValueAndData(const std::string& key, const std::string& data);
    // Values spliced into a request are escaped, so that none can add elements.
    static std::string xmlEscaped(const std::string& value);
    static void appendXmlEscaped(std::string& out, std::string_view value);

    // Nothing when the text is no XML document or no HEAD under a ROOT holds an RSPCD.
    static std::optional<RuvexResponse> getRuvexRespFromXml(const std::string& text);
    // The node's children as a dictionary; null when the node has no children.
    static platform::Value getPropsFromNode(const _xmlNode* node);
    // The first `maxNum` nodes of an XPath, each as a flat dictionary of its
    // text children (a node without children adds nothing); nothing when the
    // XPath cannot be evaluated, with the reason in `error` when given.
    static std::optional<platform::Value> getSubArrayFromPathMaxNumERROR(_xmlDoc* doc, const std::string& path,
                                                                       int maxNum, platform::Error* error);

    // Nothing when the server key text is unset or empty; "paykey" is empty when the RSA step fails.
    static std::optional<RuvexPayPasswordBlock> encryptTwoPwdPublicKey(const std::optional<std::string>& payPassword,
                                                                      const std::optional<std::string>& serverKeyHex);
    // The 8-byte PIN block: digits packed two to a byte, 0xF where there is none.
    static platform::Bytes pinBlock(const std::string& payPassword);
    // Installs the server key (DER) as the keychain key "PPPPP".
    static void addPeerPublicKey(const platform::Bytes& der);

    static std::string bytesToHex(const platform::Bytes& bytes);
    // Either case; an odd last digit is ignored.
    static platform::Bytes hexToBytes(const std::string& hex);
    // "yyyyMMddHHmmss" and 18 characters of Base64 of random bytes.
    static std::string generateNewMcid();
    static std::string generateNewDeviceId() { return generateNewMcid(); }
    // The device fingerprint of the item "Zuraravudo", made once per device.
    static std::string getZendalMacMd5();
    // Writes a non-empty id to the item "ZendalSessionId".
    static bool setZendalSessionId(const std::optional<std::string>& sessionId);
};
