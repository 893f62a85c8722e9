// The builder contract of the request-message family, on account messages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "messages/account/GetSmsCode121.pb.h"
#include "messages/account/LoginNew1211.pb.h"
#include "messages/account/ModuleUsedStatisticInfo1151.pb.h"
#include "messages/account/Pxmessage.pb.h"
#include "messages/account/UploadContactInfoList1191.pb.h"
#include "messages/core/MessageSupport.h"
#include "messages/tests/MessageTestSupport.h"

using messages::testing::hex;
using messages::testing::raisedName;

namespace {

// The five bytes are one key, one length and three characters. The size is asked twice because a
// built message computes it once and keeps it; the kept value must equal the first.
TEST(MessageFamily, GetSmsCodeEncodesAsKeyLengthAndBytesWithAKeptSize) {
    const auto message = GetSmsCode::builder().setCellphone("abc").build();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(hex(message->data()), "0A 03 61 62 63");
    EXPECT_EQ(message->serializedSize(), 5);
    EXPECT_EQ(message->serializedSize(), 5);
    EXPECT_TRUE(message->hasCellphone());
    EXPECT_EQ(message->cellphone(), "abc");
}

// A length of 128 no longer fits in seven bits: the varint is 80 (low bits zero, more to come) and
// then 01. The total is 1 key byte + 2 length bytes + 128 = 131.
TEST(MessageFamily, LengthsCountUtf8BytesAsVarints) {
    const std::string bytes128(128, 'x');
    const auto longValue = GetSmsCode::builder().setCellphone(bytes128).build();
    // In the hex text a byte takes two digits and a space, so the first eight characters show
    // three bytes.
    EXPECT_EQ(hex(longValue->data()).substr(0, 8), "0A 80 01");
    EXPECT_EQ(longValue->serializedSize(), 131);

    // Each of the two characters takes three bytes in UTF-8, so the length is 6, not 2.
    const auto chinese = GetSmsCode::builder().setCellphone("\xE4\xB8\xAD\xE6\x96\x87").build();  // two characters
    EXPECT_EQ(hex(chinese->data()), "0A 06 E4 B8 AD E6 96 87");
}

TEST(MessageFamily, PresenceDecidesWhatIsWritten) {
    // Empty or given no value: present, written as key and 00.
    EXPECT_EQ(hex(GetSmsCode::builder().setCellphone("").build()->data()), "0A 00");
    EXPECT_EQ(hex(GetSmsCode::builder().setCellphone().build()->data()), "0A 00");
    // Never set, or set and cleared: absent.
    EXPECT_EQ(hex(GetSmsCode::builder().buildPartial()->data()), "");
    // buildPartial is needed because build would refuse the cleared required field. The getter
    // gives "" for an absent field just as for an empty one, so only hasCellphone tells them
    // apart.
    auto cleared = GetSmsCode::builder().setCellphone("1").clearCellphone().buildPartial();
    EXPECT_FALSE(cleared->hasCellphone());
    EXPECT_EQ(cleared->cellphone(), "");
    EXPECT_EQ(cleared->serializedSize(), 0);
}

// Fields are written by number, whatever the order of the calls: cellphone 1, password 2, smsCode
// 3.
TEST(MessageFamily, SetterOrderDoesNotChangeTheBytes) {
    const auto shuffled = LoginNew::builder().setSmsCode("9").setCellphone("1").setPassword("p").build();
    const auto ordered = LoginNew::builder().setCellphone("1").setPassword("p").setSmsCode("9").build();
    EXPECT_EQ(hex(shuffled->data()), "0A 01 31 12 01 70 1A 01 39");
    EXPECT_EQ(shuffled->data(), ordered->data());
}

// A refused build must leave the builder as it was, so that a caller can set the missing field and
// build again.
TEST(MessageFamily, BuildRefusesAnUnsetRequiredFieldAndKeepsTheMessage) {
    auto builder = LoginNew::builder();
    builder.setCellphone("1").setPassword("p");
    // The string starts with other text, so the check for "" below shows that the exception's own
    // reason was stored and is empty.
    std::string reason = "unset";
    EXPECT_EQ(raisedName([&] { builder.build(); }, &reason), "UninitializedMessage");
    EXPECT_EQ(reason, "");
    EXPECT_EQ(builder.cellphone(), "1");  // kept

    // An empty string counts as set and satisfies the required field. The clone is taken before
    // build, because build takes the message out of the builder.
    builder.setSmsCode("");
    auto copy = builder.clone();
    EXPECT_NE(builder.build(), nullptr);
    copy.clearSmsCode();
    EXPECT_EQ(raisedName([&] { copy.build(); }), "UninitializedMessage");
}

// After build the builder holds no message until clear is called: setters have no effect, getters
// give the defaults, and result, build and buildPartial return null.
TEST(MessageFamily, ABuilderHandsItsMessageOverOnce) {
    auto builder = GetSmsCode::builder();
    builder.setCellphone("abc");
    const auto message = builder.build();
    ASSERT_NE(message, nullptr);

    // This must not reach the built message, whose size is computed once and kept and would no
    // longer fit a changed value.
    builder.setCellphone("changed");
    EXPECT_EQ(message->cellphone(), "abc");
    EXPECT_EQ(builder.result(), nullptr);
    EXPECT_FALSE(builder.hasCellphone());
    EXPECT_EQ(builder.cellphone(), "");
    // The builder has no message left to check, so this returns null and does not raise for the
    // missing cellphone.
    EXPECT_EQ(builder.build(), nullptr);
    EXPECT_EQ(builder.buildPartial(), nullptr);

    builder.clear().setCellphone("again");  // clear starts a fresh message
    EXPECT_EQ(builder.build()->cellphone(), "again");
}

// Both directions are checked: a change to the copy must not show in the original, nor a later
// change to the original in the copy.
TEST(MessageFamily, CloneIsIndependent) {
    auto original = LoginNew::builder();
    original.setCellphone("1");
    auto copy = original.clone();
    copy.setCellphone("2").setPassword("p");
    EXPECT_EQ(original.cellphone(), "1");
    EXPECT_FALSE(original.hasPassword());
    original.setSmsCode("s");
    EXPECT_FALSE(copy.hasSmsCode());
}

TEST(MessageFamily, MergeFromTakesOnlyWhatIsSet) {
    auto builder = LoginNew::builder();
    builder.setCellphone("1").setPassword("old");
    // The default instance has no field set, so merging it must not overwrite "1" or "old" with
    // empty strings.
    builder.mergeFrom(LoginNew::defaultInstance());
    // buildPartial would take the message out of the builder, so it is called on a clone and the
    // merging can go on.
    EXPECT_EQ(hex(builder.clone().buildPartial()->data()), "0A 01 31 12 03 6F 6C 64");

    // Only password is set in the source, so it alone is replaced.
    builder.mergeFrom(*LoginNew::builder().setPassword("new").buildPartial());
    EXPECT_EQ(builder.cellphone(), "1");
    EXPECT_EQ(builder.password(), "new");
    EXPECT_FALSE(builder.hasSmsCode());

    // result is the builder's own message, so source and target are one object. Protobuf's
    // MergeFrom does not allow that; mergeInto in MessageCodec.h merges from a copy in this case.
    builder.mergeFrom(*builder.result());  // merging itself is harmless
    EXPECT_EQ(builder.password(), "new");
}

TEST(MessageFamily, PrototypeAndInstanceBuilders) {
    const auto built = LoginNew::builder().setCellphone("1").setPassword("p").setSmsCode("s").build();
    EXPECT_EQ(LoginNew::builderWithPrototype(*built).build()->data(), built->data());
    auto fresh = built->builder();  // not filled from the message it is asked
    EXPECT_FALSE(fresh.hasCellphone());
    // The addresses are compared: the instance method must hand out the one shared default, not an
    // equal copy.
    EXPECT_EQ(&built->defaultInstance(), &LoginNew::defaultInstance());
}

// The envelope has no required field, so it builds with nothing set and takes no bytes.
TEST(MessageFamily, TheEnvelopeBuildsEmptyAndEncodesInFieldOrder) {
    EXPECT_EQ(PXMessage::builder().build()->serializedSize(), 0);

    const auto envelope = PXMessage::builder()
                              .setCreateTime("2016-12-14 09:05:03")
                              .setMsgType("2.1.1")
                              .setVersion("1|35")
                              .setContent(std::string(24, 'A'))
                              .build();
    const auto bytes = envelope->data();
    // Each field costs two bytes more than its text: 7 for msgType, 21 for createTime, 26 for
    // content and 6 for version make 60. Fields 2 and 3 therefore start at offsets 7 and 28.
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(hex(bytes).substr(0, 20), "0A 05 32 2E 31 2E 31");
    EXPECT_EQ(bytes[7], 0x12);
    EXPECT_EQ(bytes[8], 0x13);
    EXPECT_EQ(bytes[28], 0x1A);
    EXPECT_EQ(bytes[29], 24);
    EXPECT_EQ(hex(platform::Bytes(bytes.end() - 6, bytes.end())), "22 04 31 7C 33 35");
    // Two length bytes from 128 characters of content on.
    EXPECT_EQ(hex(PXMessage::builder().setContent(std::string(140, 'A')).build()->data()).substr(0, 8), "1A 8C 01");
}

// Every element is written with its own key 1A and length, here 06, in the order in which it was
// added.
TEST(MessageFamily, RepeatedElementsFollowTheirFieldInListOrder) {
    using Item = UploadContactInfoList_ItemList;
    auto builder = UploadContactInfoList::builder();
    builder.setCellphone("1").setAccessToken("t");
    // Building a clone leaves the builder filled for the steps that follow.
    EXPECT_EQ(hex(builder.clone().build()->data()), "0A 01 31 12 01 74");  // no entries: fields 1 and 2 only
    EXPECT_TRUE(builder.itemListList().empty());

    builder.addItemList(Item::builder().setCellphone("a").setName("A").build());
    builder.addAllItemList(std::vector<Item>{*Item::builder().setCellphone("b").setName("B").build(),
                                             *Item::builder().setCellphone("c").setName("C").build()});
    const auto message = builder.clone().build();
    EXPECT_EQ(hex(message->data()),
              "0A 01 31 12 01 74 1A 06 0A 01 61 12 01 41 1A 06 0A 01 62 12 01 42 1A 06 0A 01 63 12 01 43");
    EXPECT_EQ(message->itemListList().size(), 3);
    EXPECT_EQ(message->itemListAtIndex(2).name(), "C");

    builder.replaceItemListAtIndexWith(0, *Item::builder().setCellphone("z").setName("Z").build());
    EXPECT_EQ(builder.itemListAtIndex(0).cellphone(), "z");
    // With three elements the valid indexes are 0 to 2. One past the end and a negative index
    // raise the same error, on the builder and on the message.
    EXPECT_EQ(raisedName([&] { builder.itemListAtIndex(3); }), "IndexOutOfRange");
    EXPECT_EQ(raisedName([&] { message->itemListAtIndex(-1); }), "IndexOutOfRange");
    // A null element is refused when it is added, so the list holds none that would fail later, at
    // encoding.
    EXPECT_EQ(raisedName([&] { builder.addItemList(std::shared_ptr<const Item>()); }), "InvalidArgument");

    // The six bytes left are fields 1 and 2, 0A 01 31 12 01 74.
    builder.clearItemListList();
    EXPECT_TRUE(builder.itemListList().empty());
    EXPECT_EQ(builder.build()->serializedSize(), 6);
}

TEST(MessageFamily, AnUninitialisedElementFailsTheWholeMessage) {
    using Item = UploadContactInfoList_ItemList;
    auto itemBuilder = Item::builder();
    itemBuilder.setCellphone("1");
    EXPECT_EQ(raisedName([&] { itemBuilder.build(); }), "UninitializedMessage");
    // The failed build kept the message, so buildPartial can still deliver it without its name.
    const auto partial = itemBuilder.buildPartial();

    auto builder = UploadContactInfoList::builder();
    builder.setCellphone("1").setAccessToken("t").addItemList(partial);
    // The outer message has its own required fields set; the check goes down into the elements and
    // finds the one without a name.
    EXPECT_FALSE(builder.isInitialized());
    EXPECT_EQ(raisedName([&] { builder.build(); }), "UninitializedMessage");
}

TEST(MessageFamily, MergingAppendsTheOthersElementsAfterOwnOnes) {
    auto element = [](const char* name) { return *UsedStatisticInfo::builder().setModuleName(name).setTimes("3").build(); };
    auto other = ModuleUsedStatisticInfo::builder();
    other.addItemList(element("b")).addItemList(element("c"));
    auto builder = ModuleUsedStatisticInfo::builder();
    // Lists are appended while single fields are replaced only if set: "a" stays in front of "b"
    // and "c", and cellphone stays "1" because the other message has none.
    builder.setCellphone("1").addItemList(element("a")).mergeFrom(*other.buildPartial());
    ASSERT_EQ(builder.itemListList().size(), 3);
    EXPECT_EQ(builder.itemListAtIndex(0).moduleName(), "a");
    EXPECT_EQ(builder.itemListAtIndex(2).moduleName(), "c");
    EXPECT_EQ(builder.cellphone(), "1");
}

TEST(MessageFamily, ParsingReadsBackKeepsTheLastValueAndUnknownFields) {
    const auto built = LoginNew::builder().setCellphone("1").setPassword("p").setSmsCode("s").build();
    EXPECT_EQ(LoginNew::parseFromData(built->data())->data(), built->data());

    // Field 1 twice, then an unknown field 9 that is written back after the known ones.
    const platform::Bytes input = {0x0A, 0x01, 'a', 0x0A, 0x01, 'b', 0x4A, 0x01, 'u'};
    // Of the two values for field 1 the later one wins. Key 4A is 9 times 8 plus 2, the unknown
    // field, and its three bytes are kept as they came.
    const auto parsed = GetSmsCode::parseFromData(input);
    EXPECT_EQ(parsed->cellphone(), "b");
    EXPECT_EQ(hex(parsed->data()), "0A 01 62 4A 01 75");

    // Unknown fields do not satisfy a required one: the bytes are well formed, but cellphone is
    // missing. In the next line the length promises five bytes and one follows, so decoding itself
    // fails.
    EXPECT_EQ(raisedName([] { GetSmsCode::parseFromData({0x4A, 0x01, 'u'}); }), "UninitializedMessage");
    EXPECT_EQ(raisedName([] { GetSmsCode::parseFromData({0x0A, 0x05, 'a'}); }), "InvalidProtocolBuffer");
}

// Each message is preceded by its length, 03 for "1" and 04 for "22". A read must stop exactly at
// the end of its message, or the next one would start at the wrong byte.
TEST(MessageFamily, DelimitedMessagesReadOneAfterTheOther) {
    std::stringstream stream;
    for (const char* number : {"1", "22"}) {
        const auto bytes = GetSmsCode::builder().setCellphone(number).build()->delimitedData();
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(GetSmsCode::parseDelimitedFromInputStream(stream)->cellphone(), "1");
    EXPECT_EQ(GetSmsCode::parseDelimitedFromInputStream(stream)->cellphone(), "22");
    // A stream that ends between two messages gives null; one that ends inside a message, as
    // below, raises.
    EXPECT_EQ(GetSmsCode::parseDelimitedFromInputStream(stream), nullptr);

    // The prefix announces five bytes and only two follow.
    std::stringstream truncated(std::string("\x05\x0A\x01", 3));
    EXPECT_EQ(raisedName([&] { GetSmsCode::parseDelimitedFromInputStream(truncated); }), "InvalidProtocolBuffer");
}

TEST(MessageFamily, RootsKeepAnEmptyRegistryOfTheirFile) {
    EXPECT_TRUE(GetSmsCode121Root::extensionRegistry().empty());
    // Two calls must return the same object, as a file's registry is made once.
    EXPECT_EQ(&GetSmsCode121Root::extensionRegistry(), &GetSmsCode121Root::extensionRegistry());
    EXPECT_EQ(PxmessageRoot::fileDescriptor()->name(), "messages/account/Pxmessage.proto");
    // One root for a file of two messages.
    EXPECT_EQ(ModuleUsedStatisticInfo1151Root::fileDescriptor(), UsedStatisticInfo::descriptor()->file());
}

}  // namespace
