#pragma once
// The contacts-backup actions, registered by class name with the cloud-disk manager.
class NDContactActions {
public:
    static void registerActionClasses();
};
