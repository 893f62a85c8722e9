#pragma once
// What the batched path operations (making, deleting, copying, moving) share:
// cutting ID lists into batches, the refresh mode, and listing a folder again
// from the server with a recognisable final answer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "FXSchedule/X/Common/FXDictionary.h"

class FXDictionary;
class FXManagerBase;
class FXObject;
class ListDirOutput;
class NDManagerOperation;
class NDOperationSession;

class NDPathBatch {
public:
    using IDs = std::vector<std::string>;

    static IDs idsOf(const std::shared_ptr<FXDictionary>& dictionary, const char* key);
    // The first `count` IDs; every copy of them leaves `from`.
    static IDs take(IDs& from, std::size_t count);
    // The setting orlenta_SyncCacheOperation; values other than 0, 1 and 2 count as the default 1.
    static std::int64_t refreshMode();
    // A listing's final answer: its total equals its count (both 0 when it failed or brought nothing).
    static bool isFinalListing(const std::shared_ptr<ListDirOutput>& output);
    // Lists the folder again from the server, calling `target` back with `context`; false when refused.
    static bool listFolderAgain(const std::string& path, const std::shared_ptr<FXObject>& target,
                                const FXSelector& selector, const std::shared_ptr<FXDictionary>& context);
    // The folder that holds a remote path, as a folder path.
    static std::string parentFolderOf(const std::string& remotePath);

    // The lists still to send, at the start of an operation.
    static std::shared_ptr<FXDictionary> startBatch(const IDs& catalogs, const IDs& contents);
    static bool remains(const std::shared_ptr<FXDictionary>& batch);
    // The reply of a batch whose dictionary holds "NDManagerOperation": its batch
    // dictionary and the session in use (nothing when the session is gone). The
    // record takes the exchange's outcome, and the reply's "desc" when asked.
    static std::shared_ptr<NDOperationSession> usingSessionOfBatchReply(
        const std::shared_ptr<FXManagerBase>& manager, const FXId& reply, bool withDesc,
        std::shared_ptr<FXDictionary>* batch);
    // A record takes the exchange's success and the reply's result code.
    static void readOutcome(const std::shared_ptr<NDManagerOperation>& operation,
                            const std::shared_ptr<FXDictionary>& reply, bool withDesc);
    // The callback of a refresh operation whose input's context holds "Session"
    // (the sequence): that context and the session in use, or nothing.
    template <class Input>
    static std::shared_ptr<NDOperationSession> usingSessionOfRefresh(const std::shared_ptr<FXManagerBase>& manager,
                                                                     const FXId& callback,
                                                                     std::shared_ptr<FXDictionary>* context);
    // The reply of a request whose object is a context holding its session under `key`:
    // that context and the session in use, or nothing.
    static std::shared_ptr<NDOperationSession> usingSessionCarriedByReply(const std::shared_ptr<FXManagerBase>& manager,
                                                                          const FXId& reply, const char* key,
                                                                          std::shared_ptr<FXDictionary>* context);
    static std::shared_ptr<NDOperationSession> usingSessionOfContext(const std::shared_ptr<FXManagerBase>& manager,
                                                                     const FXId& contextObject,
                                                                     std::shared_ptr<FXDictionary>* context);
};

template <class Input>
std::shared_ptr<NDOperationSession> NDPathBatch::usingSessionOfRefresh(const std::shared_ptr<FXManagerBase>& manager,
                                                                       const FXId& callback,
                                                                       std::shared_ptr<FXDictionary>* context) {
    auto dict = FXDictionaryOf(callback);
    auto input = dict ? dict->objectForKeyAs<Input>(ND_COMPONET_KEY_REQUEST_INFO) : nullptr;
    return usingSessionOfContext(manager, input ? input->callbackContext : FXId{}, context);
}
