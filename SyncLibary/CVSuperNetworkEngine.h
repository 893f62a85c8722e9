#pragma once
// The empty common base of the contacts-sync request engines.
class CVSuperNetworkEngine {
public:
    virtual ~CVSuperNetworkEngine() = default;
};
