#pragma once
// Stateless helpers shared by screens: the device model, the invitation link,
// the short sounds of the coin and shake screens, the screens of users of
// other networks, digests and URL escaping.
#include <string>
#include <string_view>

class Util {
public:
    // The device's machine identifier, as plain 7-bit text.
    static std::string getCurrentDeviceModel();
    // The invitation page (setting "app.invite_page_url") with the signed-in
    // user's number and `tel` enciphered into its query, followed by "\r\n-".
    static std::string getShareUrlString(const std::string& tel);
    // Sounds 1 to 6 of the bundle, only when the user context's hasSound is "yes".
    static void playSound(int soundType);
    // The screen to open instead for the user's network ("isONet").
    static std::string changeToONetViewController(const std::string& className);
    // Lower-case hexadecimal digests of the UTF-8 bytes.
    static std::string sha1(std::string_view text);
    static std::string md5(std::string_view text);
    // Standard Base64 of the UTF-8 bytes; ill-formed UTF-8 is replaced by U+FFFD first.
    static std::string base64(std::string_view text);
    // Percent-escapes (UTF-8, upper-case hex) every character except letters,
    // digits and "-._~": the reserved set "!*'();:@&=+$,/?%#[]" and whatever a
    // URL may not carry.
    static std::string urlEncodedString(std::string_view text);
};
