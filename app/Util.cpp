/*
 * Static helpers that turn settings, the user context and bundle resources into text, screen names
 * or sounds. They keep no state between calls except playSound's table of registered sounds, which
 * a mutex guards. getShareUrlString passes its cipher text through urlEncodedString, so a change
 * to the escaping also changes the invitation link.
 */
#include "app/Util.h"

#include <map>
#include <mutex>

#include "app/UserContext.h"
#include "platform/device/sound/SystemSound.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Device.h"

using namespace platform;

std::string Util::getCurrentDeviceModel() {
    std::string machine = Device::currentDevice().machineName();
    std::string ascii;
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so such a character vanishes
    // whole.
    for (char c : machine)
        if (static_cast<unsigned char>(c) < 0x80) ascii.push_back(c);
    return ascii;
}

std::string Util::getShareUrlString(const std::string& tel) {
    auto context = UserContext::getInstance();
    std::string own = context->userTelNumber();
    Log::system().info("tel===={}|{}", LogMask::maskPhone(own), LogMask::maskPhone(tel));
    auto cipher = context->TripleDESEncryptOrDecryptEncryptOrDecryptKey(
        own + "|" + tel, 0, Settings::shared().string("app.share_link_key"));
    // If enciphering gives no value, the link is still built, with an empty stamp.
    return Settings::shared().string("app.invite_page_url") + "?type=ios&stamp=" +
           urlEncodedString(cipher.value_or("")) + "\r\n-";
}

void Util::playSound(int soundType) {
    static const std::pair<const char*, const char*> kSounds[] = {
        {"have_coin", "mp3"}, {"shake", "mp3"},       {"coin", "wav"},
        {"get_crown_03-卡牌", "wav"}, {"get_gold_04-卡牌", "wav"}, {"preferential", "mp3"},
    };
    // Must come before the table is indexed: sound 1 is entry 0 and sound 6 is entry 5, so sound 3
    // plays coin.wav.
    if (soundType < 1 || soundType > 6) return;
    auto [name, type] = kSounds[soundType - 1];
    auto file = Bundle::main()->pathForResource(name, type);
    if (!file || UserContext::getInstance()->hasSound() != "yes") return;
    // Each file is registered once and played as often as asked.
    static std::mutex mutex;
    static std::map<int, SystemSound::SoundID> registered;
    // Held through lookup, registration and playing, so two threads cannot register the same sound
    // twice.
    std::lock_guard lock(mutex);
    auto it = registered.find(soundType);
    if (it == registered.end()) {
        auto id = SystemSound::createSystemSoundID(*file);
        // A failed registration is not remembered, so the next call tries again.
        if (!id) return;
        it = registered.emplace(soundType, *id).first;
    }
    SystemSound::playSystemSound(it->second);
}

std::string Util::changeToONetViewController(const std::string& className) {
    bool mission = className == "MissionMain2ViewController";
    if (!mission && className != "FlowQuanViewController") return className;
    // Any value but "0", even an empty one, selects the ONet screen. With "0",
    // FlowQuanViewController still changes its name, to FlowCouponViewController.
    if (UserContext::getInstance()->isONet() != "0") return "ONetShakeCoinMainViewController";
    return mission ? "MissionMain2ViewController" : "FlowCouponViewController";
}

std::string Util::sha1(std::string_view text) { return Digest::hex(DigestAlgorithm::SHA1, text); }

std::string Util::md5(std::string_view text) { return Digest::hex(DigestAlgorithm::MD5, text); }

// The trip through UTF-16 is what replaces ill-formed input; well-formed text comes back
// unchanged.
std::string Util::base64(std::string_view text) { return Base64::encode(bytesOf(Text::utf8(Text::utf16(text)))); }

std::string Util::urlEncodedString(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The bytes must be unsigned, or c >> 4 could be a negative index. "市" (E5 B8 82) becomes
    // "%E5%B8%82", and a space becomes "%20", not "+".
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
