// The address-book group operations of the model and the defaults of its
// writer hooks (see CVBasicModel.h).
#include <algorithm>

#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVSyncLog.h"
#include "SyncLibary/Common/CVAddrBookObject.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Text.h"

using namespace platform;

void CVBasicModel::getGroupsInfoGroupIdGroupMemberContactGroups(NameTable* names, IdTable* ids, MemberTable* members,
                                                               MemberTable* contactGroups,
                                                               std::shared_ptr<ABAddressBook> book) {
    static constexpr const char* kName = "-[CVBasicModel(Sync) getGroupsInfo:groupId:groupMember:contactGroups:]";
    if (names) names->clear();
    if (ids) ids->clear();
    if (members) members->clear();
    MemberTable temporary;
    MemberTable* memberTable = members ? members : contactGroups ? &temporary : nullptr;
    if (!book) book = CVAddrBookObject::newABAddressBook();
    if (!book) return;
    CV_SYNC_CONSOLE_LOG("{} ABAddressBookCopyArrayOfAllGroups quit before", kName);
    const auto groups = book->copyArrayOfAllGroups();
    CV_SYNC_CONSOLE_LOG("{} ABAddressBookCopyArrayOfAllGroups qiut", kName);
    for (const auto& group : groups) {
        const ABRecordID id = group->getRecordID();
        const std::string name = group->copyCompositeName().value_or("");
        if (memberTable) {
            std::vector<ABRecordID> memberIds;
            for (const auto& person : group->copyArrayOfAllMembers()) memberIds.push_back(person->getRecordID());
            if (!memberIds.empty()) (*memberTable)[id] = std::move(memberIds);
        }
        if (names) (*names)[name] = id;
        if (ids) (*ids)[id] = name;
    }
    if (contactGroups) *contactGroups = getContactGroupsWithGroupMember(*memberTable);
}

CVBasicModel::MemberTable CVBasicModel::getContactGroupsWithGroupMember(const MemberTable& members) {
    MemberTable contacts;
    for (const auto& [group, people] : members)
        for (ABRecordID person : people) contacts[person].push_back(group);
    return contacts;
}

ABRecordID CVBasicModel::addressBookRefAddGroupwithNameWithError(const std::shared_ptr<ABAddressBook>& book,
                                                                 const std::string& name, Error* error) {
    static constexpr const char* kName = "-[CVBasicModel(Sync) addressBookRef:addGroupwithName:withError:]";
    writeLocalLog(fmt::format("{}, {} start", kName, name));
    ABRecordID id = -1;
    if (book) {
        auto group = ABGroup::create();
        group->setValue(kABGroupNameProperty, ABScalar(name));
        if (book->addRecord(group, error)) {
            book->save();
            id = group->getRecordID();
        } else {
            // Another place for it: the last local source, else the last global address list.
            std::shared_ptr<ABSource> local, global;
            for (const auto& source : book->copyArrayOfAllSources()) {
                if (source->sourceType() == kABSourceTypeLocal) local = source;
                else if (source->sourceType() == kABSourceTypeExchangeGAL) global = source;
            }
            auto source = local ? local : global;
            if (source) {
                auto placed = ABGroup::createInSource(source);
                placed->setValue(kABGroupNameProperty, ABScalar(Text::trimWhitespace(name)));
                if (book->addRecord(placed, error)) {
                    book->save();
                    id = placed->getRecordID();
                }
            }
        }
    }
    writeLocalLog(fmt::format("{}, {} end", kName, name));
    return id == kABRecordInvalidID ? -1 : id;
}

bool CVBasicModel::addressBookRefAddContactToGroupGroupIDWithError(const std::shared_ptr<ABAddressBook>& book,
                                                                  const std::shared_ptr<ABPerson>& person, int groupID,
                                                                  Error* error) {
    if (!book || !person) return false;
    auto group = book->getGroupWithRecordID(groupID);
    if (!group) return false;
    return group->addMember(person, error);
}

bool CVBasicModel::addressBookRefCancelGroupWithContactsWithError(const std::shared_ptr<ABAddressBook>& book,
                                                                 int groupID, const std::vector<ABRecordID>& contacts,
                                                                 Error* /*error*/) {
    if (groupID < 1 || !book) return true;
    auto group = book->getGroupWithRecordID(groupID);
    if (!group) return true;
    const auto members = group->copyArrayOfAllMembers();
    for (ABRecordID contact : contacts)
        for (const auto& member : members)
            if (member->getRecordID() == contact) group->removeMember(member);
    return book->save();
}

bool CVBasicModel::addressBookRefRemoveContactFromGroupArrayWithRecordID(const std::shared_ptr<ABAddressBook>& book,
                                                                        const std::vector<ABRecordID>& groups,
                                                                        int contactID) {
    bool result = true;
    for (ABRecordID group : groups)
        if (group != -1) result = addressBookRefCancelGroupWithContactsWithError(book, group, {contactID}, nullptr);
    return result;
}

std::vector<ABRecordID> CVBasicModel::getMemberGroupIDsGroupIDs(bool withMembers,
                                                               const std::optional<std::vector<ABRecordID>>& groupIDs) {
    std::vector<ABRecordID> found;
    auto book = CVAddrBookObject::newABAddressBook();
    if (!book) return found;
    std::vector<std::shared_ptr<ABGroup>> groups;
    if (groupIDs) {
        for (ABRecordID id : *groupIDs)
            if (auto group = book->getGroupWithRecordID(id)) groups.push_back(group);
    } else {
        groups = book->copyArrayOfAllGroups();
    }
    for (const auto& group : groups)
        if (group->copyArrayOfAllMembers().empty() != withMembers) found.push_back(group->getRecordID());
    return found;
}

void CVBasicModel::deleteNoMemberGroupsAfterSyncComparedToBefore(const std::vector<ABRecordID>& before) {
    const auto emptied = getMemberGroupIDsGroupIDs(false, before);
    if (emptied.empty()) return;
    auto book = CVAddrBookObject::newABAddressBook();
    if (!book) return;
    for (ABRecordID id : emptied)
        if (auto group = book->getGroupWithRecordID(id)) book->removeRecord(group);
    book->save();
}
