#pragma once
// A message one manager broadcasts to the others through the manager centre.
// Immutable: the description and the dictionary are copied at creation.
#include <cstdint>
#include <memory>
#include <string>

#include "FXSchedule/X/Common/FXDictionary.h"

class FXMessage {
public:
    static std::shared_ptr<FXMessage> messageWithtypeWithDescWithInfo(std::uint64_t type,
                                                                      const std::string& description,
                                                                      const std::shared_ptr<FXDictionary>& info);

    std::uint64_t messageType() const { return messageType_; }
    const std::string& messageDescrption() const { return messageDescrption_; }
    const std::shared_ptr<FXDictionary>& messageInfo() const { return messageInfo_; }

private:
    FXMessage() = default;
    std::uint64_t messageType_ = 0;
    std::string messageDescrption_;
    std::shared_ptr<FXDictionary> messageInfo_;
};
