/*
 * Formats one backup or restore item as text, led by the object's address so that records with
 * equal fields can be told apart.
 */
#include "DUZeruvuvoz/Manager/TransBakRestoreInput.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string TransBakRestoreInput::description() const {
    return FXFormat("TransBakRestoreInput<%p>{remotePathOrID:%@, localPath:%@, contentName:%@, contentSize%lld}",
                    static_cast<const void*>(this), remotePathOrID, localPath, contentName, contentSize);
}
