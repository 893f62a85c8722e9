#pragma once
// The user's saved life-service accounts: one shared store for the process,
// mirrored from the server's list into the object store, and the in-memory
// list that every account screen shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "messages/life/GetPxpulicServiceAccountInfo351.pb.h"
#include "platform/foundation/Value.h"

class LifeAccount;

class LifeAccountManager : public DataManager {
public:
    static constexpr const char* kSaveType = "addPXPulicServiceAccount";

    static std::shared_ptr<LifeAccountManager> defaultManager();
    // The shared manager made again from the store (a test's fresh start).
    static void resetDefaultManager();
    LifeAccountManager();

    const std::vector<std::shared_ptr<LifeAccount>>& accountList() const { return accountList_; }
    void setAccountList(std::vector<std::shared_ptr<LifeAccount>> list) { accountList_ = std::move(list); }
    // The stored accounts, by itemId descending.
    void loadLocalAccountList();

    using ListReplyContent = GetPXPulicServiceAccountInfo::Reply;
    using Items = google::protobuf::RepeatedPtrField<ListReplyContent::ItemList>;
    // Store and list become the server's list, in its order (none: both empty).
    void updateAccountList(const Items& items);
    // Sends the account to the server unless one of that number and type is stored.
    void saveLifeAccount(const LifeAccount& account);
    // The same, with the reply handed on; false when nothing was sent.
    bool saveLifeAccountThen(const LifeAccount& account, std::function<void(const platform::Value*, const std::string&)> done);
    // What the save ("addPXPulicServiceAccount") sends of an account, and the
    // alias ("3.44.1"): the same keys and the new alias.
    static platform::Value saveBody(const LifeAccount& account);
    static platform::Value aliasBody(const LifeAccount& account, const std::string& tag);
    bool checkAccountExistType(const std::string& accountId, const std::string& type);
    // Deletes the stored accounts of the id, and drops them from the list.
    void deleteAccount(const std::string& itemId);

    // What the account lists share of the list ("3.5.1") and delete ("3.7.1") requests.
    static platform::Bytes listRequest();
    static platform::Bytes deleteRequest(const LifeAccount& account);
    // A reply of code "1" whose content's resultCode is "0".
    static bool replySucceeded(const platform::Value* reply, const std::string& code);
    enum class ListReply { NetworkFailure, Updated, Unchanged };
    // Takes a list reply into the store; one without an item list changes nothing.
    ListReply takeListReply(const platform::Value* reply, const std::string& code);

private:
    std::vector<std::shared_ptr<LifeAccount>> accountList_;
};
