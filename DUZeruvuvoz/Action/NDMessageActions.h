#pragma once
// The message-store and SMS-backup actions, registered by class name with
// the cloud-disk manager.
class NDMessageActions {
public:
    static void registerActionClasses();
};
