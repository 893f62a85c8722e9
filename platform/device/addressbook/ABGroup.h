#pragma once
// A named group of people. Members are people of the same handle; saving the
// handle saves the membership with the people.
#include <memory>
#include <vector>

#include "platform/device/addressbook/ABRecord.h"

namespace platform {

class ABPerson;
class ABSource;

class ABGroup : public ABRecord {
public:
    static std::shared_ptr<ABGroup> create();
    static std::shared_ptr<ABGroup> createInSource(const std::shared_ptr<ABSource>& source);

    std::optional<std::string> copyCompositeName() const override { return copyString(kABGroupNameProperty); }

    // In the order they joined; empty when the group has none.
    std::vector<std::shared_ptr<ABPerson>> copyArrayOfAllMembers() const;
    // Refused for a person of another handle or another source.
    bool addMember(const std::shared_ptr<ABPerson>& person, Error* error = nullptr);
    bool removeMember(const std::shared_ptr<ABPerson>& person, Error* error = nullptr);

    std::shared_ptr<ABSource> copySource() const;

private:
    friend class ABAddressBook;
    ABGroup() : ABRecord(kABGroupType) {}
    ABPropertyType typeOfProperty(ABPropertyID property) const override {
        return property == kABGroupNameProperty ? kABStringPropertyType : kABInvalidPropertyType;
    }

    std::vector<std::weak_ptr<ABPerson>> members_;
    ABRecordID sourceID_ = 0;
};

}  // namespace platform
