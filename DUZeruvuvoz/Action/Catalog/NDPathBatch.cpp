/*
 * Helpers that keep the state of a batched operation in a dictionary and lead a reply back to its
 * session. startBatch fills the two ID lists, take cuts a batch from a list, and remains tells
 * whether another round is due. The session lookups start from different data but all end in a
 * sequence number that the manager resolves, so a session it no longer has gives null. A session
 * they return is in use, and the caller must end that use.
 */
#include "DUZeruvuvoz/Action/Catalog/NDPathBatch.h"

#include <algorithm>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

// Returns a copy, empty when the dictionary or key is missing. A caller that shortens the list has
// to store it back.
NDPathBatch::IDs NDPathBatch::idsOf(const std::shared_ptr<FXDictionary>& dictionary, const char* key) {
    auto ids = dictionary ? dictionary->objectForKeyAs<IDs>(key) : nullptr;
    return ids ? *ids : IDs{};
}

NDPathBatch::IDs NDPathBatch::take(IDs& from, std::size_t count) {
    // The count is capped at the list's size, so a short list is taken whole and a count of 0
    // takes nothing.
    IDs taken(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(std::min(count, from.size())));
    // Removes by value, not by position: from a, b, a, c a count of 2 takes a and b and leaves
    // just c. An ID already sent thus cannot turn up in a later batch.
    from.erase(std::remove_if(from.begin(), from.end(),
                              [&](const std::string& id) { return std::find(taken.begin(), taken.end(), id) != taken.end(); }),
               from.end());
    return taken;
}

std::int64_t NDPathBatch::refreshMode() {
    auto mode = NDUtils::getConfigInfo()->orlenta_SyncCacheOperation;
    return mode >= 0 && mode <= 2 ? mode : 1;
}

bool NDPathBatch::isFinalListing(const std::shared_ptr<ListDirOutput>& output) {
    // No output at all also counts as final. A listing at 20 of 50 is not final; 50 of 50 and 0 of
    // 0 are.
    return !output || output->totalSyncCount == output->processedCount;
}

bool NDPathBatch::listFolderAgain(const std::string& path, const std::shared_ptr<FXObject>& target, const FXSelector& selector,
                                  const std::shared_ptr<FXDictionary>& context) {
    auto input = std::make_shared<ListDirInput>();
    input->path = path;
    input->isForceSync = 1;
    input->callbackTarget = target;
    input->callbackSelector = selector;
    // The context comes back inside the input, where usingSessionOfRefresh reads it; for that
    // lookup it must hold the sequence under "Session".
    input->callbackContext = FXWrap(context);
    return NDManager::shareInstance()->listDirError(input, nullptr) != 0;
}

// Keeps the closing slash of the parent: "/a/b/" and "/a/b" both give "/a/". "/a", "/" and a path
// without a slash give "/".
std::string NDPathBatch::parentFolderOf(const std::string& remotePath) {
    std::string path = remotePath;
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash + 1);
}

// The key names must match those in remains and in the code that cuts the batches, since a
// misspelt key reads as an empty list.
std::shared_ptr<FXDictionary> NDPathBatch::startBatch(const IDs& catalogs, const IDs& contents) {
    auto batch = FXDictionary::dictionary();
    batch->setObjectForKey(catalogs, "catalogInfoList");
    batch->setObjectForKey(contents, "contentInfoList");
    return batch;
}

bool NDPathBatch::remains(const std::shared_ptr<FXDictionary>& batch) {
    return !idsOf(batch, "catalogInfoList").empty() || !idsOf(batch, "contentInfoList").empty();
}

// Overwrites the earlier outcome: a missing success flag becomes false and a missing code clears
// the old one. Without withDesc the old description stays.
void NDPathBatch::readOutcome(const std::shared_ptr<NDManagerOperation>& operation,
                              const std::shared_ptr<FXDictionary>& reply, bool withDesc) {
    auto flag = reply->objectForKeyAs<bool>(kFXHttpRespIsSucc);
    auto code = reply->objectForKeyAs<std::string>(kNDReplyResultCode);
    operation->isSuccess = flag && *flag;
    operation->resultCode = code ? std::optional<std::string>(*code) : std::nullopt;
    if (!withDesc) return;
    auto desc = reply->objectForKeyAs<std::string>(kNDReplyDesc);
    operation->resultDesc = desc ? std::optional<std::string>(*desc) : std::nullopt;
}

std::shared_ptr<NDOperationSession> NDPathBatch::usingSessionOfBatchReply(const std::shared_ptr<FXManagerBase>& manager,
                                                                          const FXId& replyObject, bool withDesc,
                                                                          std::shared_ptr<FXDictionary>* batch) {
    auto reply = FXDictionaryOf(replyObject);
    auto found = reply ? reply->objectForKeyAs<FXDictionary>(kFXHttpRespCbkObj) : nullptr;
    auto operation = found ? found->objectForKeyAs<NDManagerOperation>("NDManagerOperation") : nullptr;
    // Each link may be missing: the reply, its callback object, the operation or the manager. In
    // such cases the result is null and the caller's batch pointer is left as it was.
    auto session = operation && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(operation->sequence))
                       : nullptr;
    if (!session) return nullptr;
    // Done only once the session is found, so a late reply does not change the record of a session
    // that is gone.
    readOutcome(operation, reply, withDesc);
    if (batch) *batch = found;
    return session;
}

std::shared_ptr<NDOperationSession> NDPathBatch::usingSessionOfContext(const std::shared_ptr<FXManagerBase>& manager,
                                                                       const FXId& contextObject,
                                                                       std::shared_ptr<FXDictionary>* context) {
    auto found = FXDictionaryOf(contextObject);
    // The number must have been stored as a 32-bit unsigned value, the type asked for here.
    auto sequence = found ? found->objectForKeyAs<std::uint32_t>("Session") : nullptr;
    auto session = sequence && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(manager->usingOperationSession(*sequence))
                       : nullptr;
    if (session && context) *context = found;
    return session;
}

std::shared_ptr<NDOperationSession> NDPathBatch::usingSessionCarriedByReply(const std::shared_ptr<FXManagerBase>& manager,
                                                                            const FXId& replyObject, const char* key,
                                                                            std::shared_ptr<FXDictionary>* context) {
    auto reply = FXDictionaryOf(replyObject);
    auto found = reply ? reply->objectForKeyAs<FXDictionary>(kFXHttpRespCbkObj) : nullptr;
    auto carried = found ? found->objectForKeyAs<NDOperationSession>(key) : nullptr;
    // The carried session supplies just its sequence; the one returned comes from the manager, so
    // holding the object in a context does not keep an ended session going. The reply's outcome is
    // not read here, which leaves readOutcome to the caller.
    auto session = carried && carried->currentOperation && manager
                       ? std::dynamic_pointer_cast<NDOperationSession>(
                             manager->usingOperationSession(carried->currentOperation->sequence))
                       : nullptr;
    if (session && context) *context = found;
    return session;
}
