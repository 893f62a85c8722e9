/*
 * Makes the detail screen by class name and sets its model before the caller gets it. A null
 * screen and one that is no VideoDetailModelReceiver both fail the cast, giving a warning and
 * null.
 */
#include "TelvixLibrary/screens/VideoDetailModelReceiver.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<platform::ViewController> VideoDetailModelReceiver::makeVideoDetailViewController(
    VideoDetailModel model) {
    auto screen = platform::ClassRegistry::shared().makeViewController(kVideoDetailClassName);
    auto receiver = std::dynamic_pointer_cast<VideoDetailModelReceiver>(screen);
    if (!receiver) {
        platform::Log::system().warn("{} is not part of this build", kVideoDetailClassName);
        return nullptr;
    }
    receiver->setModel(std::move(model));
    return screen;
}
