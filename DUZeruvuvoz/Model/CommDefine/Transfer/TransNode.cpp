/*
 * Builds the one-line text of a TransNode from its current fields, without changing the record.
 */
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"

#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string TransNode::description() const {
    // The arguments must stay in the order of the placeholders. `file` and `state` are
    // dereferenced here, so each is tested first and a null one prints "(null)". transResultDesc,
    // digestCurrentSize and fields are left out.
    return FXFormat(
        "TransNode<%p>{completeSize:%lld, url:%@, localPath:%@, type:%d, file:%@, taskID:%@, isSuccess:%d, "
        "transID:%@, batchID:%@, mode:%d, param:%@, order:%ld, size:%lld, state:%@, transRate:%f, contentID:%@, "
        "transResultCode:%ld}",
        static_cast<const void*>(this), completeSize, url, localPath, type,
        file ? file->description() : std::string("(null)"), taskID, isSuccess ? 1 : 0, transID, batchID, mode, param,
        order, size, state ? state->description() : std::string("(null)"), transRate, contentID, transResultCode);
}
