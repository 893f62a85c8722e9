#pragma once
// The system's contact picker as a model: the people it lists and what the
// user picks. A screen presents it and forwards the user's choice; the
// delegate hears the outcome exactly once per presentation.
#include <memory>
#include <optional>
#include <vector>

#include "platform/device/addressbook/ABAddressBook.h"

namespace platform {

class ABPeoplePickerNavigationController;

class ABPeoplePickerNavigationControllerDelegate {
public:
    virtual ~ABPeoplePickerNavigationControllerDelegate() = default;
    virtual void peoplePickerNavigationControllerDidCancel(ABPeoplePickerNavigationController&) {}
    virtual void peoplePickerNavigationControllerDidSelectPerson(ABPeoplePickerNavigationController&,
                                                                 const std::shared_ptr<ABPerson>&) {}
    virtual void peoplePickerNavigationControllerDidSelectPersonPropertyIdentifier(
        ABPeoplePickerNavigationController&, const std::shared_ptr<ABPerson>&, ABPropertyID, ABMultiValueIdentifier) {}
};

class ABPeoplePickerNavigationController {
public:
    ABPeoplePickerNavigationController();

    std::shared_ptr<ABAddressBook> addressBook() const { return addressBook_; }
    void setAddressBook(std::shared_ptr<ABAddressBook> book) { addressBook_ = std::move(book); }
    std::weak_ptr<ABPeoplePickerNavigationControllerDelegate> peoplePickerDelegate() const { return delegate_; }
    void setPeoplePickerDelegate(std::weak_ptr<ABPeoplePickerNavigationControllerDelegate> d) { delegate_ = std::move(d); }
    // The properties shown for a person; empty shows them all.
    const std::vector<ABPropertyID>& displayedProperties() const { return displayedProperties_; }
    void setDisplayedProperties(std::vector<ABPropertyID> p) { displayedProperties_ = std::move(p); }

    // The people the picker lists, sorted by name in the device's order.
    std::vector<std::shared_ptr<ABPerson>> people() const;

    // The user's actions; each ends the presentation. Later ones are ignored
    // (false) until the picker is presented again.
    bool selectPerson(const std::shared_ptr<ABPerson>& person);
    bool selectPersonProperty(const std::shared_ptr<ABPerson>& person, ABPropertyID property,
                              ABMultiValueIdentifier identifier);
    bool cancel();
    // Called by the screen that shows the picker.
    void presented() { finished_ = false; }
    bool isFinished() const { return finished_; }

private:
    std::shared_ptr<ABAddressBook> addressBook_;
    std::weak_ptr<ABPeoplePickerNavigationControllerDelegate> delegate_;
    std::vector<ABPropertyID> displayedProperties_;
    bool finished_ = false;
};

}  // namespace platform
