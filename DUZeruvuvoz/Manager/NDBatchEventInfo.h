#pragma once
// One open batch of a transfer queue: the transfer IDs of its unfinished
// tasks and what its owner attached to it.
#include <memory>
#include <set>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class NDBatchEventInfo : public FXObject {
public:
    NDBatchEventInfo() = default;

    std::set<std::string> transIDs;
    std::shared_ptr<FXObject> extInfo;

    std::string description() const override;
};
