/*
 * Holds strong references in one process-wide list that soak() only adds to, duplicates included;
 * nothing takes an object out.
 */
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "FXCore/X/Foundation/FXTypes.h"

// Keeps immortalised objects until the process ends.
class FXStyxRiver {
public:
    static std::shared_ptr<FXStyxRiver> unique();
    void soak(FXId object);
    std::size_t count() const;

private:
    FXStyxRiver() = default;
    mutable std::mutex mutex_;
    std::vector<FXId> riverWater_;
};
