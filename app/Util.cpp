#include "app/Util.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Device.h"

using namespace platform;

std::string Util::getCurrentDeviceModel() {
    std::string machine = Device::currentDevice().machineName();
    std::string ascii;
    for (char c : machine)
        if (static_cast<unsigned char>(c) < 0x80) ascii.push_back(c);
    return ascii;
}

std::string Util::sha1(std::string_view text) { return Digest::hex(DigestAlgorithm::SHA1, text); }

std::string Util::md5(std::string_view text) { return Digest::hex(DigestAlgorithm::MD5, text); }

std::string Util::base64(std::string_view text) { return Base64::encode(bytesOf(Text::utf8(Text::utf16(text)))); }

std::string Util::urlEncodedString(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}
