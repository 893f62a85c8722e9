#include "platform/device/cardreader/SEService.h"

#include "platform/device/cardreader/SimulatedBand.h"


namespace platform {

std::shared_ptr<SEService> SEService::create(std::weak_ptr<SEServiceCallback> listener,
                                             std::shared_ptr<ICCardModule> module) {
    auto service = std::shared_ptr<SEService>(new SEService(std::move(module)));
    service->connection_ = service->module_->connection();
    std::weak_ptr<SEService> weak = service;
    CardReader::shared().kitQueue().async([weak, listener] {
        auto s = weak.lock();
        if (!s || !s->isConnected()) return;  // no band: the service never comes up
        if (auto l = listener.lock()) l->serviceConnected(*s);
    });
    return service;
}

bool SEService::isConnected() const {
    return !shutdown_ && module_->band() && module_->connection() == connection_;
}

std::vector<std::shared_ptr<SEReader>> SEService::getReaders() const {
    if (!isConnected()) return {};
    return {std::make_shared<SEReader>(module_, connection_)};
}

void SEService::shutdown() { shutdown_ = true; }

}  // namespace platform
