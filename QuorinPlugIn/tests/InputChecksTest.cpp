#include <gtest/gtest.h>

#include "QuorinPlugIn/base/NSStringEx.h"
#include "QuorinPlugIn/base/NumberTools.h"
#include "QuorinPlugIn/base/SixCharacterEntry.h"
#include "platform/ui/TextField.h"

namespace {

struct Case {
    const char* text;
    bool expected;
};

template <class Check>
void expectAll(Check check, std::initializer_list<Case> cases, const char* name) {
    for (const auto& c : cases) EXPECT_EQ(check(c.text), c.expected) << name << "(\"" << c.text << "\")";
}

// The 18-character number whose first 17 characters are `head`, with the
// check character that makes it valid.
std::string withCheck(const std::string& head) {
    for (char c : std::string("0123456789X"))
        if (NSStringEx::checkIdentityCardNo(head + c)) return head + c;
    return head + "?";
}

}  // namespace

TEST(InputChecks, TextChecksAnswerAsTheFormsExpect) {
    expectAll(NSStringEx::is11MobileNumber,
              {{"13812345678", true}, {"1381234567", false}, {"138123456789", false}, {"23812345678", false},
               {"1381234 678", false}, {"１3812345678", false}, {"1٣812345678", false}},
              "is11MobileNumber");
    expectAll(NSStringEx::IsSequenceNumber, {{"123456", true}, {"123457", false}, {"7", true}, {"890123", false}},
              "IsSequenceNumber");
    expectAll(NSStringEx::IsInvertedSequenceNumber, {{"654321", true}, {"654320", false}, {"210987", false}},
              "IsInvertedSequenceNumber");
    expectAll(NSStringEx::IsSameNumber, {{"000000", true}, {"000001", false}, {"a", true}}, "IsSameNumber");
    expectAll(NSStringEx::isAllNumber, {{"", true}, {"12 34", true}, {"1 2 3", false}, {"12a", false}},
              "isAllNumber");
    expectAll(NSStringEx::isAllCharacter, {{"abcXYZ", true}, {"", false}, {"ab1", false}}, "isAllCharacter");
    expectAll(NSStringEx::isBlank, {{"", false}, {"word", false}, {"a b", true}}, "isBlank");
    expectAll(NSStringEx::isAllSpecialCharacter, {{"", true}, {"!?.,", true}, {"!a?", false}, {"!1?", false}},
              "isAllSpecialCharacter");
    expectAll(NSStringEx::isChinaese, {{"ab，", true}, {"ab,", false}, {"中", true}}, "isChinaese");
    EXPECT_EQ(NSStringEx::trimming("\t 　ab c \n"), "ab c \n");
    const std::string mobile = "13812345678";
    EXPECT_TRUE(NSStringEx::IsNumberInMobileNo("2345", &mobile));
    EXPECT_FALSE(NSStringEx::IsNumberInMobileNo("9999", &mobile));
    EXPECT_FALSE(NSStringEx::IsNumberInMobileNo("2345", nullptr));
    const std::string empty;
    EXPECT_TRUE(NSStringEx::isNullCharacter(nullptr));
    EXPECT_TRUE(NSStringEx::isNullCharacter(&empty));
    EXPECT_FALSE(NSStringEx::isNullCharacter(&mobile));
}

TEST(InputChecks, IdentityNumbers) {
    const std::string valid = withCheck("11010519491231002");
    EXPECT_EQ(valid, "11010519491231002X");
    EXPECT_TRUE(NSStringEx::IsIdCard(valid));
    EXPECT_EQ(NSStringEx::getStringWithRangeValue1Value2(valid, 6, 4), "1949");
    // 15 characters: the century is 19 and the check character is computed.
    EXPECT_TRUE(NSStringEx::IsIdCard("110105491231002"));
    expectAll(NSStringEx::IsIdCard,
              {{"11010519491231002x", false},                       // lower-case x
               {withCheck("99010519491231002").c_str(), false},     // no such province
               {withCheck("11010520160230002").c_str(), false},     // 30 February
               {withCheck("11010520161301002").c_str(), false},     // month 13
               {"11010519491231002Y", false},
               {"1101051949123100", false},
               {"11010519491231002Ｘ", false}},                    // outside U+0000 to U+007F
              "IsIdCard");
    EXPECT_TRUE(NSStringEx::IsIdCard(withCheck("11010520160229002")));  // a leap day
    EXPECT_TRUE(NSStringEx::checkIdentityCardNo("11010519491231002x"));  // the check upper-cases
    EXPECT_FALSE(NSStringEx::checkIdentityCardNo("1101051949123100a2"));
}

