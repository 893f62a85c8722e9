/*
 * Builds a broadcast message by filling a new instance, whose private constructor leaves this
 * factory as the way to create one.
 */
#include "FXSchedule/X/Center/FXMessage.h"

std::shared_ptr<FXMessage> FXMessage::messageWithtypeWithDescWithInfo(std::uint64_t type,
                                                                      const std::string& description,
                                                                      const std::shared_ptr<FXDictionary>& info) {
    std::shared_ptr<FXMessage> message(new FXMessage());
    message->messageType_ = type;
    message->messageDescrption_ = description;
    // Null information stays null, so readers of messageInfo must test for it.
    message->messageInfo_ = info ? info->mutableCopy() : nullptr;
    return message;
}
