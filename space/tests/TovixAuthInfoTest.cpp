#include <gtest/gtest.h>

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "app/UserContext.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/space/TovixStandIn.h"
#include "space/TovixAuthInfo.h"

namespace {

// The fields come from the sign-on's stores, which the cloud tests of this
// program fill: each test starts and ends with them empty.
class TovixAuthInfoTest : public ::testing::Test {
protected:
    void SetUp() override { clearFields(); }
    void TearDown() override { clearFields(); }
    static void clearFields() {
        auto items = NimbraConfig::shareInstance()->itemsDic();
        for (const char* key : {"user_token", "user_sysid", "Info_loginid"}) items->setStringForKey("", key);
        ProvisionSDKManager::shareInstance()->setExpiretime(0);
        UserContext::getInstance()->clearUserLoginStatus();
    }
};

std::string deciphered(const std::string& token) {
    std::string plain;
    EXPECT_TRUE(TovixAuthInfo::decipher(token, platform::Settings::shared().string("space.share_password"), plain));
    return plain;
}

TEST_F(TovixAuthInfoTest, TheSixFieldsJoinWithTheExpiryCutToWholeSeconds) {
    auto items = NimbraConfig::shareInstance()->itemsDic();
    items->setStringForKey("t", "user_token");
    items->setStringForKey("s", "user_sysid");
    items->setStringForKey("l", "Info_loginid");
    ProvisionSDKManager::shareInstance()->setExpiretime(1700000000.9);
    UserContext::getInstance()->setUserTelNumber("P");
    auto fields = TovixAuthInfo::currentFields();
    EXPECT_EQ(TovixAuthInfo::plainText(fields), "P$$$$t$$s$$1700000000$$l");
    EXPECT_EQ(TovixAuthInfo::plainText({"13800000000", "", "", 0, ""}), "13800000000$$$$$$$$0$$");
    // The stand-in reads a token back field by field.
    auto echoed = sandbox::TovixStandIn::fieldsOf(TovixAuthInfo::encipher(TovixAuthInfo::plainText(fields)));
    ASSERT_TRUE(echoed);
    EXPECT_EQ(*echoed, (std::vector<std::string>{"P", "", "t", "s", "1700000000", "l"}));
}

TEST_F(TovixAuthInfoTest, TheAlbumVariantHoldsThePhoneAndTenDollarSigns) {
    EXPECT_EQ(deciphered(TovixAuthInfo::albumToken("13800000000")), "13800000000$$$$$$$$$$");
    // A short password is padded with zero bytes to the 16 of the key.
    platform::testing::ScopedSetting shorter{"space.share_password", "abc"};
    EXPECT_EQ(TovixAuthInfo::keyOf("abc"), std::string("abc") + std::string(13, '\0'));
    EXPECT_EQ(deciphered(TovixAuthInfo::albumToken("1")), "1$$$$$$$$$$");
}

TEST_F(TovixAuthInfoTest, TheLinkTokenIsPercentEncodedTwice) {
    // Find a phone number whose token carries all three Base64 specials.
    std::string token, phone;
    for (int i = 0; i < 2000 && phone.empty(); ++i) {
        auto candidate = std::to_string(13800000000LL + i);
        auto t = TovixAuthInfo::encipher(TovixAuthInfo::plainText({candidate, "", "", 0, ""}));
        if (t.find('+') != std::string::npos && t.find('/') != std::string::npos && t.find('=') != std::string::npos)
            phone = candidate, token = t;
    }
    ASSERT_FALSE(phone.empty());
    UserContext::getInstance()->setUserTelNumber(phone);
    auto link = TovixAuthInfo::linkToken();
    std::string expected;
    for (char c : token) {
        if (c == '+') expected += "%252B";
        else if (c == '/') expected += "%252F";
        else if (c == '=') expected += "%253D";
        else expected += c;
    }
    EXPECT_EQ(link, expected);
}

TEST_F(TovixAuthInfoTest, OnlyHttpsAddressesOnTheConfiguredHostAreTheService) {
    platform::testing::ScopedSetting service{"space.tovix_service_url", "https://tv.example.cn:8443"};
    const struct {
        const char* text;
        bool service;
    } cases[] = {
        {"https://tv.example.cn:8443/yuntvwap/yuntv/tvlogin.jsp?code=1&", true},
        {"HTTPS://TV.example.cn:8443/x?", true},
        {"https://tv.example.cn/x?", false},            // another port
        {"http://tv.example.cn:8443/x?", false},        // not HTTPS
        {"https://evil.example.cn:8443/x?", false},     // another host
        {"https://tv.example.cn:8443@evil.cn/x?", false},
        {"tv.example.cn:8443/x?", false},
        {"plain text", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TovixAuthInfo::isServiceAddress(c.text), c.service) << c.text;
    platform::testing::ScopedSetting plain{"space.tovix_service_url", "http://tv.example.cn:8443"};
    EXPECT_FALSE(TovixAuthInfo::isServiceAddress("http://tv.example.cn:8443/x?"));
}

}  // namespace
