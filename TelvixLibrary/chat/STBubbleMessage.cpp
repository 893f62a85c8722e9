/*
 * Creates chat lines: the factory without an image passes a null avatar to the fuller one, which
 * moves the strings and the image into a shared object.
 */
#include "TelvixLibrary/chat/STBubbleMessage.h"

#include "platform/ui/Image.h"

std::shared_ptr<STBubbleMessage> STBubbleMessage::messageWithStringFromType(std::string message, std::string from,
                                                                            std::int32_t type) {
    return messageWithStringFromImageType(std::move(message), std::move(from), nullptr, type);
}

std::shared_ptr<STBubbleMessage> STBubbleMessage::messageWithStringFromImageType(
    std::string message, std::string from, std::shared_ptr<platform::Image> image, std::int32_t type) {
    return std::make_shared<STBubbleMessage>(std::move(message), std::move(from), std::move(image), type);
}

// Members are initialised in the order they are declared, so type_ is set before from_ whatever
// this list says.
STBubbleMessage::STBubbleMessage(std::string message, std::string from, std::shared_ptr<platform::Image> image,
                                 std::int32_t type)
    : message_(std::move(message)), avatar_(std::move(image)), type_(type), from_(std::move(from)) {}
