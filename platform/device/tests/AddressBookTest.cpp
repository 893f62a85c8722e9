/*
 * Exercises the address book through its handles, people, groups, sources and picker, and in a few
 * places through the store beneath them. The usual path is to change records through one handle,
 * save, and read them through a freshly opened one, so that what is compared has passed through
 * the store. Changes belong to the handle they were made in until it saves, and several tests hold
 * two handles open to watch that border. The written JSON form is checked on its own as well, both
 * as produced and as read back from a damaged row. Two of the tests work as a pair, one starting
 * the other in a child process.
 */
#include <atomic>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/device/addressbook/ABPeoplePickerNavigationController.h"
#include "platform/device/addressbook/ABStore.h"
#include "platform/device/tests/DeviceTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/PhoneHost.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// The members are built before each test's body and destroyed after TearDown, so the clock is let
// go while the home and the setting are still in place. A test that sets the clock needs no
// clean-up of its own.
class AddressBookTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::release(); }

    // gtest's ASSERT_ macros need a function returning void, so a helper with a result uses
    // EXPECT_. The book is returned even when the check has failed.
    static std::shared_ptr<ABAddressBook> open() {
        Error error;
        auto book = ABAddressBook::createWithOptions(&error);
        EXPECT_TRUE(book) << error;
        return book;
    }

    // Makes a person that belongs to no handle until the test adds it. The phones are pairs of
    // label and number, while addValueAndLabel takes the number first.
    static std::shared_ptr<ABPerson> person(const std::string& first, const std::string& last,
                                            std::vector<std::pair<std::string, std::string>> phones = {}) {
        auto p = ABPerson::create();
        EXPECT_TRUE(p->setValue(kABPersonFirstNameProperty, ABScalar(first)));
        EXPECT_TRUE(p->setValue(kABPersonLastNameProperty, ABScalar(last)));
        // Without numbers the phone property stays unset, rather than holding an empty
        // multi-value.
        if (!phones.empty()) {
            auto m = ABMultiValue::createMutable(kABMultiStringPropertyType);
            for (auto& [label, number] : phones) EXPECT_TRUE(m.addValueAndLabel(ABScalar(number), label));
            EXPECT_TRUE(p->setValue(kABPersonPhoneProperty, m));
        }
        return p;
    }

    // Declared before the setting, so it is constructed first and destroyed last.
    devicetest::ScopedHome home_;
    // Access is granted beforehand; while it is undetermined, a handle shows no people and refuses
    // to save.
    devicetest::ScopedSetting authorized_{"device.contacts_authorization", "authorized"};
};

// Runs the whole exchange once for a user who agrees and once for one who refuses. The stages are
// undetermined, asked, and asked again with the opposite answer waiting.
TEST_F(AddressBookTest, AccessFollowsTheUsersAnswerAndIsKept) {
    struct Case {
        bool answer;
        ABAuthorizationStatus after;
    };
    for (const Case& c : {Case{true, kABAuthorizationStatusAuthorized}, Case{false, kABAuthorizationStatusDenied}}) {
        SCOPED_TRACE(c.answer);
        // Needed in each round, as the answer given in the first one would otherwise stand for the
        // second.
        ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusNotDetermined);
        devicetest::ScopedSetting answer("device.contacts_access_answer", c.answer);

        // Not yet asked: a handle exists but shows nothing and cannot save.
        auto book = ABAddressBook::createWithOptions();
        ASSERT_TRUE(book);
        EXPECT_EQ(book->getPersonCount(), 0);
        ASSERT_TRUE(book->addRecord(person("Wei", "Zhang")));
        Error error;
        EXPECT_FALSE(book->save(&error));
        EXPECT_EQ(error.code, kABOperationNotPermittedByUserError);

        std::atomic<int> calls{0};
        // Both start with the value the checks below reject, so a completion that left them
        // untouched would be noticed. They are atomic because the completion runs on another
        // thread.
        std::atomic<bool> granted{!c.answer}, onMain{true};
        book->requestAccessWithCompletion([&](bool g, const std::optional<Error>& e) {
            granted = g;
            onMain = RunLoop::isMainThread();
            // An error comes with a refusal and only then.
            EXPECT_EQ(e.has_value(), !g);
            // Counted last: once the waiting thread sees 1, the values written above are there
            // too. The wait also keeps the locals captured by reference alive until the completion
            // has used them.
            ++calls;
        });
        ASSERT_TRUE(platform::testing::waitFor([&] { return calls == 1; }));
        EXPECT_EQ(granted, c.answer);
        EXPECT_FALSE(onMain);
        EXPECT_EQ(ABAddressBook::getAuthorizationStatus(), c.after);

        // The answer stands: asking again does not change it, whatever the user would say now.
        devicetest::ScopedSetting flipped("device.contacts_access_answer", !c.answer);
        // A missing completion is accepted, and the status is compared straight after the call,
        // without waiting.
        book->requestAccessWithCompletion(nullptr);
        EXPECT_EQ(ABAddressBook::getAuthorizationStatus(), c.after);
        Error openError;
        // A refusal differs from not having been asked: there is no handle at all now, where the
        // undetermined status gave an empty one.
        auto again = ABAddressBook::createWithOptions(&openError);
        EXPECT_EQ(again != nullptr, c.answer);
        if (!c.answer) {
            EXPECT_EQ(openError.code, kABOperationNotPermittedByUserError);
        }
    }
}

