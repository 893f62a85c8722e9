/*
 * Checks the plug-in's plain data helpers without a screen or a server: records turned into value
 * trees and JSON, amounts and flags as text, a bank card's description, and the shared runtime
 * context. A record names its members in declaredProperties, getObjectData turns them into a tree,
 * and getJSONOptionsError turns the record into bytes that have to parse back to the same tree.
 * RuntimeContext is one instance for the whole process, so its test writes the entries it needs
 * before it reads them or logs out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/ObjectConvertTools.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/RuntimeContext.h"

using platform::Value;

namespace {

// Holds one member of each shape the converter has to meet: optionals that may be unset, a list of
// shared nested records and a plain number. Members reach the tree through declaredProperties, so
// one left out there would be missing from the result.
struct Order : ObjectConvertible {
    std::optional<std::string> name;
    std::optional<std::string> note;
    std::vector<std::shared_ptr<QuorinBankInfoData>> cards;
    double amount = 1.5;
    void declaredProperties(ObjectProperties& out) const override {
        out.add("name", name);
        out.add("note", note);
        out.add("cards", cards);
        out.add("amount", amount);
    }
};

}  // namespace

TEST(ObjectConvertTools, DeclaredPropertiesWithNullsAndNestedRecords) {
    Order order;
    order.name = "Tea";
    auto card = std::make_shared<QuorinBankInfoData>();
    card->strBankNO = "0102";
    card->nLargeMoneyAmountLimit = 500000;
    // The same pointer stands in the list twice, so the checks on index 1 show that a record met
    // before is written out in full again.
    order.cards = {card, card};

    Value tree = ObjectConvertTools::getObjectData(order);
    EXPECT_EQ(tree["name"], "Tea");
    EXPECT_TRUE(tree["note"].is_null());
    ASSERT_EQ(tree["cards"].size(), 2u);
    EXPECT_EQ(tree["cards"][1]["strBankNO"], "0102");
    EXPECT_EQ(tree["cards"][1]["nLargeMoneyAmountLimit"], 500000);
    // A card adds 26 properties to the tree whether they are set or not; a change to its declared
    // properties changes this count.
    EXPECT_EQ(tree["cards"][1].size(), 26u);

    auto json = ObjectConvertTools::getJSONOptionsError(order, ObjectConvertTools::kPrettyPrinted);
    ASSERT_TRUE(json);
    // Comparing parsed trees keeps the check independent of spacing and key order. The line break
    // looked for next is what shows that the pretty-printing option took effect.
    EXPECT_EQ(Value::parse(platform::toString(*json)), tree);
    EXPECT_NE(platform::toString(*json).find('\n'), std::string::npos);

    // Only what the record's own kind declares; an unset record is null.
    BankPayTypeData row;
    row.mainTitle = "inherited";
    EXPECT_EQ(ObjectConvertTools::getObjectData(row), (Value{{"bankCardSel", nullptr}}));
    EXPECT_EQ(ObjectConvertTools::getObjectData(AccountPayTypeData{}), Value::object());
}

TEST(ObjectConvertTools, TreesThatJsonCannotHoldFailWithAnError) {
    Order order;
    // JSON has no notation for NaN, so the conversion has to fail. The amount goes back to 0
    // before the second case, so that the name alone can be the cause there.
    order.amount = std::nan("");
    platform::Error error;
    EXPECT_FALSE(ObjectConvertTools::getJSONOptionsError(order, 0, &error));
    EXPECT_FALSE(error.message.empty());
    order.amount = 0;
    // The bytes ff and fe occur nowhere in UTF-8, so this name cannot become a JSON string. The
    // error argument is left out, which has to work on failure too.
    order.name = std::string("\xff\xfe");
    EXPECT_FALSE(ObjectConvertTools::getJSONOptionsError(order, 0));
}

TEST(QuorinText, AmountsFlagsNumbersAndEscapes) {
    // The amount counts hundredths: the last two digits go behind the point, padded with zeros, so
    // 5 gives 0.05.
    EXPECT_EQ(QuorinText::yuan(1234), "12.34");
    EXPECT_EQ(QuorinText::yuan(5), "0.05");
    EXPECT_EQ(QuorinText::yuan(12345), "123.45");
    EXPECT_EQ(QuorinText::yuan(0), "0.00");
    // Blanks, a sign and zeros in front are passed over and the next character decides: the 7 in "
    // 007" makes it true, while " 000" leaves nothing to decide by.
    for (const char* yes : {"1", "Y", "y", "T", "true", " 007", "-3", "9x"}) EXPECT_TRUE(QuorinText::flag(yes)) << yes;
    for (const char* no : {"", "0", "N", "n", "F", " 000", "x1"}) EXPECT_FALSE(QuorinText::flag(no)) << no;
    EXPECT_EQ(QuorinText::unsignedValue(" 4999abc"), 4999u);
    EXPECT_EQ(QuorinText::unsignedValue("abc"), 0u);
    EXPECT_EQ(QuorinText::unsignedValue("-5"), 0u);
    EXPECT_EQ(QuorinText::xmlEscaped("a<b&c>d"), "a&lt;b&amp;c&gt;d");
}

TEST(RuvexBankInfoData, DescriptionNamesEveryField) {
    RuvexBankInfoData card;
    card.strBankNO = "0105";
    card.isDisable = true;
    const std::string text = card.description();
    EXPECT_EQ(text.rfind("<RuvexBankInfoData,", 0), 0u);
    EXPECT_NE(text.find("<银行编号:0105\n>"), std::string::npos);
    EXPECT_NE(text.find("<是否需要展示CVV2\t0不需要 1需要:0\n>"), std::string::npos);
    // The last field closes without the line break that the two fields above have before their
    // bracket.
    EXPECT_EQ(text.substr(text.size() - std::string("<是否禁用:1>}").size()), "<是否禁用:1>}");
}

TEST(RuntimeContext, DataConfigurationAndTexts) {
    auto& context = RuntimeContext::getInstane();
    EXPECT_EQ(&context, &RuntimeContext::getInstane());
    context.putDataForkey(Value("v"), "k");
    EXPECT_EQ(context.getData("k"), Value("v"));
    EXPECT_FALSE(context.getData("missing"));
    context.putConfigurationForkey(Value("visitor"), "isVisitor");
    context.putConfigurationForkey(Value("7"), "user_id");
    EXPECT_EQ(context.getConfiguration("user_id"), Value("7"));
    context.LoginOut();
    EXPECT_FALSE(context.getConfiguration("isVisitor"));
    EXPECT_FALSE(context.getConfiguration("user_id"));

    const std::string encoded = RuntimeContext::encodedUrlString("a b/c?d=1&e=\"中\"!*'();:@+$,%#[]");
    // The characters ?, = and & stay as they are, so a query keeps its structure, while the slash
    // and the rest are escaped. 中 is escaped byte by byte from its UTF-8 form.
    EXPECT_EQ(encoded, "a%20b%2Fc?d=1&e=%22%E4%B8%AD%22%21%2A%27%28%29%3B%3A%40%2B%24%2C%25%23%5B%5D");
    EXPECT_EQ(RuntimeContext::decodedUrlString(encoded), "a b/c?d=1&e=\"中\"!*'();:@+$,%#[]");
    // A percent sign without two hex digits behind it is kept as text.
    EXPECT_EQ(RuntimeContext::decodedUrlString("100%"), "100%");
    EXPECT_EQ(RuntimeContext::reformatDateFromFormatToFormat("20261227", "yyyyMMdd", "yyyy-MM-dd"), "2026-12-27");
    EXPECT_EQ(RuntimeContext::reformatDateFromFormatToFormat("x", "yyyyMMdd", "yyyy-MM-dd"), "");
    // The current time is passed in, so the ages are exact: 7200 / 3600 gives 2 hours, and 3 *
    // 86400 gives 3 days.
    const auto now = platform::Date::fromTimeIntervalSince1970(1'800'000'000);
    EXPECT_EQ(RuntimeContext::relativeTimeText(platform::Date::fromTimeIntervalSince1970(1'800'000'000 - 30), now), "刚刚");
    EXPECT_EQ(RuntimeContext::relativeTimeText(platform::Date::fromTimeIntervalSince1970(1'800'000'000 - 7200), now), "2小时前");
    EXPECT_EQ(RuntimeContext::relativeTimeText(platform::Date::fromTimeIntervalSince1970(1'800'000'000 - 3 * 86400), now), "3天前");
}
