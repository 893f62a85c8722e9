#pragma once
// The account-service actions (settings, login records, app backups,
// notices, the operation log, feedback, user information, rank, public
// accounts, the application lock and the marketing service), registered by
// class name with the cloud-disk manager.
class NDAccountActions {
public:
    static void registerActionClasses();
};
