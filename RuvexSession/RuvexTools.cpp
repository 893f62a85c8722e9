#include "RuvexSession/RuvexTools.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstring>
#include <mutex>

#include "RuvexSession/ZendalMD5Generator.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Keychain.h"
#include "platform/crypto/RsaKey.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/KeychainItemWrapper.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/MarkupEscaping.h"

namespace {

std::mutex& keychainMutex() {
    static std::mutex m;
    return m;
}

std::string textContent(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

const xmlNode* firstChildElement(const xmlNode* node, const char* name) {
    for (auto child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST name)) return child;
    return nullptr;
}

// The nodes of an XPath, in document order.
std::vector<const xmlNode*> nodesAt(xmlDoc* doc, const char* path) {
    std::vector<const xmlNode*> nodes;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context) return nodes;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path, context);
    if (result && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.push_back(result->nodesetval->nodeTab[i]);
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return nodes;
}

}  // namespace

void RuvexTools::removeBlanksAndNulls(std::string& text, std::size_t from) {
    // In place: a request is cleaned once per send, and its copy cost as much as the cleaning.
    char* const data = text.data();
    std::size_t kept = from;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = data[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') data[kept++] = c;
    }
    text.resize(kept);
    // Left to right, never looking back: what a removal joins is kept, as a search
    // that goes on where the removed text stood leaves it.
    constexpr std::string_view null = "(null)";
    const std::string_view view(text);
    std::size_t at = view.find(null, from);
    if (at == std::string_view::npos) return;
    kept = at;
    for (std::size_t next; at != std::string_view::npos; at = next) {
        const std::size_t after = at + null.size();
        next = view.find(null, after);
        const std::size_t end = next == std::string_view::npos ? view.size() : next;
        std::memmove(data + kept, data + after, end - after);
        kept += end - after;
    }
    text.resize(kept);
}

std::string RuvexTools::hashedValueAndData(const std::string& key, const std::string& data) {
    return platform::Base64::encode(
        platform::Hmac::compute(platform::DigestAlgorithm::SHA1, platform::bytesOf(key), platform::bytesOf(data)));
}

std::string RuvexTools::xmlEscaped(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    appendXmlEscaped(out, value);
    return out;
}

void RuvexTools::appendXmlEscaped(std::string& out, std::string_view value) { platform::appendEscapedMarkup(out, value); }

platform::Value RuvexTools::getPropsFromNode(const _xmlNode* node) {
    if (!node || !node->children) return nullptr;
    platform::Value props = platform::Value::object();
    for (auto child = node->children; child; child = child->next) {
        if (!child->children) continue;
        std::string name = reinterpret_cast<const char*>(child->name);
        const xmlNode* first = child->children;
        if (first->type == XML_ELEMENT_NODE) {
            if (!props.contains(name) || !props[name].is_array()) props[name] = platform::Value::array();
            auto record = getPropsFromNode(child);
            if (record.is_object() && !record.empty()) props[name].push_back(std::move(record));
        } else if (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE) {
            props[name] = textContent(child);
        } else {
            props[name] = "";
        }
    }
    return props;
}

std::optional<platform::Value> RuvexTools::getSubArrayFromPathMaxNumERROR(xmlDoc* doc, const std::string& path,
                                                                         int maxNum, platform::Error* error) {
    auto fail = [&](const std::string& why) -> std::optional<platform::Value> {
        if (error) *error = {"RuvexTools", -1, why};
        return std::nullopt;
    };
    if (!doc) return fail("no document");
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context) return fail("no XPath context");
    // The evaluation's own message, not libxml2's default print to standard error.
    std::string reason;
    context->userData = &reason;
    context->error = [](void* into, xmlErrorPtr e) {
        if (e && e->message) *static_cast<std::string*>(into) = e->message;
    };
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path.c_str(), context);
    xmlXPathFreeContext(context);
    if (!result) {
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        return fail(reason.empty() ? "XPath evaluation failed: " + path : reason);
    }
    platform::Value list = platform::Value::array();
    int count = result->nodesetval ? result->nodesetval->nodeNr : 0;
    for (int i = 0; i < count && i < maxNum; ++i) {
        const xmlNode* node = result->nodesetval->nodeTab[i];
        if (!node->children) continue;
        platform::Value record = platform::Value::object();
        for (auto child = node->children; child; child = child->next) {
            if (!child->name || !child->children) continue;
            if (child->children->type != XML_TEXT_NODE && child->children->type != XML_CDATA_SECTION_NODE) continue;
            record[reinterpret_cast<const char*>(child->name)] = textContent(child);
        }
        list.push_back(std::move(record));
    }
    xmlXPathFreeObject(result);
    return list;
}

