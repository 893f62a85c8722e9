/*
 * Holds a group's members as weak references and edits them in memory, marking the group as
 * changed so that its address book writes the member list with the next save. Being in a group
 * does not keep a person alive.
 */
#include "platform/device/addressbook/ABGroup.h"

#include <algorithm>

#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/device/addressbook/ABPerson.h"
#include "platform/device/addressbook/ABSource.h"

namespace platform {

std::shared_ptr<ABGroup> ABGroup::create() { return std::shared_ptr<ABGroup>(new ABGroup()); }

// Without a source the group keeps the sourceID_ it was created with.
std::shared_ptr<ABGroup> ABGroup::createInSource(const std::shared_ptr<ABSource>& source) {
    auto group = create();
    if (source) group->sourceID_ = source->getRecordID();
    return group;
}

std::vector<std::shared_ptr<ABPerson>> ABGroup::copyArrayOfAllMembers() const {
    std::vector<std::shared_ptr<ABPerson>> out;
    // People that no longer exist are left out, so the result can be shorter than members_.
    for (const auto& m : members_)
        if (auto p = m.lock()) out.push_back(std::move(p));
    return out;
}

bool ABGroup::addMember(const std::shared_ptr<ABPerson>& person, Error* error) {
    const auto refuse = [error](std::string message) {
        if (error) *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError, std::move(message)};
        return false;
    };
    if (!person) return refuse("no person");
    // Two records without a handle compare equal, so a new group can take new people before any of
    // them is added to an address book.
    if (person->addressBook() != addressBook()) return refuse("the person belongs to another address book");
    if (person->sourceID_ != sourceID_) return refuse("the person belongs to another source");
    // Adding a member twice succeeds without marking a change.
    for (const auto& m : members_)
        if (m.lock() == person) return true;
    members_.push_back(person);
    markChanged();
    return true;
}

bool ABGroup::removeMember(const std::shared_ptr<ABPerson>& person, Error* error) {
    const auto before = members_.size();
    std::erase_if(members_, [&](const std::weak_ptr<ABPerson>& m) {
        auto p = m.lock();
        return !p || p == person;
    });
    if (members_.size() == before) {
        if (error) *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError, "not a member"};
        return false;
    }
    markChanged();
    return true;
}

// Null when the group is in no address book, or when the book cannot be read or lacks the source.
std::shared_ptr<ABSource> ABGroup::copySource() const {
    auto book = addressBook();
    return book ? book->getSourceWithRecordID(sourceID_) : nullptr;
}

}  // namespace platform