// Follows one person through three handles: created and saved in the first, read and changed in
// the second, and read again in the third.
TEST_F(AddressBookTest, SavedPersonKeepsPropertiesMultiValuesImageAndDates) {
    // A set clock lets the dates be compared exactly: created at 1500000000, changed 60 seconds
    // later at 1500000060.
    Clock::setNow(Date::fromTimeIntervalSince1970(1500000000));
    auto book = open();
    auto p = person("Wei", "Zhang", {{kABPersonPhoneMobileLabel, "+86 138-0000-0000"}, {kABHomeLabel, "0571-8888"}});
    auto address = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
    ASSERT_TRUE(address.addValueAndLabel(ABScalar(Value{{kABPersonAddressStreetKey, "1 Lake Road\nFloor 2"},
                                                       {kABPersonAddressCityKey, "Hangzhou"}}),
                                         kABWorkLabel));
    ASSERT_TRUE(p->setValue(kABPersonAddressProperty, address));
    ASSERT_TRUE(p->setValue(kABPersonBirthdayProperty, ABScalar(Date::fromTimeIntervalSince1970(631152000))));
    ASSERT_TRUE(p->setImageData(Bytes{0xFF, 0xD8, 0x01, 0x02}));
    // A value of the wrong kind is refused and changes nothing.
    Error error;
    // The phone property holds a multi-value, so a single text does not fit it. The modification
    // date is refused even with a date, since callers cannot set it.
    EXPECT_FALSE(p->setValue(kABPersonPhoneProperty, ABScalar("13800000000"), &error));
    EXPECT_FALSE(p->setValue(kABPersonModificationDateProperty, ABScalar(Date::now())));
    // The text setters take a text only where one goes.
    EXPECT_FALSE(p->setText(kABPersonBirthdayProperty, "1990-01-01", &error));
    EXPECT_FALSE(p->setText(kABPersonModificationDateProperty, "now"));
    EXPECT_FALSE(address.addTextAndLabel("1 Lake Road", kABWorkLabel));
    auto mails = ABMultiValue::createMutable(kABMultiStringPropertyType);
    ASSERT_TRUE(mails.addTextAndLabel("wei@dovra.cn", kABWorkLabel));
    ASSERT_TRUE(p->setValue(kABPersonEmailProperty, mails));
    ASSERT_TRUE(p->setText(kABPersonNicknameProperty, "Xiao Wei"));

    ASSERT_TRUE(book->addRecord(p));
    // Adding gives no id. The save assigns one and writes it into this same object, which is why p
    // can be used for look-ups afterwards.
    EXPECT_EQ(p->getRecordID(), kABRecordInvalidID);
    ASSERT_TRUE(book->save(&error)) << error;
    ASSERT_NE(p->getRecordID(), kABRecordInvalidID);
    // The creation date also appears on the saved object itself, not just on copies read later.
    EXPECT_EQ(p->copyDate(kABPersonCreationDateProperty), Clock::now());

    // A second handle reads it back from the store.
    auto other = open();
    auto q = other->getPersonWithRecordID(p->getRecordID());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->copyString(kABPersonFirstNameProperty), "Wei");
    EXPECT_EQ(q->copyString(kABPersonNicknameProperty), "Xiao Wei");
    auto storedMails = q->copyMultiValue(kABPersonEmailProperty);
    ASSERT_TRUE(storedMails);
    ASSERT_EQ(storedMails->getCount(), 1u);
    EXPECT_EQ(storedMails->copyLabelAtIndex(0), std::string(kABWorkLabel));
    EXPECT_EQ(std::get<std::string>(*storedMails->copyValueAtIndex(0)), "wei@dovra.cn");
    auto phones = q->copyMultiValue(kABPersonPhoneProperty);
    ASSERT_TRUE(phones);
    ASSERT_EQ(phones->getCount(), 2u);
    EXPECT_EQ(phones->copyLabelAtIndex(0), std::string(kABPersonPhoneMobileLabel));
    // The entries keep the order they were added in: the mobile number at 0, the home number at 1.
    EXPECT_EQ(std::get<std::string>(*phones->copyValueAtIndex(1)), "0571-8888");
    auto addresses = q->copyMultiValue(kABPersonAddressProperty);
    ASSERT_TRUE(addresses);
    EXPECT_EQ(std::get<Value>(*addresses->copyValueAtIndex(0))[kABPersonAddressCityKey], "Hangzhou");
    EXPECT_EQ(q->copyDate(kABPersonBirthdayProperty), Date::fromTimeIntervalSince1970(631152000));
    EXPECT_TRUE(q->hasImageData());
    EXPECT_EQ(q->copyImageData(), (Bytes{0xFF, 0xD8, 0x01, 0x02}));
    EXPECT_EQ(q->copyCompositeName(), "Zhang Wei");  // Latin names take a blank, family name first in zh_CN

    // A change moves the modification date, not the creation date.
    Clock::advance(60);
    ASSERT_TRUE(q->setValue(kABPersonNoteProperty, ABScalar("colleague")));
    ASSERT_TRUE(other->save());
    // A third handle is opened so that both dates come from the store and not from the object just
    // changed.
    auto third = open();
    auto r = third->getPersonWithRecordID(p->getRecordID());
    EXPECT_EQ(r->copyDate(kABPersonModificationDateProperty), Date::fromTimeIntervalSince1970(1500000060));
    EXPECT_EQ(r->copyDate(kABPersonCreationDateProperty), Date::fromTimeIntervalSince1970(1500000000));
    EXPECT_EQ(r->copyString(kABPersonNoteProperty), "colleague");
}

TEST_F(AddressBookTest, UnsavedChangesStayWithTheirHandleUntilSavedOrReverted) {
    auto a = open();
    auto p = person("李", "张");
    ASSERT_TRUE(a->addRecord(p));
    ASSERT_TRUE(a->save());
    EXPECT_EQ(p->copyCompositeName(), "张李");  // Chinese names run together

    auto b = open();
    // This count makes b read the store before a changes anything, so the checks below concern a
    // handle that already holds people.
    ASSERT_EQ(b->getPersonCount(), 1);
    ASSERT_TRUE(a->addRecord(person("Extra", "One")));
    EXPECT_TRUE(a->hasUnsavedChanges());
    EXPECT_EQ(b->getPersonCount(), 1);

    // Takes the added person out again, which brings the count from 2 back to the 1 that was
    // saved.
    a->revert();
    EXPECT_FALSE(a->hasUnsavedChanges());
    EXPECT_EQ(a->getPersonCount(), 1);

    // Deleting through one handle shows in the other once saved; the held object leaves its handle.
    auto held = b->getPersonWithRecordID(p->getRecordID());
    ASSERT_TRUE(a->removeRecord(a->getPersonWithRecordID(p->getRecordID())));
    ASSERT_TRUE(a->save());
    // b has no changes of its own, so it follows the other handle's save without being reopened,
    // from 1 person to 0.
    EXPECT_EQ(b->getPersonCount(), 0);
    // The object itself outlives the deletion for as long as the test holds it; it merely has no
    // address book any more.
    EXPECT_EQ(held->addressBook(), nullptr);
}


