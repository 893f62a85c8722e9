// The contact record's name rules and copy, the vCard codec and its tables,
// and the address-book bridge's filters and index reading.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Model/CommDefine/ContactBaseInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/VCard.h"
#include "platform/device/addressbook/ABTypes.h"

namespace {

// Each part is optional so that a case can tell an absent name part (nullopt) from one that is
// present but empty.
std::shared_ptr<ContactBaseInfo> named(std::optional<std::string> first, std::optional<std::string> middle,
                                       std::optional<std::string> last) {
    auto c = std::make_shared<ContactBaseInfo>();
    c->firstName = std::move(first);
    c->middleName = std::move(middle);
    c->lastName = std::move(last);
    return c;
}

std::shared_ptr<ContactCommunicationInfo> entry(std::optional<std::string> type, std::string info) {
    auto e = std::make_shared<ContactCommunicationInfo>();
    e->accountType = std::move(type);
    e->accountInfo = std::move(info);
    return e;
}

// The full name joins first, middle and last with no separator, whatever the script. The display
// name puts the family name first, also unspaced, once either part is Chinese: "小明" with "Li"
// gives "Li小明". A purely Latin name keeps western order with spaces, so John, F, Smith gives "John
// F Smith" for display but "JohnFSmith" in full. Absent and empty parts both yield an empty
// string, not a null.
TEST(NDContactRecords, DisplayAndFullNames) {
    struct Case {
        std::optional<std::string> first, middle, last;
        std::string display, full;
    } cases[] = {
        {"三", std::nullopt, "张", "张三", "三张"},
        {"Lily", std::nullopt, "王", "王Lily", "Lily王"},
        {"小明", std::nullopt, "Li", "Li小明", "小明Li"},
        {"John", "F", "Smith", "John F Smith", "JohnFSmith"},
        {std::nullopt, "F", std::nullopt, "F", "F"},
        {std::nullopt, std::nullopt, std::nullopt, "", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        auto record = named(c.first, c.middle, c.last);
        EXPECT_EQ(record->getDisplayName(), c.display) << c.display;
        EXPECT_EQ(record->getFullName(), c.full) << c.full;
    }
    // With no name parts at all, the argument comes back as the fallback text.
    EXPECT_EQ(ContactBaseInfo().getDisplayNameContainHanZi("none"), "none");
}

TEST(NDContactRecords, ACopyTakesTheIdentityAndEntriesButNotTheRest) {
    ContactBaseInfo c;
    // The two group IDs start at -1, so a fresh record belongs to no group; 0 would not say that.
    EXPECT_EQ(c.duplicateGroupIDInSmartMode, -1);
    EXPECT_EQ(c.duplicateGroupIDInManualMode, -1);
    EXPECT_EQ(c.description(),
              "{contactID:(null), firstname:(null), middlename:(null), lastname:(null), primarySearch:(null), score:0 "
              "phoneNumbers:[], emails:[]}");
    c.firstName = "A";
    c.nickName = "nick";
    c.photoData = "1.jpeg";
    c.addressArray.push_back(std::make_shared<AddressObj>());
    c.phoneNumberArray.push_back(entry("CELL", "138"));
    auto section = std::make_shared<ContactBaseInfo>();
    c.sectionArray.push_back(FXWrap(section));
    auto copy = c.copy();
    EXPECT_EQ(copy->firstName, "A");
    // The nickname and photo are dropped, as is the address list. Code that needs them after
    // copy() must carry them over itself.
    EXPECT_FALSE(copy->nickName || copy->photoData);
    EXPECT_TRUE(copy->addressArray.empty());
    ASSERT_EQ(copy->phoneNumberArray.size(), 1u);
    // Phone entries are cloned, not shared: setting the copy's number to 139 must leave the source
    // at 138. Sharing the pointers would let an edit of one record leak into the other.
    copy->phoneNumberArray[0]->accountInfo = "139";
    EXPECT_EQ(c.phoneNumberArray[0]->accountInfo, "138");
    // Section entries, by contrast, are carried over as the same object, so a change made through
    // one record is seen through the other.
    EXPECT_EQ(FXCast<ContactBaseInfo>(copy->sectionArray[0]), section);
    // A type that isn't recognised falls back to the mobile text, while "work fax" is found in
    // lower case and with a space.
    EXPECT_EQ(entry("pager", "1")->getPhoneNumTypeTextByType(), "contact_phonenum_type_mobile");
    EXPECT_EQ(entry("work fax", "1")->getPhoneNumTypeTextByType(), "contact_phonenum_type_work_fax");
}

TEST(NDVCard, NamesAreEscapedAndReadBack) {
    auto c = named("Ann", std::nullopt, "Do;e");
    c->company = "ACME";
    auto card = VCard::generateStandVCardStringWithContactInfo(c);
    // Generating a card changes the contact it is given: the escaped last name is written back
    // into the caller's object. A caller that still needs the raw "Do;e" must pass a copy.
    EXPECT_EQ(c->lastName, "Do\\;e");
    // N holds five fields with the family name first, hence the trailing semicolons, while FN puts
    // the given name first. The semicolon inside the name is escaped in both, or reading N back
    // would split it into two fields.
    EXPECT_NE(card.find("N:Do\\;e;Ann;;;\r\nFN:Ann Do\\;e\r\n"), std::string::npos) << card;
    EXPECT_NE(card.find("ORG:ACME;\r\n"), std::string::npos);
    auto back = VCard::generateContactInfoWithStandVcard(card);
    EXPECT_EQ(back->lastName, "Do;e");
    EXPECT_EQ(back->firstName, "Ann");
    EXPECT_EQ(back->company, "ACME");
    // ORG was written as company, semicolon, nothing. The department therefore comes back as an
    // empty string and not as null.
    EXPECT_EQ(back->departmentName, "");

    auto nobody = VCard::generateStandVCardStringWithContactInfo(std::make_shared<ContactBaseInfo>());
    // Even an empty contact gets its N and FN lines, with the five N fields left blank.
    EXPECT_EQ(nobody, "BEGIN:VCARD\r\nVERSION:2.1\r\nN:;;;;\r\nFN:\r\nEND:VCARD\r\n");
    auto department = std::make_shared<ContactBaseInfo>();
    department->departmentName = "R&D";
    // The ORG line depends on the company: a department alone is not written.
    EXPECT_EQ(VCard::generateStandVCardStringWithContactInfo(department).find("ORG:"), std::string::npos);
    // Four parts: no name at all.
    auto short4 = VCard::generateContactInfoWithStandVcard("N:a;b;c;d\r\nEND:VCARD\r\n");
    // "a;b;c;d" splits into four parts where N needs five. The reader then leaves the names null
    // instead of filling those it could.
    EXPECT_FALSE(short4->lastName || short4->firstName);
}

TEST(NDVCard, EntriesNotesAndLineEnds) {
    auto c = std::make_shared<ContactBaseInfo>();
    // The first type already contains a semicolon and is written as it stands, giving
    // TEL;HOME;FAX. The second entry has no number and must not produce a line, so one phone
    // number is expected on the way back.
    c->phoneNumberArray = {entry("HOME;FAX", "+86 10 1234"), entry(std::nullopt, "")};
    c->emailArray = {entry("work", "a@b.c")};
    // An empty type and a null type differ here: the empty one writes a plain URL line, the null
    // one defaults to HOME. The difference survives reading, as "" and "HOME".
    c->urlArray = {entry("", "http://home"), entry(std::nullopt, "http://x")};
    c->imArray = {entry("QQ", "12345")};
    // The line break inside the note is the same CRLF that ends a card line, yet the note must
    // come back whole with what follows it still parsed.
    c->notes = "line one\r\nline two";
    c->photoData = "7.jpeg";
    auto card = VCard::generateStandVCardStringWithContactInfo(c);
    EXPECT_NE(card.find("TEL;HOME;FAX:+86 10 1234\r\n"), std::string::npos) << card;
    EXPECT_EQ(card.find("TEL;HOME:\r\n"), std::string::npos);
    EXPECT_NE(card.find("EMAIL;WORK:a@b.c\r\n"), std::string::npos);
    EXPECT_NE(card.find("URL:http://home\r\nURL;HOME:http://x\r\n"), std::string::npos);
    EXPECT_NE(card.find("X-IM-QQ:12345\r\n"), std::string::npos);
    auto back = VCard::generateContactInfoWithStandVcard(card);
    ASSERT_EQ(back->phoneNumberArray.size(), 1u);
    EXPECT_EQ(back->phoneNumberArray[0]->accountType, "HOME;FAX");
    EXPECT_EQ(back->phoneNumberArray[0]->accountInfo, "+86 10 1234");
    // The primary flag isn't set alike across the lists: a lone phone number comes back without
    // it, a lone e-mail address with it.
    EXPECT_FALSE(back->phoneNumberArray[0]->primaryFlag);
    ASSERT_EQ(back->emailArray.size(), 1u);
    EXPECT_TRUE(back->emailArray[0]->primaryFlag);
    ASSERT_EQ(back->urlArray.size(), 2u);
    EXPECT_EQ(back->urlArray[0]->accountType, "");
    EXPECT_EQ(back->urlArray[1]->accountType, "HOME");
    EXPECT_EQ(back->notes, "line one\r\nline two");
    EXPECT_EQ(back->photoData, "7.jpeg");

    // The ALT prefix is stripped from the type, leaving "QQ", and marks the account as not
    // primary. The last line has no line end and must still close the card.
    auto alt = VCard::generateContactInfoWithStandVcard("X-IM-ALT-QQ:99\r\nX-SNS-FACEBOOK:me\r\nEND:VCARD");
    ASSERT_EQ(alt->imArray.size(), 1u);
    EXPECT_EQ(alt->imArray[0]->accountType, "QQ");
    EXPECT_FALSE(alt->imArray[0]->primaryFlag);
    ASSERT_EQ(alt->snsArray.size(), 1u);
    EXPECT_EQ(alt->snsArray[0]->type, 3);

    // Bare LF line ends are accepted on reading, although the generator writes CRLF.
    auto bare = VCard::generateContactInfoWithStandVcard("N:Li;Wei;;;\nTEL;CELL:138\nEND:VCARD\n");
    EXPECT_EQ(bare->lastName, "Li");
    ASSERT_EQ(bare->phoneNumberArray.size(), 1u);
    EXPECT_EQ(bare->phoneNumberArray[0]->accountInfo, "138");
}

TEST(NDVCard, LabelTables) {
    using namespace platform;
    EXPECT_EQ(VCard::convertTypeToLabel(std::string("cell")), kABPersonPhoneMobileLabel);
    // Matching depends on case: "Mother" finds its own label, while "mother" is unknown and falls
    // back to the home label, as an empty type does.
    EXPECT_EQ(VCard::convertTypeToLabel(std::string("mother")), kABHomeLabel);
    EXPECT_EQ(VCard::convertTypeToLabel(std::string("Mother")), kABPersonMotherLabel);
    EXPECT_EQ(VCard::convertTypeToLabel(std::string("")), kABHomeLabel);
    EXPECT_EQ(VCard::convertLabelToType(std::string("IPHONE")), "IPHONE");
    // A label the user made up has no type of its own and becomes OTHER, so its text is lost in
    // the conversion.
    EXPECT_EQ(VCard::convertLabelToType(std::string("my own")), "OTHER");
    EXPECT_EQ(VCard::convertLabelToType(std::string(kABPersonPhoneWorkFAXLabel)), "WORK;FAX");
    EXPECT_EQ(VCard::convertAIMLabelToType(std::string("GoogleTalk")), "GTALK");
    EXPECT_EQ(VCard::convertAIMLabelToType(std::string("yahoo")), "AIM");
    EXPECT_EQ(VCard::convertAIMTypeToLable(std::string("skype")), "Skype");
    EXPECT_EQ(VCard::convertSNSLabelToType(std::string("Twitter")), "TWITTER");
    EXPECT_EQ(VCard::convertSNSTypeToLable(std::string("MYSPACE")), "myspace");
    // The network types are matched in upper case, so "myspace" misses and gets the general "SNS".
    EXPECT_EQ(VCard::convertSNSTypeToLable(std::string("myspace")), "SNS");
}

TEST(NDAddressBookBridge, PhoneFilterAndIndexReading) {
    struct Case {
        // A plus sign is kept only at the start: "(010) 12+34" loses its inner one and gives
        // 0101234. When nothing is left the result is nullopt, not an empty string.
        std::optional<std::string> in, out;
    } cases[] = {
        {"+86 138-0000-0000", "+8613800000000"}, {"(010) 12+34", "0101234"}, {"abc", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NDUtils::phoneContactAfterFilter(c.in), c.out);

    auto index = NDUtils::parseVcardConfigXML(
        "<packages><platform>iPhone</platform><package type=\"contacts\" size=\"10\" name=\"a_1_0001.bak\" count=\"500\"/>"
        "<package type=\"avatars\" size=\"9\" name=\"a_1_0003.zip\" count=\"80\"/>"
        "<package type=\"contacts\" size=\"8\" name=\"a_1_0002.bak\" count=\"120\"/></packages>");
    // The total adds up the contacts packages, 500 + 120 = 620, and leaves out the 80 avatars.
    // Each package is also entered under its file name with its size as the value.
    EXPECT_EQ(index["totalcount"], "620");
    EXPECT_EQ(index["a_1_0003.zip"], "9");
    EXPECT_EQ(index["platform"], "iPhone");
    auto avatarsOnly = NDUtils::parseVcardConfigXML(
        "<packages><platform>p</platform><platformversion>v</platformversion><devicename>d</devicename>"
        "<jorvixversion>1.0</jorvixversion><package type=\"avatars\" size=\"9\" name=\"z.zip\" count=\"80\"/></packages>");
    // Without a contacts package the total isn't the avatar count of 80. The 5 equals the entries
    // read so far: four device texts and z.zip.
    EXPECT_EQ(avatarsOnly["totalcount"], "5");
    // With no package at all the key is absent, so look it up with count() first; operator[] would
    // add an empty entry.
    EXPECT_FALSE(NDUtils::parseVcardConfigXML("<packages><platform>p</platform></packages>").count("totalcount"));
    EXPECT_TRUE(NDUtils::parseVcardConfigXML("not xml").empty());

    // Names that would reach outside the backup's folder are left out.
    auto hostile = NDUtils::parseVcardConfigXML(
        "<packages><package type=\"contacts\" size=\"1\" name=\"../x_1_0001.bak\" count=\"1\"/>"
        "<package type=\"contacts\" size=\"1\" name=\"ok_1_0001.bak\" count=\"1\"/></packages>");
    // Names are judged one by one: "../x_1_0001.bak" is dropped while the rest of the index stays
    // usable.
    EXPECT_EQ(NDUtils::backupVolumesOfIndex(hostile, true, true), (std::vector<std::string>{"ok_1_0001.bak"}));
    // A name containing a slash yields no path at all; it is not shortened to its last part.
    EXPECT_FALSE(NDUtils::pathOfPlainName("/tmp/f", "a/b.jpeg"));
    EXPECT_EQ(NDUtils::pathOfPlainName("/tmp/f", "b.jpeg"), "/tmp/f/b.jpeg");
}

}  // namespace
