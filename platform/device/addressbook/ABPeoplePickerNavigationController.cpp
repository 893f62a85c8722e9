/*
 * Lists people from the address book and passes the user's one choice to the delegate. The three
 * actions share finished_: the first accepted one sets it, and later ones return false until
 * presented() clears it. The delegate is held weakly, so an action still ends the presentation
 * when it is gone.
 */
#include "platform/device/addressbook/ABPeoplePickerNavigationController.h"

namespace platform {

ABPeoplePickerNavigationController::ABPeoplePickerNavigationController()
    : addressBook_(ABAddressBook::createWithOptions()) {}

std::vector<std::shared_ptr<ABPerson>> ABPeoplePickerNavigationController::people() const {
    if (!addressBook_) return {};
    return addressBook_->copyArrayOfAllPeopleInSourceWithSortOrdering(nullptr, ABPerson::getSortOrdering());
}

bool ABPeoplePickerNavigationController::selectPerson(const std::shared_ptr<ABPerson>& person) {
    if (finished_ || !person) return false;
    // Set before the delegate is called, so an action made from inside the callback is refused,
    // and a presented() made there is not overwritten afterwards.
    finished_ = true;
    if (auto d = delegate_.lock()) d->peoplePickerNavigationControllerDidSelectPerson(*this, person);
    return true;
}

bool ABPeoplePickerNavigationController::selectPersonProperty(const std::shared_ptr<ABPerson>& person,
                                                              ABPropertyID property,
                                                              ABMultiValueIdentifier identifier) {
    if (finished_ || !person) return false;
    finished_ = true;
    if (auto d = delegate_.lock())
        d->peoplePickerNavigationControllerDidSelectPersonPropertyIdentifier(*this, person, property, identifier);
    return true;
}

bool ABPeoplePickerNavigationController::cancel() {
    if (finished_) return false;
    finished_ = true;
    if (auto d = delegate_.lock()) d->peoplePickerNavigationControllerDidCancel(*this);
    return true;
}

}  // namespace platform
