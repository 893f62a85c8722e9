/*
 * Wraps the sharer and the ID of the shared resource in a request record, which the input then
 * carries.
 */
#pragma once
// The records of ending a share: CancelShareReq, CancelShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/ShrInfo.h"

class CancelShareReq : public FXObject {
public:
    CancelShareReq() = default;

    std::optional<std::string> sharer;
    std::shared_ptr<DirFileID> sharingRscID;
};

class CancelShareInput : public NDRequestBase {
public:
    CancelShareInput() = default;

    // Null in a new input; the caller creates the request and sets its fields before use.
    std::shared_ptr<CancelShareReq> cancelShareReq;
};
