#include <gtest/gtest.h>

#include <cctype>
#include <regex>

#include "ZqvLib/ZendalTools.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/testing/TestSupport.h"

using platform::Bytes;
using platform::Value;

TEST(ZendalTools, NumberAndPasswordChecks) {
    struct Case {
        ZendalText text;
        bool dovra, mobile;
    } numbers[] = {
        {"14712345678", true, true},  {"15012345678", true, true},   {"13012345678", false, true},
        {"17012345678", false, true}, {"16012345678", false, false}, {"1501234567", false, false},
        {"150123456789", false, false}, {std::nullopt, false, false},
    };
    for (const auto& c : numbers) {
        EXPECT_EQ(ZendalTools::isDovra(c.text), c.dovra) << c.text.value_or("nil");
        EXPECT_EQ(ZendalTools::isMobileNo(c.text), c.mobile) << c.text.value_or("nil");
    }
    for (const char* bad : {"abc12", "abcdef", "123456", "abc12\u00e9x", ""})
        EXPECT_FALSE(ZendalTools::passwordJudgment(std::string(bad))) << bad;
    for (const char* good : {"abc123", "1a2b3c", "a1!a1!"}) EXPECT_TRUE(ZendalTools::passwordJudgment(std::string(good)));
    EXPECT_FALSE(ZendalTools::passwordJudgment(std::nullopt));
    EXPECT_FALSE(ZendalTools::matchStrWithRegex("abc", "("));  // a pattern that does not compile matches nothing

    const std::string phone = "13912345678";
    for (const char* weak : {"777777", "123456", "654321", "112233", "111222", "121212", "123123", "912345", "876543", "a"})
        EXPECT_TRUE(ZendalTools::passwordJudgmentPhoneNumber(std::string(weak), phone)) << weak;
    for (const char* strong : {"139572", "135790", "a1b2c3", "11223"})
        EXPECT_FALSE(ZendalTools::passwordJudgmentPhoneNumber(std::string(strong), phone)) << strong;
    // Without a phone number only the password's own shape counts.
    EXPECT_FALSE(ZendalTools::passwordJudgmentPhoneNumber(std::string("139572"), std::nullopt));
    EXPECT_TRUE(ZendalTools::passwordJudgmentPhoneNumber(std::nullopt, std::nullopt));
}

TEST(ZendalTools, TextsMoneyAndRecords) {
    EXPECT_EQ(ZendalTools::getTrimString(std::string(" 1 2 ")), "12");
    EXPECT_EQ(ZendalTools::getStringTrimLength(std::string(" 1 2 ")), 2u);
    EXPECT_EQ(ZendalTools::getTrimString(std::string("1\t2")), "1\t2");
    EXPECT_EQ(ZendalTools::getStringTrimLength(std::nullopt), 0u);
    for (auto [typed, completed] : {std::pair{".5", "0.50"}, {"12.", "12.00"}, {"12.5", "12.50"}, {"12.55", "12.55"},
                                    {"12", "12"}, {".55", "0.55"}})
        EXPECT_EQ(ZendalTools::completedMoneyText(typed), completed) << typed;
    EXPECT_TRUE(std::regex_match(ZendalTools::getNow(), std::regex("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}")));
    EXPECT_TRUE(std::regex_match(ZendalTools::createUUID(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));

    auto merged = ZendalTools::sortTransferArrayToCardArray(Value::parse(R"([{"ORDNO":"3"}])"),
                                                            Value::parse(R"([{"ORDNO":"5"},{"ORDNO":"4"}])"));
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, Value::parse(R"([{"ORDNO":"5"},{"ORDNO":"4"},{"ORDNO":"3"}])"));
    auto second = Value::parse(R"([{"ORDNO":"1","X":"y"}])");
    EXPECT_EQ(ZendalTools::sortTransferArrayToCardArray(Value::array(), second), second);
    EXPECT_EQ(ZendalTools::sortTransferArrayToCardArray(second, std::nullopt), second);
    EXPECT_FALSE(ZendalTools::sortTransferArrayToCardArray(std::nullopt, std::nullopt));
    EXPECT_EQ(ZendalTools::sortTransferArrayToCardArray(Value::array(), Value::array()), Value::array());
}

