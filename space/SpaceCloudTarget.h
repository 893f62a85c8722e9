#pragma once
// The callback target a cloud-space object hands to the cloud clients: each
// selector's answer dictionary reaches its handler on the main thread (an
// answer from a worker thread is posted there without waiting, with its
// operation record as it stood when reported). Handlers hold their owner
// weakly.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "FXCore/X/Foundation/FXTypes.h"
#include "FXSchedule/X/Common/FXDictionary.h"

class FXBlockTarget;
class NDManagerOperation;
class NDRequestBase;

// What a cloud answer answers. The space's screens name their handlers and
// their requests by these, and one table gives each its selector, so that a
// request cannot name a selector its target has no handler for.
enum class SpaceCloudAnswer { ListDir, Upload, Download, Delete, Search, ShareFolderList, Copy, DiskSize };

class SpaceCloudTarget {
public:
    using Handler = std::function<void(const std::shared_ptr<FXDictionary>& answer)>;

    using Handlers = std::vector<std::pair<SpaceCloudAnswer, Handler>>;

    // A handler for each answer; an answer given twice is refused (std::logic_error).
    static std::shared_ptr<FXBlockTarget> make(Handlers handlers);
    // The selector the cloud client calls back for an answer.
    static const char* selectorOf(SpaceCloudAnswer answer);
    // Points a request's answer at a target's handler for it; a target without
    // one is refused (std::logic_error), rather than the answer never coming.
    static void direct(NDRequestBase& input, const std::shared_ptr<FXBlockTarget>& target, SpaceCloudAnswer answer);

    // The three entries of a cloud answer.
    static std::shared_ptr<NDManagerOperation> operationOf(const std::shared_ptr<FXDictionary>& answer);
    template <class T>
    static std::shared_ptr<T> responseOf(const std::shared_ptr<FXDictionary>& answer) {
        return answer ? answer->objectForKeyAs<T>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> requestOf(const std::shared_ptr<FXDictionary>& answer) {
        return answer ? answer->objectForKeyAs<T>(ND_COMPONET_KEY_REQUEST_INFO) : nullptr;
    }

    // An answer of a step that succeeded: the client may report a request the
    // service refused (a result code other than "0") with `isSuccess` set.
    static bool succeeded(const std::shared_ptr<NDManagerOperation>& op);
    // A failed step the client tries again itself is not the operation's end.
    static bool retrying(const std::shared_ptr<NDManagerOperation>& op);

    // A member of a weakly held owner as a handler.
    template <class Owner>
    static Handler member(const std::weak_ptr<Owner>& owner, void (Owner::*method)(const std::shared_ptr<FXDictionary>&)) {
        return [owner, method](const std::shared_ptr<FXDictionary>& answer) {
            if (auto self = owner.lock()) ((*self).*method)(answer);
        };
    }
};
