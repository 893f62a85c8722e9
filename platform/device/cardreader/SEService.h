#pragma once
// The secure-element service over the reader's IC-card module: once the band
// is connected it reports itself connected, on the kit's thread, and lists the
// band's secure element as its one reader.
#include <memory>
#include <vector>

#include "platform/device/cardreader/CardReader.h"
#include "platform/device/cardreader/SEReader.h"

namespace platform {

class SEService;

class SEServiceCallback {
public:
    virtual ~SEServiceCallback() = default;
    virtual void serviceConnected(SEService& service) = 0;
};

class SEService : public std::enable_shared_from_this<SEService> {
public:
    static std::shared_ptr<SEService> create(std::weak_ptr<SEServiceCallback> listener,
                                             std::shared_ptr<ICCardModule> module);

    // Empty while no band is connected.
    std::vector<std::shared_ptr<SEReader>> getReaders() const;
    bool isConnected() const;
    void shutdown();

private:
    explicit SEService(std::shared_ptr<ICCardModule> module) : module_(std::move(module)) {}
    std::shared_ptr<ICCardModule> module_;
    std::uint64_t connection_ = 0;
    bool shutdown_ = false;
};

}  // namespace platform