// The phone's own contacts app deletes every contact, as a session's step: a
// handle without unsaved changes sees none afterwards.
TEST_F(AddressBookTest, ThePhonesCommandDeletesEveryContact) {
    // The command is looked up by name and called with its argument as text. It returns nothing on
    // success and a message on failure.
    const auto* command = PhoneHost::addedCommand("contacts");
    ASSERT_NE(command, nullptr);
    auto book = open();
    ASSERT_TRUE(book->addRecord(person("Li", "Lei", {{"mobile", "13800001111"}})));
    ASSERT_TRUE(book->addRecord(person("Han", "Meimei")));
    ASSERT_TRUE(book->save());
    // An unknown argument gives the message and deletes nothing, as the fresh handle on the next
    // line confirms.
    EXPECT_EQ((*command)("wipe"), std::optional<std::string>("contacts needs clear"));
    EXPECT_EQ(open()->getPersonCount(), 2);
    EXPECT_EQ((*command)("clear"), std::nullopt);
    // The handle was opened before the command ran and still sees the deletion, because its two
    // people were saved and nothing is pending in it.
    EXPECT_EQ(book->getPersonCount(), 0);
    EXPECT_EQ(open()->getPersonCount(), 0);
    EXPECT_EQ((*command)("clear"), std::nullopt) << "an empty address book stays empty";
}

TEST_F(AddressBookTest, RemovedPeopleLeaveTheListAtOnceAndAnUnsavedOneCanComeBack) {
    auto book = open();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(book->addRecord(person("P" + std::to_string(i), "Q")));
    ASSERT_TRUE(book->save());
    auto all = book->copyArrayOfAllPeople();
    ASSERT_EQ(all.size(), 6u);
    // The indices refer to the array copied above, which does not shrink with the book. With 0, 2
    // and 3 gone, the people at 1, 4 and 5 remain.
    for (int i : {0, 2, 3}) ASSERT_TRUE(book->removeRecord(all[i]));
    EXPECT_FALSE(book->removeRecord(all[2]));  // gone already
    EXPECT_EQ(book->getPersonCount(), 3);
    auto left = book->copyArrayOfAllPeople();
    ASSERT_EQ(left.size(), 3u);
    // Compares pointers: those left are the very objects handed out before, in their old order.
    EXPECT_EQ(left[0], all[1]);
    EXPECT_EQ(left[1], all[4]);
    EXPECT_EQ(left[2], all[5]);
    // The look-up by id misses a removed person as well, although nothing has been saved since.
    EXPECT_EQ(book->getPersonWithRecordID(all[2]->getRecordID()), nullptr);

    // Added, removed and added again before a save: there once.
    auto fresh = person("New", "One");
    // This person has no id through all three steps, so the book has to recognise it by the object
    // itself.
    ASSERT_TRUE(book->addRecord(fresh));
    ASSERT_TRUE(book->removeRecord(fresh));
    ASSERT_TRUE(book->addRecord(fresh));
    ASSERT_TRUE(book->removeRecord(all[1]));
    ASSERT_TRUE(book->save());
    // Three were left, the new one makes four, and all[1] leaving makes three again.
    EXPECT_EQ(book->getPersonCount(), 3);
    auto other = open();
    ASSERT_EQ(other->getPersonCount(), 3);
    std::vector<std::string> names;
    for (const auto& p : other->copyArrayOfAllPeople()) names.push_back(p->copyString(kABPersonFirstNameProperty).value_or(""));
    // Read from the store by another handle: P0, P2 and P3 went first, then P1, and the new person
    // stands last and only once.
    EXPECT_EQ(names, (std::vector<std::string>{"P4", "P5", "New"}));
}
// A save writes the people changed since the last one, not every person the
// handle holds: those changed in any order, the new ones taking their ids in
// the order they were added, one removed unsaved and added again in its new
// place, and changes a refused save or a dropped handle left unwritten.
TEST_F(AddressBookTest, ASaveWritesEachChangedPersonAndNewOnesInTheOrderAdded) {
    auto book = open();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(book->addRecord(person("P" + std::to_string(i), "Q")));
    ASSERT_TRUE(book->save());
    auto all = book->copyArrayOfAllPeople();
    ASSERT_EQ(all.size(), 5u);
    // Changed out of order on purpose, and P3 twice with P1 in between; both of its changes have
    // to arrive.
    ASSERT_TRUE(all[3]->setValue(kABPersonLastNameProperty, ABScalar("Three")));
    ASSERT_TRUE(all[1]->setValue(kABPersonLastNameProperty, ABScalar("One")));
    ASSERT_TRUE(all[3]->setValue(kABPersonNicknameProperty, ABScalar("again")));
    auto a = person("A", "New"), b = person("B", "New"), c = person("C", "New"), d = person("D", "New");
    for (const auto& p : {a, b, c}) ASSERT_TRUE(book->addRecord(p));
    // Removed before it ever had an id and added again after d, so it loses its place: the order
    // becomes a, b, d, c.
    ASSERT_TRUE(book->removeRecord(c));
    ASSERT_TRUE(book->addRecord(d));
    ASSERT_TRUE(book->addRecord(c));
    int refused = 1;
    // The first call returns true, as 1 > 0, and refuses the save; the next finds 0 and lets it
    // through. Everything changed so far must therefore survive a failed attempt.
    ABAddressBook::setSaveFailure([&refused] { return refused-- > 0; });
    EXPECT_FALSE(book->save());
    ASSERT_TRUE(book->save());
    // The hook refers to a local variable, so it has to be taken out before the test ends.
    ABAddressBook::setSaveFailure(nullptr);
    // Ids rise in the order of adding, with c behind d after its return.
    EXPECT_LT(a->getRecordID(), b->getRecordID());
    EXPECT_LT(b->getRecordID(), d->getRecordID());
    EXPECT_LT(d->getRecordID(), c->getRecordID());

    std::vector<std::string> names;
    for (const auto& p : open()->copyArrayOfAllPeople())
        names.push_back(p->copyCompositeName().value_or("") + p->copyString(kABPersonNicknameProperty).value_or(""));
    // Each text is the composite name followed directly by the nickname, if any: "Three P3" and
    // "again" give "Three P3again".
    EXPECT_EQ(names, (std::vector<std::string>{"Q P0", "One P1", "Q P2", "Three P3again", "Q P4", "New A", "New B",
                                               "New D", "New C"}));

    // Changed, then reverted: not written by a later save; added to a handle let go unsaved: written by the next.
    ASSERT_TRUE(all[0]->setValue(kABPersonLastNameProperty, ABScalar("Dropped")));
    book->revert();
    // Fetched again after the revert, so that the change is made to the object the book holds now.
    auto kept = book->getPersonWithRecordID(all[2]->getRecordID());
    ASSERT_TRUE(kept->setValue(kABPersonLastNameProperty, ABScalar("Two")));
    auto orphan = person("E", "New");
    {
        auto gone = open();
        // The handle goes at the end of this block without saving. The person must come free of
        // it, or the next book could not take it.
        ASSERT_TRUE(gone->addRecord(orphan));
    }
    ASSERT_TRUE(book->addRecord(orphan));
    ASSERT_TRUE(book->save());
    auto reread = open();
    // The reverted change never reached the store, although a later save from the same handle did.
    EXPECT_EQ(reread->getPersonWithRecordID(all[0]->getRecordID())->copyCompositeName(), "Q P0");
    EXPECT_EQ(reread->getPersonWithRecordID(all[2]->getRecordID())->copyCompositeName(), "Two P2");
    ASSERT_NE(orphan->getRecordID(), kABRecordInvalidID);
    EXPECT_EQ(reread->getPersonWithRecordID(orphan->getRecordID())->copyCompositeName(), "New E");

    // Looked up together: each in its place, nothing for an id not there.
    const auto found = reread->getPeopleWithRecordIDs({c->getRecordID(), 99999, kABRecordInvalidID, a->getRecordID()});
    // There is one place for each id asked for, in the order asked, so a caller can match results
    // to ids by index.
    ASSERT_EQ(found.size(), 4u);
    // The same object as a single look-up gives, not a second copy of the person.
    EXPECT_EQ(found[0], reread->getPersonWithRecordID(c->getRecordID()));
    EXPECT_EQ(found[1], nullptr);
    EXPECT_EQ(found[2], nullptr);
    ASSERT_TRUE(found[3]);
    EXPECT_EQ(found[3]->copyCompositeName(), "New A");
}

