/*
 * Checks the link, city and class-name helpers behind the merchant pages, without showing a
 * screen. The terminal id is a phone number enciphered with a key from the settings and then
 * percent-escaped, so the first test undoes both steps in reverse order and expects the number
 * back. The next two tests build page addresses around that id and try addresses against the
 * configured host list. The settings are changed inside the tests, so within each one a value must
 * be set before the call that reads it.
 */
#include <gtest/gtest.h>

#include "app/UserContext.h"
#include "platform/foundation/PercentEscaping.h"
#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/MerchantCityTable.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/ScanViewController.h"
#include "features/merchants/tests/MerchantTestSupport.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;

namespace {

class LinksTest : public merchanttest::MerchantTest {};

TEST_F(LinksTest, TheTerminalIdDeciphersToThePhoneNumberAndEscapesEveryReservedCharacter) {
    const std::string key = Settings::shared().string("merchants.mall_link_key");
    // Triple DES takes a key of 24 bytes, so a shorter setting would stop the test here instead of
    // failing every number below.
    ASSERT_EQ(key.size(), 24u);
    auto user = UserContext::getInstance();
    bool sawReserved = false;
    for (const std::string phone : {"13800000000", "13912345678", "15000000001", "18657100000"}) {
        auto id = MerchantLinks::terminalId(phone);
        ASSERT_TRUE(id) << phone;
        EXPECT_EQ(id->find_first_of("!*'();:@&=+$,/?#[]"), std::string::npos) << *id;
        // Unescaping has to come first: the cipher text is Base64, and its "+", "/" and "=" are
        // percent codes until then.
        auto cipher = platform::PercentEscaping::unescape(*id);
        ASSERT_TRUE(cipher);
        sawReserved = sawReserved || cipher->find_first_of("+/=") != std::string::npos;
        // With 1 as its second argument the call turns cipher text back into the number.
        EXPECT_EQ(user->TripleDESEncryptOrDecryptEncryptOrDecryptKey(*cipher, 1, key), phone);
    }
    EXPECT_TRUE(sawReserved);  // the Base64 of these numbers has "+", "/" or "="
    EXPECT_FALSE(MerchantLinks::terminalId(""));
    // Done last, because the round trips above need the full key. With five characters no id is
    // made, just as for an empty number.
    Settings::shared().set("merchants.mall_link_key", std::string("short"));
    EXPECT_FALSE(MerchantLinks::terminalId("13800000000"));
}

TEST_F(LinksTest, MallPagesCarryTheIdInTheirQuery) {
    Settings::shared().set("merchants.mall_url", std::string("https://mall.example/shop/"));
    EXPECT_EQ(MerchantLinks::mallPage(MerchantLinks::kAwardsPage), "https://mall.example/shop/jump/6.do");
    // The separator depends on the address: "?" when it has no query yet, "&" when it has one, as
    // with "?a=1" in the next check.
    EXPECT_EQ(MerchantLinks::appendTerminalId("https://m/jump/1.do", "ID"), "https://m/jump/1.do?terminalId=ID");
    EXPECT_EQ(MerchantLinks::appendTerminalId("https://m/jump/1.do?a=1", "ID"), "https://m/jump/1.do?a=1&terminalId=ID");
    // The page built below takes the id of the signed-in number, so the sign-in must come before
    // it.
    signIn("13800000000");
    EXPECT_EQ(MerchantLinks::mallPageWithTerminalId(MerchantLinks::kOrdersPage),
              "https://mall.example/shop/jump/1.do?terminalId=" + *MerchantLinks::terminalId("13800000000"));
}

TEST_F(LinksTest, OnlyHttpsPagesOnTheListedHostsMayOpen) {
    Settings::shared().set("app.push_web_hosts", Value::array({"127.0.0.1", "www.dovra.com.cn"}));
    // The host alone is compared: a port or a query holding another address changes nothing, while
    // text before "@" and a listed name that merely starts a longer host do not count as the host.
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"https://127.0.0.1/merchant/a.html", true},
             {"https://127.0.0.1:18443/a?x=https://preferentialShake.do", true},
             {"https://www.dovra.com.cn", true},
             {"http://127.0.0.1/a.html", false},
             {"https://evil.example/a.html", false},
             {"https://127.0.0.1@evil.example/", false},
             {"https://127.0.0.1.evil.example/", false},
             {"https://preferentialShake.do", false},
             {"javascript:alert(1)", false},
             {"", false}})
        EXPECT_EQ(MerchantLinks::mayOpenInWebContainer(c.url), c.allowed) << c.url;
}

TEST_F(LinksTest, TheCityTableIsTheLocationsAndTheSeamsAreFoundByName) {
    const auto table = MerchantCityTable::current();
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table.citycodeArray()[0], "0571");
    const Value areas = table.areaArray();
    // The area records and the name array run in parallel, so one index must give the same city in
    // both.
    EXPECT_EQ(areas[7]["cityname"], table.citynameArray()[7]);
    EXPECT_EQ(areas[7]["citycode"], "0577");
    EXPECT_EQ(table.indexOfName(table.citynameArray()[3]), 3u);
    // An unknown name gives an empty result, which differs from index 0, a real city.
    EXPECT_FALSE(table.indexOfName("nowhere"));
    for (const char* name : {Bussiness4ViewController::kClassName, BusinessShakeViewController::kClassName,
                             ScanViewController::kClassName})
        EXPECT_TRUE(ClassRegistry::shared().hasViewController(name)) << name;
}

}  // namespace