TEST(ZendalTools, ScramblerIsItsOwnInverseAndImagesAreKnownByTheirBytes) {
    Bytes data(40);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    Bytes once = ZendalTools::encryptBytesDataWith("k3Y!z", data);
    ASSERT_EQ(once.size(), data.size());
    EXPECT_EQ(ZendalTools::encryptBytesDataWith("k3Y!z", once), data);
    for (std::size_t j = 3; j < data.size(); j += 3) EXPECT_EQ(once[j], data[j]) << j;
    // Key bytes pairwise exchanged: "3k!Yz"; position 0 takes "3", 1 "k", 2 "!", 4 "Y", 5 "z", 7 "3" again.
    EXPECT_EQ(once[0], data[0] ^ '3');
    EXPECT_EQ(once[1], data[1] ^ 'k');
    EXPECT_EQ(once[4], data[4] ^ 'Y');
    EXPECT_EQ(once[5], data[5] ^ 'z');
    EXPECT_EQ(once[7], data[7] ^ '3');

    EXPECT_EQ(ZendalTools::imageType(0xE0FFD8FF), 1);
    EXPECT_EQ(ZendalTools::imageType(0x474E5089), 2);
    EXPECT_EQ(ZendalTools::imageType(0), 0);
}

// Digit pairs read one character at a time by their place in a list of digits; one that is
// none reads as 0 and an odd last digit is left out, as the store's kept texts are read.
static Bytes hexByPlace(const std::string& hex) {
    const std::string digits = "0123456789abcdef";
    const auto value = [&](char c) {
        const auto at = digits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        return at == std::string::npos ? 0 : static_cast<int>(at);
    };
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(value(hex[i]) * 16 + value(hex[i + 1])));
    return out;
}

TEST(ZendalTools, ScrambledHexReadsBackAsTheUnscrambledBytes) {
    const struct {
        const char* key;
        std::string hex;
    } cases[] = {
        {"k3Y!z", ""},
        {"k3Y!z", "7"},                                                  // an odd digit alone
        {"k3Y!z", "0a1B2c3D4e5F"},                                       // both cases
        {"k3Y!z", "00ff10EF7f80c3a9e5"},                                 // bytes above 0x7F
        {"k3Y!z", "zz0g9:@/G`1"},                                        // no digits, and an odd end
        {"", "48656c6c6f"},                                              // no key: the bytes as they are
        {"q", "7a656e64616c736563726574393971"},                        // a key of one byte
        {"a-much-longer-key-than-the-text", "7a656e64616c"},
        {"k3Y!z", std::string(600, 'e') + "9"},                          // the key many times over
    };
    for (const auto& c : cases) {
        const Bytes key = ZendalTools::scrambleKey(c.key);
        const Bytes expected = ZendalTools::encryptBytesDataWithScrambleKey(key, hexByPlace(c.hex));
        EXPECT_EQ(ZendalTools::scrambledHexToText(key, c.hex), std::string(expected.begin(), expected.end()))
            << "key " << c.key << ", hex " << c.hex;
    }
    // What a kept password is: the salt and the password, scrambled, then written as hex.
    const Bytes key = ZendalTools::scrambleKey("k3Y!z");
    const std::string plain = "zendal密码0147";
    const Bytes scrambled = ZendalTools::encryptBytesDataWithScrambleKey(key, Bytes(plain.begin(), plain.end()));
    std::string hex;
    for (std::uint8_t b : scrambled) hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789abcdef"[b & 15];
    EXPECT_EQ(ZendalTools::scrambledHexToText(key, hex), plain);
}

TEST(ZendalTools, ViewHelpersWalkTheTree) {
    auto window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    auto panel = std::make_shared<platform::View>(platform::Rect{0, 40, 320, 300});
    auto row = std::make_shared<platform::View>(platform::Rect{10, 20, 300, 60});
    auto field = std::make_shared<platform::TextField>(platform::Rect{5, 7, 200, 30});
    window->addSubview(panel);
    panel->addSubview(row);
    row->addSubview(field);
    EXPECT_EQ(ZendalTools::getBaseView(field), window);
    EXPECT_FLOAT_EQ(ZendalTools::getAbsoluteY(field), 67.0f);  // 7 + 20 + 40 + the window's 0

    ASSERT_TRUE(field->becomeFirstResponder());
    ZendalTools::resignAllTextField(window);
    EXPECT_FALSE(field->isFirstResponder());

    field->setText(".5");
    ZendalTools::inputMoneyStrHelp(field);
    EXPECT_EQ(field->text(), "0.50");

    ZendalTools::showToast2Content(panel, "余额不足，请先充值");
    auto hud = platform::ProgressHUD::HUDForView(panel);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->detailsLabelText(), "余额不足，请先充值");
    EXPECT_TRUE(platform::testing::waitFor([&] { return !platform::ProgressHUD::HUDForView(panel); }));
    platform::Application::sharedApplication().removeAllWindows();
}