// Covers adding to a handle before it has read the store, first followed by a revert and then by a
// save.
TEST_F(AddressBookTest, AFreshHandleAddsWithoutReadingAndKeepsWhatItAddedOnceRead) {
    auto a = open();
    ASSERT_TRUE(a->addRecord(person("李", "张")));
    ASSERT_TRUE(a->save());

    // Added before anything was read: reading then shows the stored people and the added one.
    auto b = open();
    auto added = person("Extra", "One");
    ASSERT_TRUE(b->addRecord(added));
    // One person stored and one added: the reading that this count brings on must not drop the
    // added one.
    EXPECT_EQ(b->getPersonCount(), 2);
    EXPECT_TRUE(b->hasUnsavedChanges());
    EXPECT_EQ(added->addressBook(), b);
    b->revert();
    EXPECT_EQ(b->getPersonCount(), 1);
    // The revert also cuts the link from the person to the handle, while the test still holds the
    // object.
    EXPECT_EQ(added->addressBook(), nullptr);

    // Saved before anything was read: it takes an id, and both handles see two people.
    auto c = open();
    auto kept = person("Kept", "Two");
    ASSERT_TRUE(c->addRecord(kept));
    ASSERT_TRUE(c->save());
    ASSERT_NE(kept->getRecordID(), kABRecordInvalidID);
    EXPECT_EQ(c->getPersonCount(), 2);
    // The look-up returns the object that was added, not another one built from the stored row.
    EXPECT_EQ(c->getPersonWithRecordID(kept->getRecordID()), kept);
    // This handle was opened before c and has nothing unsaved, so it picks up the new person.
    EXPECT_EQ(a->getPersonCount(), 2);
}

