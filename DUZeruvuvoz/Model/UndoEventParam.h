/*
 * Carries the request to undo one timeline event, named by its ID and owner. The acting account is
 * a field apart from the event's owner, so the two can differ.
 */
#pragma once
// The records of one cloud operation: UndoEventReq, UndoEventInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class UndoEventReq : public FXObject {
public:
    UndoEventReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> eventOwner;
    std::optional<std::string> eventID;
};

class UndoEventInput : public NDRequestBase {
public:
    UndoEventInput() = default;

    std::shared_ptr<UndoEventReq> undoEventReq;
};
