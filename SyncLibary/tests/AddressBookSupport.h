/*
 * Opens a new address-book handle for each helper call, makes the change and saves it, so that
 * handles opened later can see it. The helpers return record ids, which a test can look up through
 * its own handle. The fixture grants access, empties the book before each test and afterwards
 * undoes the settings a test may have changed.
 */
#pragma once
// An authorised, empty address book for each test, and people made quickly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Settings.h"

namespace synctest {

inline std::shared_ptr<platform::ABAddressBook> openBook() {
    auto book = platform::ABAddressBook::createWithOptions();
    EXPECT_TRUE(book);
    return book;
}

// Removes every person and group.
inline void wipeAddressBook() {
    auto book = openBook();
    for (const auto& person : book->copyArrayOfAllPeople()) book->removeRecord(person);
    for (const auto& group : book->copyArrayOfAllGroups()) book->removeRecord(group);
    // Removals are only pending in the handle until this save.
    ASSERT_TRUE(book->save());
}

// A saved person with a first name and phone numbers; its record id.
inline platform::ABRecordID addPerson(const std::string& name, std::size_t phones = 1,
                                      const std::string& label = platform::kABPersonPhoneMobileLabel) {
    auto book = openBook();
    auto person = platform::ABPerson::create();
    person->setValue(platform::kABPersonFirstNameProperty, platform::ABScalar(name));
    if (phones) {
        auto numbers = platform::ABMultiValue::createMutable(platform::kABMultiStringPropertyType);
        // Numbers count up from 13800001000, so two phones give 13800001000 and 13800001001.
        for (std::size_t i = 0; i < phones; ++i) numbers.addValueAndLabel(platform::ABScalar("1380000" + std::to_string(1000 + i)), label);
        person->setValue(platform::kABPersonPhoneProperty, numbers);
    }
    book->addRecord(person);
    EXPECT_TRUE(book->save());
    // Read after the save, because a new record has no valid id before it.
    return person->getRecordID();
}

inline platform::ABRecordID addGroup(const std::string& name, const std::vector<platform::ABRecordID>& members) {
    auto book = openBook();
    auto group = platform::ABGroup::create();
    group->setValue(platform::kABGroupNameProperty, platform::ABScalar(name));
    book->addRecord(group);
    // Members are looked up through the group's own handle, so they have to be saved already.
    for (auto id : members) group->addMember(book->getPersonWithRecordID(id));
    EXPECT_TRUE(book->save());
    return group->getRecordID();
}

class AddressBookTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::shared().set("device.contacts_authorization", "authorized");
        platform::ABAddressBook::setAuthorizationStatus(platform::kABAuthorizationStatusAuthorized);
        wipeAddressBook();
    }
    void TearDown() override {
        // These hooks belong to the address-book class, not to one handle, so leftovers would
        // reach the next test.
        platform::ABAddressBook::setSaveFailure(nullptr);
        platform::ABAddressBook::setAuthorizationStatus(platform::kABAuthorizationStatusAuthorized);
        platform::Settings::shared().clearOverrides();
    }
};

}  // namespace synctest