// Values are written to JSON in two ways, appended directly to a text and dumped from a tree. The
// two have to agree byte for byte, or stored rows would depend on which was used. No book is
// opened, so the fixture is not needed.
TEST(AddressBookStoredForm, WrittenTextIsWhatTheTreeDumps) {
    // Chosen for where two writers are likely to differ: quotes, a backslash and a control
    // character, text outside ASCII, an empty text, a negative integer, doubles with and without a
    // fraction or with a large exponent, a date with a fraction, and a nested dictionary.
    const std::vector<ABScalar> values = {
        ABScalar(std::string("plain")), ABScalar(std::string("a\"b\\c\n\x01")), ABScalar(std::string("张三")),
        ABScalar(std::string()), ABScalar(std::int64_t{-42}), ABScalar(0.1), ABScalar(100.0), ABScalar(1e300),
        ABScalar(Date::fromTimeIntervalSince1970(1500000000.25)), ABScalar(Value{{"street", "1 \"Lake\" Road"}})};
    for (const auto& value : values) {
        std::string text;
        ABScalarAppendJson(text, value);
        EXPECT_EQ(text, ABScalarToJson(value).dump());
    }
    auto multi = ABMultiValue::createMutable(kABMultiStringPropertyType);
    // Compared while still empty, since a list without entries is a case of its own for a writer
    // that places commas.
    EXPECT_EQ([&] { std::string t; multi.appendJson(t); return t; }(), multi.toJson().dump());
    ASSERT_TRUE(multi.addValueAndLabel(ABScalar(std::string("138")), kABPersonPhoneMobileLabel));
    ASSERT_TRUE(multi.addValueAndLabel(ABScalar(std::string("0571")), "家\"里"));
    // The entry left moves to index 0 but keeps identifier 1, so identifiers and positions no
    // longer match in the text.
    ASSERT_TRUE(multi.removeValueAndLabelAtIndex(0));
    std::string text;
    multi.appendJson(text);
    EXPECT_EQ(text, multi.toJson().dump());
    // A text that is no UTF-8 is refused as the tree's dump refuses it: overlong forms, surrogates, code
    // points past U+10FFFF and cut sequences too; U+10FFFF, U+FFFF and DEL are written as they are.
    for (const char* bad : {"\xff\xfe", "\xc0\x80", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe5\xbc",
                            "\xe5\xbc\xa0\x80"}) {
        std::string text;
        // Both ways have to refuse the same texts. For example, e5 bc a0 is one whole character,
        // so the 80 after it in the last case is a stray continuation byte, while e5 bc alone is
        // that character cut short.
        EXPECT_THROW(ABScalarAppendJson(text, ABScalar(std::string(bad))), std::exception) << bad;
        EXPECT_THROW(ABScalarToJson(ABScalar(std::string(bad))).dump(), std::exception) << bad;
    }
    // The first is the highest code point, f4 8f bf bf; the next sequence up, f4 90 80 80, is
    // among those refused above. The tab shows that escaping still works beside characters of
    // several bytes.
    for (const char* good : {"\xf4\x8f\xbf\xbf", "\xef\xbf\xbf", "a\x7f", "张\t三"}) {
        std::string text;
        ABScalarAppendJson(text, ABScalar(std::string(good)));
        EXPECT_EQ(text, ABScalarToJson(ABScalar(std::string(good))).dump()) << good;
    }
}

// Values set in any order, set again or removed are stored by their ids in order, in the form readers of
// the file know.
TEST_F(AddressBookTest, StoredTextKeepsItsFormWhateverOrderValuesAreSetIn) {
    auto p = ABPerson::create();
    auto phones = ABMultiValue::createMutable(kABMultiStringPropertyType);
    ASSERT_TRUE(phones.addValueAndLabel(ABScalar(std::string("138")), kABPersonPhoneMobileLabel));
    ASSERT_TRUE(p->setValue(kABPersonNoteProperty, ABScalar(std::string("n"))));
    ASSERT_TRUE(p->setValue(kABPersonLastNameProperty, ABScalar(std::string("王"))));
    ASSERT_TRUE(p->setValue(kABPersonPhoneProperty, phones));
    ASSERT_TRUE(p->setValue(kABPersonNicknameProperty, ABScalar(std::string("x"))));
    // Set twice: only the second value may be left in the stored text.
    ASSERT_TRUE(p->setValue(kABPersonFirstNameProperty, ABScalar(std::string("一"))));
    ASSERT_TRUE(p->setValue(kABPersonFirstNameProperty, ABScalar(std::string("伟"))));
    ASSERT_TRUE(p->setValue(kABPersonKindProperty, ABScalar(std::int64_t{1})));
    ASSERT_TRUE(p->removeValue(kABPersonNicknameProperty));
    auto book = open();
    ASSERT_TRUE(book->addRecord(p));
    ASSERT_TRUE(book->save());
    const auto stored = ABStore::shared().load();
    ASSERT_EQ(stored->people.size(), 1u);
    // Compared as text, because the order of the keys matters: they follow the numeric ids, so "3"
    // comes before "14", where sorting them as texts would turn the two round. In the phone entry,
    // "next" is 1 because identifier 0 is taken. The removed nickname leaves no trace.
    EXPECT_EQ(stored->people[0].properties.dump(),
              R"({"0":{"t":"s","v":"伟"},"1":{"t":"s","v":"王"},"3":{"t":"m","kind":257,"next":1,"entries":[)"
              R"({"id":0,"label":"_$!<Mobile>!$_","value":{"t":"s","v":"138"}}]},"14":{"t":"s","v":"n"},)"
              R"("15":{"t":"i","v":1}})");
    // Read back, the person has what was set, its dates included.
    auto again = open()->copyArrayOfAllPeople();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->copyString(kABPersonFirstNameProperty), "伟");
    EXPECT_FALSE(again[0]->copyString(kABPersonNicknameProperty));
    // The creation date is not among the properties compared above, and still comes back with the
    // person.
    EXPECT_TRUE(again[0]->copyDate(kABPersonCreationDateProperty));
    EXPECT_EQ(again[0]->copyMultiValue(kABPersonPhoneProperty), phones);
}

