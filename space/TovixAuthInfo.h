#pragma once
// The "authinfo" token of the set-top-box web service: six fields joined with
// "$$" (phone number, an empty field, cloud token, cloud user id, token
// expiry, cloud login id), AES-128-ECB with PKCS#7 under the share password,
// then Base64. The album's variant carries the phone number alone; the
// scanned-link variant is percent-encoded twice. The password is a setting
// and never leaves this class.
#include <string>

namespace platform {
struct Error;
}

class TovixAuthInfo {
public:
    struct Fields {
        std::string phone;
        std::string userToken;
        std::string userSysId;
        long expiry = 0;
        std::string loginId;
    };

    // The six fields joined: "P$$$$t$$s$$1700000000$$l".
    static std::string plainText(const Fields& fields);
    // The fields as the signed-in user's cloud configuration holds them now.
    static Fields currentFields();
    // Base64 of the ciphered text.
    static std::string encipher(const std::string& plain);
    // The reverse, for the stand-in and tests; nothing for a text that does not decipher.
    static bool decipher(const std::string& base64, const std::string& password, std::string& plain);
    // The share password's key: its first 16 UTF-8 bytes, zero-padded.
    static std::string keyOf(const std::string& password);

    // The album's variant: the phone number and ten "$", ciphered and in Base64.
    static std::string albumToken(const std::string& phone);
    // The full token for a scanned link, percent-encoded twice.
    static std::string linkToken();
    // "<share base>/yuntvwap/yuntv/outlg.jsp?authinfo=<album token>".
    static std::string albumShareUrl(const std::string& phone);
    // A scanned text is an address on the configured set-top-box service:
    // HTTPS, and the same host (and port) as the setting.
    static bool isServiceAddress(const std::string& text);
};
