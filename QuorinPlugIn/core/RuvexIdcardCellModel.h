#pragma once
// The pictures of the identity-card row: the first slot is uploaded as
// "businessPic.png", the second as "identifyCorrectSide.png".
#include <memory>

namespace platform {
class Image;
}

struct RuvexIdcardCellModel {
    std::shared_ptr<platform::Image> IMGpositive;
    std::shared_ptr<platform::Image> IMGreverse;
};