// A stored row is read as it stands, whatever wrote it: a damaged value or
// entry is left out and the rest kept.
TEST_F(AddressBookTest, AStoredRowKeepsWhatIsWholeAndLeavesOutWhatIsDamaged) {
    // Two properties lack either their value or their type. The list under "3" mixes two good
    // entries with a bare number, an entry without a value and one whose value is an integer. "4"
    // has no entries, "5" has an object in their place, "11" gives its kind as text, and "x" is no
    // property id.
    const std::string row =
        R"({"0":{"t":"s","v":"伟"},"1":{"t":"s"},"6":{"v":"no type"},"17":{"t":"d","v":1500000000.5},)"
        R"("3":{"t":"m","kind":257,"next":2,"entries":[{"id":5,"label":"_$!<Mobile>!$_","value":{"t":"s","v":"138"}},)"
        R"(7,{"id":1,"label":"x"},{"id":2,"label":"y","value":{"t":"i","v":3}},{"label":"z","value":{"t":"s","v":"139"}}]},)"
        R"("4":{"t":"m","kind":257},"5":{"t":"m","kind":257,"entries":{}},"11":{"t":"m","kind":"257","entries":[]},)"
        R"("x":{"t":"s","v":"no id"}})";
    Error error;
    ABRecordID id = kABRecordInvalidID;
    // Written through the store itself, since the setters of a person check what they are given
    // and could not produce such a row. The id is carried out of the callback through the captured
    // variable.
    ASSERT_TRUE(ABStore::shared().save([&](ABStore::Writer& w) { id = w.insertPerson(0, row, std::nullopt, 1.0); }, &error))
        << error;
    auto p = open()->getPersonWithRecordID(id);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->copyString(kABPersonFirstNameProperty), "伟");
    EXPECT_FALSE(p->copyString(kABPersonLastNameProperty));
    EXPECT_FALSE(p->copyString(kABPersonMiddleNameProperty));
    ASSERT_TRUE(p->copyDate(kABPersonBirthdayProperty));
    EXPECT_EQ(p->copyDate(kABPersonBirthdayProperty)->timeIntervalSince1970(), 1500000000.5);
    auto phones = p->copyMultiValue(kABPersonPhoneProperty);
    ASSERT_TRUE(phones);
    ASSERT_EQ(phones->getCount(), 2u);  // the entry without a value and the number as an integer are left out
    EXPECT_EQ(phones->getIdentifierAtIndex(0), 5);
    EXPECT_EQ(phones->copyValueAtIndex(0), ABScalar(std::string("138")));
    // The stored "next" of 2 lies behind identifier 5 and is not followed: the entry without an id
    // gets 5 + 1 = 6.
    EXPECT_EQ(phones->getIdentifierAtIndex(1), 6);  // no id of its own: the next after those before
    EXPECT_EQ(phones->copyLabelAtIndex(1), "z");
    auto empty = p->copyMultiValue(kABPersonEmailProperty);
    // A multi-value whose entries are missing altogether is still there, only empty. One whose
    // entries or kind have the wrong type is left out entirely, as the last two checks show.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getCount(), 0u);
    EXPECT_FALSE(p->copyMultiValue(kABPersonAddressProperty));     // its entries are no list
    EXPECT_FALSE(p->copyMultiValue(kABPersonDepartmentProperty));  // its kind is no number
}

// A person keeps its first values inside itself: more than fit there (values set again and removed
// between), and multi-values of several entries, are kept and read back the same.
TEST_F(AddressBookTest, APersonWithMoreValuesAndEntriesThanItHoldsInsideReadsBackAsSet) {
    auto p = ABPerson::create();
    // Ten texts, of which one is then set again and one removed; with the phones added later, the
    // person ends up with ten values.
    const std::vector<ABPropertyID> texts = {
        kABPersonFirstNameProperty,  kABPersonLastNameProperty,   kABPersonMiddleNameProperty,
        kABPersonPrefixProperty,     kABPersonSuffixProperty,     kABPersonNicknameProperty,
        kABPersonOrganizationProperty, kABPersonJobTitleProperty, kABPersonDepartmentProperty,
        kABPersonNoteProperty};
    for (ABPropertyID id : texts) ASSERT_TRUE(p->setValue(id, ABScalar("a text of " + std::to_string(id))));
    ASSERT_TRUE(p->setValue(kABPersonMiddleNameProperty, ABScalar(std::string("set again"))));
    ASSERT_TRUE(p->removeValue(kABPersonPrefixProperty));
    auto phones = ABMultiValue::createMutable(kABMultiStringPropertyType);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(phones.addValueAndLabel(ABScalar("1380000000" + std::to_string(i)), kABPersonPhoneMobileLabel));
    // The four numbers have identifiers 0 to 3. Removing index 1 leaves 0, 2, 3, and the number
    // inserted in front takes 4, so the order becomes 4, 0, 2, 3.
    ASSERT_TRUE(phones.removeValueAndLabelAtIndex(1));
    ASSERT_TRUE(phones.insertValueAndLabelAtIndex(ABScalar(std::string("0571")), kABHomeLabel, 0));
    // Copied before the move below, which gives the original away; the copy is what the value read
    // back is compared with.
    const auto kept = phones;
    ASSERT_TRUE(p->setValue(kABPersonPhoneProperty, std::move(phones)));
    // A multi-value of another kind is refused and leaves the one there.
    auto dates = ABMultiValue::createMutable(kABMultiDateTimePropertyType);
    ASSERT_TRUE(dates.addValueAndLabel(ABScalar(Date::fromTimeIntervalSince1970(0)), kABPersonAnniversaryLabel));
    Error error;
    // The refused value was moved in, so this also shows that the property keeps its old content
    // when the new one has already been given up by the caller.
    EXPECT_FALSE(p->setValue(kABPersonPhoneProperty, std::move(dates), &error));
    EXPECT_FALSE(error.message.empty());

    auto book = open();
    ASSERT_TRUE(book->addRecord(p));
    ASSERT_TRUE(book->save());
    auto again = open()->getPersonWithRecordID(p->getRecordID());
    ASSERT_TRUE(again);
    // The removed prefix passes here as long as it is missing on both sides, so its absence is
    // checked separately below.
    for (ABPropertyID id : texts)
        EXPECT_EQ(again->copyString(id), p->copyString(id)) << id;
    EXPECT_EQ(again->copyString(kABPersonMiddleNameProperty), "set again");
    EXPECT_FALSE(again->copyString(kABPersonPrefixProperty));
    auto read = again->copyMultiValue(kABPersonPhoneProperty);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, kept);
    EXPECT_EQ(read->getIdentifierAtIndex(0), 4);  // identifiers stay with their entries
    // Follows from the order 4, 0, 2, 3: identifier 3 stands at index 3, even though two changes
    // were made before it in the list.
    EXPECT_EQ(read->getIndexForIdentifier(3), 3);
    EXPECT_TRUE(again->copyDate(kABPersonCreationDateProperty));
}