// Holders born in January to September or on the 1st to 9th pass like any
// other; only birth dates that do not exist fail, in both lengths.
TEST(InputChecks, IdentityNumbersByBirthDate) {
    const struct {
        const char* date;  // yyyymmdd
        bool real;
    } dates[] = {{"19900101", true},  {"19850909", true},  {"19711005", true},  {"19880630", true},
                 {"19490704", true},  {"19961231", true},  {"19960229", true},  {"19901301", false},
                 {"19900001", false}, {"19900100", false}, {"19900132", false}, {"19900230", false},
                 {"19970229", false}, {"19000229", false}, {"19880431", false}};
    for (const auto& d : dates) {
        const std::string date = d.date;
        EXPECT_EQ(NSStringEx::IsIdCard(withCheck("110105" + date + "002")), d.real) << "18 characters, " << date;
        // The short form drops the century, which is always 19.
        EXPECT_EQ(NSStringEx::IsIdCard("110105" + date.substr(2) + "002"), d.real) << "15 characters, " << date;
    }
    EXPECT_TRUE(NSStringEx::IsIdCard(withCheck("11010520000101002")));
    EXPECT_FALSE(NSStringEx::IsIdCard(withCheck("11010520010229002")));
}

TEST(InputChecks, CardNumberGrouping) {
    std::size_t cursor = 5;
    EXPECT_EQ(NumberTools::removeNonDigitsAndPreserveCursorPosition("12-34 5", cursor), "12345");
    EXPECT_EQ(cursor, 4u);
    cursor = 6;
    EXPECT_EQ(NumberTools::insertSpacesEveryFourDigitsIntoStringAndPreserveCursorPosition("123456789", cursor),
              "1234 5678 9");
    EXPECT_EQ(cursor, 7u);

    platform::TextField field;
    EXPECT_FALSE(UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(field, {0, 0},
                                                                                                     "1234-5678"));
    EXPECT_EQ(field.text(), "1234 5678");
    EXPECT_EQ(field.selectedRange(), (platform::Range{9, 0}));
    // Typing in the middle keeps the caret after what was typed.
    UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(field, {2, 0}, "9");
    EXPECT_EQ(field.text(), "1293 4567 8");
    EXPECT_EQ(field.selectedRange(), (platform::Range{3, 0}));
    // Twenty digits fit; the twenty-first changes nothing.
    field.setText("1234 5678 9012 3456 7890");
    UITextFieldEx::BankCardNumberProcessShouldChangeCharactersInRangeReplacementString(field, {24, 0}, "1");
    EXPECT_EQ(field.text(), "1234 5678 9012 3456 7890");
    EXPECT_EQ(NumberTools::decimalwithFormatFloatV("0.00", 3.14159f), "3.14");
}

// A six-character field takes a paste as it takes keys: never past six.
TEST(SixCharacterEntryTest, AnEditIsTakenOnlyWhileSixAtMostStand) {
    struct Case {
        const char* held;
        platform::Range range;
        const char* text;
        bool taken, full;
    };
    for (const Case& c : {Case{"", {0, 0}, "1", true, false}, Case{"12345", {5, 0}, "6", true, true},
                          Case{"123456", {6, 0}, "7", false, true}, Case{"", {0, 0}, "1234567", false, false},
                          Case{"12345", {5, 0}, "67", false, false}, Case{"123456", {0, 6}, "654321", true, true},
                          Case{"1234", {0, 4}, "9999999", false, false}}) {
        platform::TextField field;
        field.setText(c.held);
        const auto edit = SixCharacterEntry::insertion(field, c.range, c.text);
        EXPECT_EQ(edit.taken, c.taken) << c.held << " + " << c.text;
        EXPECT_EQ(edit.full, c.full) << c.held << " + " << c.text;
    }
}
