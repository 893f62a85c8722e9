#pragma once
// The outlink and share actions and the path-based link operations,
// registered by class name with the cloud-disk manager.
class NDLinkActions {
public:
    static void registerActionClasses();
};