TEST_F(AddressBookTest, GroupsKeepTheirMembersAndLoseDeletedPeople) {
    auto book = open();
    auto friends = ABGroup::create();
    ASSERT_TRUE(friends->setValue(kABGroupNameProperty, ABScalar("Friends")));
    auto wei = person("Wei", "Zhang"), li = person("Li", "Wang");
    ASSERT_TRUE(book->addRecord(wei));
    ASSERT_TRUE(book->addRecord(li));
    ASSERT_TRUE(book->addRecord(friends));
    // Neither the group nor the people have ids yet, so the membership must carry over into the
    // ids the save assigns.
    ASSERT_TRUE(friends->addMember(wei));
    ASSERT_TRUE(friends->addMember(li));
    // A person of no handle, or of another handle, cannot join.
    Error error;
    // A newly created person is in no handle, and that alone is enough for the refusal.
    EXPECT_FALSE(friends->addMember(ABPerson::create(), &error));
    ASSERT_TRUE(book->save());
    EXPECT_GE(friends->getRecordID(), 1);

    auto other = open();
    auto group = other->getGroupWithRecordID(friends->getRecordID());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->copyCompositeName(), "Friends");
    auto members = group->copyArrayOfAllMembers();
    ASSERT_EQ(members.size(), 2u);
    // Members come back in the order they joined.
    EXPECT_EQ(members[0]->getRecordID(), wei->getRecordID());

    // Only the person is removed; the group is not touched, yet it must have one member instead of
    // two when read again.
    ASSERT_TRUE(other->removeRecord(other->getPersonWithRecordID(wei->getRecordID())));
    ASSERT_TRUE(other->save());
    auto third = open();
    members = third->getGroupWithRecordID(friends->getRecordID())->copyArrayOfAllMembers();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->copyString(kABPersonFirstNameProperty), "Li");
}

TEST_F(AddressBookTest, SourcesSeparateGroupsAndPeople) {
    // Added before the book is opened, so the book finds two sources: this one and the local
    // default.
    const ABRecordID exchange = ABAddressBook::addSource(kABSourceTypeExchangeGAL, "Office");
    auto book = open();
    auto sources = book->copyArrayOfAllSources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(book->copyDefaultSource()->sourceType(), kABSourceTypeLocal);
    auto office = book->getSourceWithRecordID(exchange);
    ASSERT_TRUE(office);
    EXPECT_EQ(office->sourceType(), kABSourceTypeExchangeGAL);
    EXPECT_EQ(office->copyCompositeName(), "Office");

    // A group is tied to its source when it is created, while the person below names none and
    // lands in the default source.
    auto group = ABGroup::createInSource(office);
    ASSERT_TRUE(group->setValue(kABGroupNameProperty, ABScalar("Team")));
    auto local = person("Wei", "Zhang");
    ASSERT_TRUE(book->addRecord(group));
    ASSERT_TRUE(book->addRecord(local));
    EXPECT_FALSE(group->addMember(local));  // people join groups of their own source only
    ASSERT_TRUE(book->save());
    EXPECT_EQ(book->copyArrayOfAllGroupsInSource(office).size(), 1u);
    // No source means the default one, not all of them: the group in the office is not listed, and
    // the local person is.
    EXPECT_TRUE(book->copyArrayOfAllGroupsInSource(nullptr).empty());
    EXPECT_EQ(book->copyArrayOfAllPeopleInSource(nullptr).size(), 1u);
}

// The rows of a save are written one after another with one statement: each keeps its own
// source and image, whether the row before had the same or not, and so do those of a later save.
TEST_F(AddressBookTest, EachPersonOfASaveKeepsItsSourceAndImage) {
    const ABRecordID exchange = ABAddressBook::addSource(kABSourceTypeExchangeGAL, "Office");
    auto book = open();
    auto office = book->getSourceWithRecordID(exchange);
    ASSERT_TRUE(office);
    const ABRecordID local = book->copyDefaultSource()->getRecordID();
    struct Row {
        bool inOffice;
        std::optional<Bytes> image;
    };
    // The rows are arranged so that a value left over from the row before would show. In the first
    // save the third row has no image after one that has, and the seventh returns to the default
    // source after three office rows. The third save starts with a local person after an office
    // one.
    const std::vector<std::vector<Row>> saves = {
        {{false, std::nullopt}, {false, Bytes{1, 2}}, {false, std::nullopt}, {true, std::nullopt}, {true, Bytes{3}},
         {true, Bytes{4, 5, 6}}, {false, std::nullopt}, {false, std::nullopt}},
        {{false, std::nullopt}, {true, std::nullopt}, {true, Bytes{7}}},
        {{false, Bytes{8}}, {false, std::nullopt}}};
    std::vector<std::pair<std::shared_ptr<ABPerson>, Row>> made;
    for (const auto& rows : saves) {
        for (const Row& row : rows) {
            auto p = row.inOffice ? ABPerson::createInSource(office) : ABPerson::create();
            // The number runs on across the saves, so the 13 people are named P0 to P12 and a
            // mix-up shows in the name.
            ASSERT_TRUE(p->setText(kABPersonFirstNameProperty, "P" + std::to_string(made.size())));
            if (row.image) {
                ASSERT_TRUE(p->setImageData(*row.image));
            }
            ASSERT_TRUE(book->addRecord(p));
            made.emplace_back(p, row);
        }
        ASSERT_TRUE(book->save());
    }
    // Opened after the last save, so one handle checks the rows of all three.
    auto other = open();
    for (const auto& [p, row] : made) {
        auto q = other->getPersonWithRecordID(p->getRecordID());
        ASSERT_TRUE(q) << *p->copyString(kABPersonFirstNameProperty);
        EXPECT_EQ(q->copyString(kABPersonFirstNameProperty), p->copyString(kABPersonFirstNameProperty));
        auto source = q->copySource();
        ASSERT_TRUE(source);
        EXPECT_EQ(source->getRecordID(), row.inOffice ? exchange : local) << *q->copyString(kABPersonFirstNameProperty);
        EXPECT_EQ(q->hasImageData(), row.image.has_value()) << *q->copyString(kABPersonFirstNameProperty);
        // A row without an image compares as an empty optional, so a person must not come back
        // with empty data instead.
        EXPECT_EQ(q->copyImageData(), row.image) << *q->copyString(kABPersonFirstNameProperty);
    }
}

