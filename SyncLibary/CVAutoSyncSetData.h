#pragma once
// The local mirror of the auto-sync switch ("KAutoSynState") and the marker
// of a switch-off the server has not confirmed ("KAutoSynCloseCache").
inline constexpr const char* kAutoSynState = "KAutoSynState";
inline constexpr const char* kAutoSynCloseCache = "KAutoSynCloseCache";

class CVAutoSyncSetData {
public:
    static void saveAutoSyncStateAndTryStartAutoSync(bool open) { saveAutoSyncStateStartAutoSyncIfEnabled(open, true); }
    static void saveAutoSyncStateStartAutoSyncIfEnabled(bool open, bool start);
    static bool getAutoSyncState();
    static void saveAutoSynCloseCache();
    static bool phoneExistAutoSynCloseCache();
    static void deleteAutoSynCloseCache();
};