std::optional<RuvexResponse> RuvexTools::getRuvexRespFromXml(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // No network, no entity substitution: a reply is data only.
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_NONET | XML_PARSE_NOERROR |
                                    XML_PARSE_NOWARNING);
    if (!doc) return std::nullopt;
    std::optional<RuvexResponse> response;
    auto heads = nodesAt(doc, "//ROOT/HEAD");
    for (auto head : heads) {
        if (auto code = firstChildElement(head, "RSPCD")) {
            response.emplace();
            response->setRSPCD(textContent(code));
            break;
        }
    }
    if (response) {
        for (auto head : heads) {
            if (auto id = firstChildElement(head, "SESSIONID")) {
                response->setSESSIONID(textContent(id));
                break;
            }
        }
        auto bodies = nodesAt(doc, "//ROOT/BODY");
        if (!bodies.empty()) {
            auto props = getPropsFromNode(bodies.front());
            if (props.is_object())
                for (auto& entry : props.items()) response->values()[entry.key()] = entry.value();
        }
    }
    xmlFreeDoc(doc);
    return response;
}

std::string RuvexTools::bytesToHex(const platform::Bytes& bytes) {
    return platform::Hex::encode(bytes, platform::Hex::Case::Upper);
}

platform::Bytes RuvexTools::hexToBytes(const std::string& hex) {
    platform::Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = platform::Hex::digitValue(hex[i]), lo = platform::Hex::digitValue(hex[i + 1]);
        out.push_back(static_cast<std::uint8_t>((hi < 0 ? 0 : hi) << 4 | (lo < 0 ? 0 : lo)));
    }
    return out;
}

std::string RuvexTools::generateNewMcid() {
    std::string time = platform::DateFormatter("yyyyMMddHHmmss").stringFromDate(platform::Date::now());
    return time + platform::Base64::encode(platform::Random::bytes(18)).substr(0, 18);
}

std::string RuvexTools::getZendalMacMd5() {
    std::lock_guard lock(keychainMutex());
    return platform::KeychainItemWrapper::accountMadeOnce("Zuraravudo", [] { return ZendalMD5Generator::MD5(); });
}

bool RuvexTools::setZendalSessionId(const std::optional<std::string>& sessionId) {
    std::lock_guard lock(keychainMutex());
    if (!sessionId || sessionId->empty()) return false;
    platform::KeychainItemWrapper item("ZendalSessionId", std::nullopt);
    item.setObjectForKey(*sessionId, platform::KeychainItemWrapper::kAccount);
    return true;
}

platform::Bytes RuvexTools::pinBlock(const std::string& payPassword) {
    platform::Bytes block(8, 0xFF);
    for (std::size_t i = 0; i < payPassword.size() && i < 16; ++i) {
        auto nibble = static_cast<std::uint8_t>((static_cast<unsigned char>(payPassword[i]) - 0x30) & 0x0F);
        auto& byte = block[i / 2];
        byte = i % 2 == 0 ? static_cast<std::uint8_t>((nibble << 4) | (byte & 0x0F))
                          : static_cast<std::uint8_t>((byte & 0xF0) | nibble);
    }
    return block;
}

void RuvexTools::addPeerPublicKey(const platform::Bytes& der) {
    platform::KeychainKey item;
    item.applicationTag = platform::toBytes("PPPPP");
    item.data = der;
    platform::Keychain::standard().setKey(item);
}

std::optional<RuvexPayPasswordBlock> RuvexTools::encryptTwoPwdPublicKey(const std::optional<std::string>& payPassword,
                                                                      const std::optional<std::string>& serverKeyHex) {
    // A triple-DES key of odd-parity bytes, its third part equal to its first.
    platform::Bytes key = platform::Random::bytes(24);
    for (auto& byte : key) {
        std::uint8_t low = byte & 0x7F;
        int ones = __builtin_popcount(low);
        byte = static_cast<std::uint8_t>(ones % 2 == 0 ? low | 0x80 : low);
    }
    std::copy(key.begin(), key.begin() + 8, key.begin() + 16);
    platform::CipherOptions options;
    options.mode = platform::CipherMode::CBC;
    options.padding = platform::CipherPadding::None;
    auto pin = platform::Cipher::encrypt(options, key, pinBlock(payPassword.value_or("")));
    if (!serverKeyHex || serverKeyHex->empty() || !pin.ok()) return std::nullopt;
    RuvexPayPasswordBlock block;
    block.paypwd = bytesToHex(pin.value());
    block.random = key;

    platform::Bytes keyBlock(128, 0);
    keyBlock[1] = 0x02;
    auto filler = platform::Random::bytes(95);
    for (std::size_t i = 0; i < 95; ++i) keyBlock[2 + i] = filler[i] == 0 ? 0x4D : filler[i];
    const std::uint8_t structure[] = {0x30, 0x1C, 0x04, 0x10};
    std::copy(std::begin(structure), std::end(structure), keyBlock.begin() + 98);
    std::copy(key.begin(), key.begin() + 16, keyBlock.begin() + 102);
    keyBlock[118] = 0x04;
    keyBlock[119] = 0x08;
    std::fill(keyBlock.begin() + 120, keyBlock.end(), 0xFF);

    platform::Bytes der = hexToBytes(*serverKeyHex);
    addPeerPublicKey(der);
    auto rsa = platform::RsaKey::publicKeyFromDer(der);
    if (rsa.ok()) {
        auto cipher = rsa.value().encrypt(platform::RsaPadding::None, keyBlock);
        if (cipher.ok()) block.paykey = bytesToHex(cipher.value());
    }
    return block;
}
