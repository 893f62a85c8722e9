#pragma once
// One line of the video detail chat panel: its text, the sender's name, an
// optional avatar and whether the line is the user's own (type 0) or
// another viewer's (any other type, fixed at creation).
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Image;
}

class STBubbleMessage {
public:
    static std::shared_ptr<STBubbleMessage> messageWithStringFromType(std::string message, std::string from,
                                                                      std::int32_t type);
    static std::shared_ptr<STBubbleMessage> messageWithStringFromImageType(std::string message, std::string from,
                                                                           std::shared_ptr<platform::Image> image,
                                                                           std::int32_t type);

    STBubbleMessage(std::string message, std::string from, std::shared_ptr<platform::Image> image, std::int32_t type);

    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    const std::shared_ptr<platform::Image>& avatar() const { return avatar_; }
    void setAvatar(std::shared_ptr<platform::Image> avatar) { avatar_ = std::move(avatar); }
    std::int32_t type() const { return type_; }
    bool isOwn() const { return type_ == 0; }
    const std::string& from() const { return from_; }
    void setFrom(std::string from) { from_ = std::move(from); }

private:
    std::string message_;
    std::shared_ptr<platform::Image> avatar_;
    const std::int32_t type_;
    std::string from_;
};
