#pragma once
// The video detail page belongs to its own component and is found by class
// name; this is what the screens that open it hand over: a title record, or
// a carousel activity as the boot reply gave it.
#include <memory>
#include <variant>

#include "TelvixLibrary/screens/VideosModel.h"
#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}

using VideoDetailModel = std::variant<VideosModel, platform::Value>;

class VideoDetailModelReceiver {
public:
    static constexpr const char* kVideoDetailClassName = "VideoDetailViewController";

    virtual ~VideoDetailModelReceiver() = default;
    virtual void setModel(VideoDetailModel model) = 0;
    virtual const VideoDetailModel& model() const = 0;

    // The detail page with its model; nothing (logged) when the build has none.
    static std::shared_ptr<platform::ViewController> makeVideoDetailViewController(VideoDetailModel model);
};
