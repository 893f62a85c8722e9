#pragma once
// Services looked up by the protocol (abstract class) they implement. A
// manager that also derives from FXServiceBase becomes a service when it
// registers with the manager centre.
#include <memory>
#include <mutex>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

// The marker every service protocol derives from.
class FXServiceBase {
public:
    virtual ~FXServiceBase() = default;
};

class FXServiceProvider {
public:
    void registerService(std::shared_ptr<FXObject> service);

    // The first registered service that implements Protocol, or nullptr.
    template <class Protocol>
    std::shared_ptr<Protocol> getService() {
        std::lock_guard lock(lock_);
        for (const auto& service : m_services)
            if (auto match = std::dynamic_pointer_cast<Protocol>(service)) return match;
        return nullptr;
    }

    std::size_t serviceCount() const;

private:
    mutable std::mutex lock_;
    std::vector<std::shared_ptr<FXObject>> m_services;
};