TEST_F(AddressBookTest, PeopleSortByNameInPinyinOrderAndThePickerReportsOnce) {
    auto book = open();
    // Added in an order that differs from the sorted one, and with a person whose names are empty,
    // which tests where the nameless go.
    for (auto [first, last] : {std::pair{"明", "张"}, {"华", "李"}, {"", ""}, {"芳", "王"}})
        ASSERT_TRUE(book->addRecord(person(first, last)));
    ASSERT_TRUE(book->save());

    // Puts both kinds of event into one list, so that a second report of either kind would show,
    // and in which order.
    struct Recorder : ABPeoplePickerNavigationControllerDelegate {
        std::vector<std::string> events;
        void peoplePickerNavigationControllerDidCancel(ABPeoplePickerNavigationController&) override {
            events.push_back("cancel");
        }
        void peoplePickerNavigationControllerDidSelectPerson(ABPeoplePickerNavigationController&,
                                                             const std::shared_ptr<ABPerson>& p) override {
            events.push_back(p->copyCompositeName().value_or("?"));
        }
    };
    auto recorder = std::make_shared<Recorder>();
    ABPeoplePickerNavigationController picker;
    picker.setPeoplePickerDelegate(recorder);
    auto people = picker.people();
    ASSERT_EQ(people.size(), 4u);
    std::vector<std::string> names;
    for (auto& p : people) names.push_back(p->copyCompositeName().value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"李华", "王芳", "张明", ""}));  // li, wang, zhang, nameless last

    picker.presented();
    EXPECT_TRUE(picker.selectPerson(people[1]));
    // The selection has ended the picker: cancelling now is refused, and the list below gets no
    // "cancel" entry.
    EXPECT_FALSE(picker.cancel());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"王芳"}));
    // The family name alone is enough to find a person.
    EXPECT_EQ(book->copyPeopleWithName("王").size(), 1u);
}

TEST_F(AddressBookTest, AContactAddedByOneProcessIsThereForTheNext) {
    // Stops a child process from running this test and starting children of its own.
    if (platform::testing::isChildProcess()) return;
    auto book = open();
    ASSERT_TRUE(book->addRecord(person("Wei", "Zhang", {{kABPersonPhoneMobileLabel, "13800000000"}})));
    ASSERT_TRUE(book->save());
    // Started only after the save, since the child has nothing but the stored data to go by. A
    // result of 0 means that its test passed.
    EXPECT_EQ(platform::testing::runTestInChildProcess("AddressBookTest.ChildReadsTheContact"), 0);
}

TEST_F(AddressBookTest, ChildReadsTheContact) {
    // In an ordinary run nobody has written the contact this test expects, so it must not run
    // there.
    if (!platform::testing::isChildProcess()) GTEST_SKIP() << "runs in the second process only";
    EXPECT_EQ(ABAddressBook::getAuthorizationStatus(), kABAuthorizationStatusAuthorized);
    auto book = open();
    auto people = book->copyArrayOfAllPeople();
    ASSERT_EQ(people.size(), 1u);
    auto phones = people[0]->copyMultiValue(kABPersonPhoneProperty);
    ASSERT_TRUE(phones);
    EXPECT_EQ(std::get<std::string>(*phones->copyValueAtIndex(0)), "13800000000");
}

TEST_F(AddressBookTest, ADamagedStoreIsMovedAsideAndTheBookStartsEmpty) {
    // Has to name the place where the store looks for its file, and the text must be there before
    // the first handle is opened.
    const auto path = Files::libraryDir() / "AddressBook" / "AddressBook.sqlitedb";
    std::filesystem::create_directories(path.parent_path());
    { std::ofstream(path) << "this is not a database, only some text that fills more than a header"; }
    auto book = open();
    // The damage does not reach the caller: the book opens and is simply empty, and the save below
    // works on a new store.
    EXPECT_EQ(book->getPersonCount(), 0);
    ASSERT_TRUE(book->addRecord(person("Wei", "Zhang")));
    EXPECT_TRUE(book->save());
    // Any name in the folder containing ".damaged" counts, so the test does not depend on the rest
    // of the name.
    bool aside = false;
    for (auto& e : std::filesystem::directory_iterator(path.parent_path()))
        aside |= e.path().filename().string().find(".damaged") != std::string::npos;
    EXPECT_TRUE(aside);
}

// A store first opened on a full disk (no folder, no file could be made)
// saves once there is room, in the same run.
TEST(AddressBookStore, AStoreFirstOpenedOnAFullDiskSavesOnceThereIsRoom) {
    using platform::testing::SmallFilesystem;
    // The body runs only where this returns true, as it fills the disk completely.
    if (!platform::testing::onASmallFilesystem()) return;
    ASSERT_TRUE(SmallFilesystem::fill());
    // Used for both attempts, so that they differ in nothing but the room on the disk. Only the
    // number of rows is checked, not the text in them.
    const auto addOne = [](ABStore::Writer& w) { w.insertPerson(0, R"({"0":"Wei"})", std::nullopt, 1.0); };
    Error error;
    EXPECT_FALSE(ABStore::shared().save(addOne, &error));
    // Loading still gives a result while nothing can be written, one with no people in it.
    EXPECT_EQ(ABStore::shared().load()->people.size(), 0u);
    SmallFilesystem::unfill();
    EXPECT_TRUE(ABStore::shared().save(addOne, &error)) << error;
    // One and not two: the insertion that failed on the full disk was not kept to be written
    // later.
    EXPECT_EQ(ABStore::shared().load()->people.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(Files::libraryDir() / "AddressBook" / "AddressBook.sqlitedb"));
}

}  // namespace
