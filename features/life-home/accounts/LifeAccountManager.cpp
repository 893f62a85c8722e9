/*
 * Keeps the saved accounts in two places, the object store and the in-memory accountList_, and
 * prepares and judges the messages about them. The list is filled from the store on construction;
 * a server list enters through takeListReply, which tests it and only then lets updateAccountList
 * replace both copies. Saving sends the account without storing it here, so it shows up with a
 * later list. deleteAccount removes the local copies, and the server is told separately with
 * deleteRequest.
 */
#include "features/life-home/accounts/LifeAccountManager.h"

#include "app/LifeAccount.h"
#include "app/MyCoreDataManager.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/bills/LifeText.h"
#include "messages/life/DeletePxpulicServiceAccount371.pb.h"
#include "messages/life/GetPxpulicServiceAccountInfo351.pb.h"
#include "messages/core/PlainJson.h"
#include "messages/life/AddPxpulicServiceAccount361.pb.h"
#include "messages/life/SetPxpulicServiceAccountTag3441.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/data/Predicate.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

using namespace platform;

namespace {
// Handed out by reference so that defaultManager can fill the holder and resetDefaultManager can
// empty it. After a reset, code still holding the earlier pointer keeps the earlier manager.
std::shared_ptr<LifeAccountManager>& shared() {
    static std::shared_ptr<LifeAccountManager> manager;
    return manager;
}
}  // namespace

std::shared_ptr<LifeAccountManager> LifeAccountManager::defaultManager() {
    if (!shared()) shared() = std::make_shared<LifeAccountManager>();
    return shared();
}

void LifeAccountManager::resetDefaultManager() { shared().reset(); }

LifeAccountManager::LifeAccountManager() : DataManager(LifeAccount::kEntityName) { loadLocalAccountList(); }

void LifeAccountManager::loadLocalAccountList() {
    accountList_.clear();
    for (const auto& record : queryEntityListWithSortDesc(std::nullopt, data::SortDescriptor{"itemId", false}))
        if (auto account = std::dynamic_pointer_cast<LifeAccount>(record)) accountList_.push_back(account);
}

void LifeAccountManager::updateAccountList(const Items& items) {
    using lifetext::ifGiven;
    // The store is emptied first, so accounts the server no longer lists do not stay behind. The
    // items are then inserted one by one: ids 7, 8, 7 give two accounts in the order 7, 8, the
    // first with the values of the last item.
    clearData();
    std::vector<std::shared_ptr<LifeAccount>> list;
    for (const auto& item : items) {
        auto account = LifeAccount::findOrInsertEntityWithID(item.id());
        if (!account) continue;
        account->updateWidthDict({ifGiven(item.hasType(), item.type()), ifGiven(item.hasAccount(), item.account()),
                                  ifGiven(item.hasName(), item.name()), ifGiven(item.hasPubsysId(), item.pubsysId()),
                                  ifGiven(item.hasCompanyName(), item.companyName()), ifGiven(item.hasCity(), item.city())});
        // One id listed twice is one account, with the later values.
        if (std::find(list.begin(), list.end(), account) == list.end()) list.push_back(account);
    }
    // One save for the whole list, after the last item is written.
    MyCoreDataManager::getInstance().saveMainContext();
    accountList_ = std::move(list);
}

bool LifeAccountManager::checkAccountExistType(const std::string& accountId, const std::string& type) {
    // The number alone does not identify an account: the same number may be stored under two
    // types. One hit is enough, hence the limit of 1.
    auto predicate = data::Predicate::withFormat("accountId == %@ AND type == %@", {Value(accountId), Value(type)});
    return !queryEntityListWithSortDescLimitCount(predicate, std::nullopt, 1).empty();
}

namespace {

// The keys the save and the alias share, in the order both send them.
template <typename Builder>
Builder& withAccountKeys(Builder&& builder, const LifeAccount& account) {
    // The returned reference is to the builder passed in, which both callers make as a temporary,
    // so build() must be called within the same full expression. The city comes from the settings,
    // not from the account.
    auto user = UserContext::getInstance();
    return builder.setCellphone(user->userTelNumber())
        .setAccessToken(user->userToken())
        .setType(account.type())
        .setAccount(account.accountId())
        .setPubsysId(account.pubsysId())
        .setCompany(account.pubsysName())
        .setName(account.accountName())
        .setCity(Settings::shared().string("transport.default_city_code"));
}

}  // namespace

Value LifeAccountManager::saveBody(const LifeAccount& account) {
    return messages::plainJsonContent(*withAccountKeys(AddPXPulicServiceAccount::builder(), account).build());
}

Value LifeAccountManager::aliasBody(const LifeAccount& account, const std::string& tag) {
    return messages::plainJsonContent(
        *withAccountKeys(SetPXPulicServiceAccountTag::builder(), account).setTag(tag).build());
}

void LifeAccountManager::saveLifeAccount(const LifeAccount& account) {
    // The new account comes with the next list; the reply changes nothing here.
    saveLifeAccountThen(account, [](const Value*, const std::string&) {});
}

bool LifeAccountManager::saveLifeAccountThen(const LifeAccount& account,
                                             std::function<void(const Value*, const std::string&)> done) {
    // When false is returned, done is never called, so the caller has to handle that case from the
    // result.
    if (checkAccountExistType(account.accountId(), account.type())) return false;
    PostUtil::create()->msgTypeContentCallBack(kSaveType, saveBody(account), std::move(done));
    return true;
}

void LifeAccountManager::deleteAccount(const std::string& itemId) {
    deleteEntityWithPredicate(data::Predicate::equals("itemId", Value(itemId)));
    std::erase_if(accountList_, [&](const std::shared_ptr<LifeAccount>& a) { return a->itemId() == itemId; });
}

Bytes LifeAccountManager::listRequest() {
    auto user = UserContext::getInstance();
    return GetPXPulicServiceAccountInfo::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
}

// The server is given type and number, whereas deleteAccount finds the local record by itemId.
Bytes LifeAccountManager::deleteRequest(const LifeAccount& account) {
    auto user = UserContext::getInstance();
    return DeletePXPulicServiceAccount::builder()
        .setCellphone(user->userTelNumber())
        .setAccessToken(user->userToken())
        .setType(account.type())
        .setAccount(account.accountId())
        .build()
        ->data();
}

bool LifeAccountManager::replySucceeded(const Value* reply, const std::string& code) {
    // The code speaks for the exchange and resultCode for the content; both have to be good, and
    // the content is not read when the first is not.
    if (code != "1") return false;
    return messages::readReplyHead(messages::replyContent(reply), messages::TextRule::TextOnly).resultCode() ==
           messages::kReplySucceeded;
}

LifeAccountManager::ListReply LifeAccountManager::takeListReply(const Value* reply, const std::string& code) {
    if (code != "1") return ListReply::NetworkFailure;
    if (!replySucceeded(reply, code)) return ListReply::Unchanged;
    constexpr int kItems = ListReplyContent::kItemListFieldNumber;
    // These checks must come before updateAccountList, which clears the store before it reads an
    // item: a reply without a usable list would otherwise wipe the saved accounts.
    if (!lifetext::names<ListReplyContent>(reply, kItems) || lifetext::oddList<ListReplyContent>(reply, kItems)) {
        // The server holds the accounts: a reply that lists none of them leaves the copy alone.
        Log::system().warn("saved-account list without itemList; the stored accounts are kept");
        return ListReply::Unchanged;
    }
    updateAccountList(messages::readPortReply<ListReplyContent>(reply).content.itemListList());
    return ListReply::Updated;
}
