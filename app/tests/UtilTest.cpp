/*
 * Checks the general helpers: digests, escaping, the choice of screen, sounds, invitation links
 * and the look-up of contact names. Several of them take their input from the shared UserContext,
 * so the tests set values there first and the fixture clears them afterwards. The invitation link
 * is checked by taking it apart and deciphering its stamp.
 */
#include <gtest/gtest.h>

#include "app/People.h"
#include "app/UserContext.h"
#include "app/Util.h"
#include "platform/device/sound/SystemSound.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {

// Undoes percent escapes: for "%2B" it reads the two digits as hexadecimal and yields "+". A
// percent sign without two characters after it is copied as it stands; two that do not start with
// a hexadecimal digit make stoi throw.
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

class UtilTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Leave the user store as a fresh installation has it.
        UserDefaults::standard().removeObjectForKey(kUserDataDictionaryKey);
        // The reset drops the values held in memory, which would otherwise outlive the stored
        // ones. The key is removed again afterwards in case the reset itself stored something.
        UserContext::resetInstance();
        UserDefaults::standard().removeObjectForKey(kUserDataDictionaryKey);
    }
};

TEST_F(UtilTest, DigestsAndEscaping) {
    EXPECT_EQ(Util::sha1("余额"), "51cc55073eb6eee7c92e970d1edb345f8ce2020e");
    EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::base64("余额 ok"), "5L2Z6aKdIG9r");
    // The lone byte 0xFF is not valid UTF-8; the replacement character's bytes EF BF BD encode to
    // "77+9".
    EXPECT_EQ(Util::base64("\xff"), "77+9");  // replaced by U+FFFD
    EXPECT_EQ(Util::urlEncodedString("a b/Z9-._~"), "a%20b%2FZ9-._~");
    EXPECT_EQ(Util::urlEncodedString("!*'();:@&=+$,/?%#[]"),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(Util::urlEncodedString("余"), "%E4%BD%99");
    EXPECT_FALSE(Util::getCurrentDeviceModel().empty());
}

TEST_F(UtilTest, OtherNetworkScreens) {
    auto context = UserContext::getInstance();
    struct Case {
        const char* isONet;
        const char* requested;
        const char* shown;
    };
    // Any value but "0" redirects the first two screens, as "2" shows. The first changes its name
    // even at "0", and the settings screen is the same for both networks.
    const Case cases[] = {
        {"0", "FlowQuanViewController", "FlowCouponViewController"},
        {"1", "FlowQuanViewController", "ONetShakeCoinMainViewController"},
        {"0", "MissionMain2ViewController", "MissionMain2ViewController"},
        {"2", "MissionMain2ViewController", "ONetShakeCoinMainViewController"},
        {"1", "SettingViewController", "SettingViewController"},
    };
    for (const auto& c : cases) {
        context->setIsONet(c.isONet);
        EXPECT_EQ(Util::changeToONetViewController(c.requested), c.shown) << c.isONet << " " << c.requested;
    }
}

TEST_F(UtilTest, SoundsPlayOnlyWhenTheUserAllowsThem) {
    auto context = UserContext::getInstance();
    SystemSound::resetPlayedSounds();
    // An empty setting means that sound is off, so a valid number stays silent.
    context->setHasSound("");
    Util::playSound(2);
    context->setHasSound("yes");
    // With sound on, 7 and 0 still play nothing: numbers without a sound are ignored.
    Util::playSound(7);
    Util::playSound(0);
    EXPECT_TRUE(SystemSound::playedSounds().empty());
    Util::playSound(2);
    Util::playSound(4);
    Util::playSound(2);
    auto played = SystemSound::playedSounds();
    // Repeats are recorded as well, so 2, 4, 2 gives three entries in the order played.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].filename(), "shake.mp3");
    EXPECT_EQ(played[1].filename(), "get_crown_03-卡牌.wav");
}

TEST_F(UtilTest, InvitationLinkCarriesBothNumbersEnciphered) {
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000001");
    std::string link = Util::getShareUrlString("13900000002");
    std::string prefix = Settings::shared().string("app.invite_page_url") + "?type=ios&stamp=";
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    ASSERT_EQ(link.rfind(prefix, 0), 0u);
    ASSERT_GE(link.size(), prefix.size() + 3);
    EXPECT_EQ(link.substr(link.size() - 3), "\r\n-");
    // What remains between the prefix and the three closing characters is the stamp.
    std::string stamp = link.substr(prefix.size(), link.size() - prefix.size() - 3);
    // These Base64 characters have a meaning of their own in a query, so they must appear only in
    // escaped form.
    EXPECT_EQ(stamp.find_first_of("+/="), std::string::npos);
    // The order matters: the escapes are undone first, then the text is deciphered with the key
    // from the settings. The mode 1 deciphers.
    auto plain = context->TripleDESEncryptOrDecryptEncryptOrDecryptKey(unescape(stamp), 1,
                                                                       Settings::shared().string("app.share_link_key"));
    EXPECT_EQ(plain, "13800000001|13900000002");
}

TEST_F(UtilTest, ContactNameByNumberFromTheUserContext) {
    auto context = UserContext::getInstance();
    // Without contacts in the context the look-up gives nothing and does not fail.
    EXPECT_FALSE(People::getContactNameWithCellphone("13800000001"));
    context->userContacts = std::make_shared<Value>(Value::array(
        {People{"张三", "13800000001"}.toValue(), People{"李四", "13800000002"}.toValue(), People{"重名", "13800000001"}.toValue()}));
    // Two contacts have this number, and the first in the array wins over 重名.
    EXPECT_EQ(People::getContactNameWithCellphone("13800000001"), "张三");
    EXPECT_FALSE(People::getContactNameWithCellphone("13800000009"));
    EXPECT_EQ(People::fromValue(People{"王五", "13800000003"}.toValue()), (People{"王五", "13800000003"}));
    context->userContacts.reset();
}

}  // namespace
