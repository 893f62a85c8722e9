#pragma once
// The facade of every cloud-disk operation: a manager of the cloud framework
// whose operations check their input on the caller's thread, run as sessions
// of singleton actions on the framework's workers and answer with a callback
// dictionary holding an NDManagerOperation.
//
// Actions are taken by class name from a registry that each action class
// fills at start-up (ND_REGISTER_ACTION); tests register stand-ins.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

class FileNode;
class FXGeneralActionBase;
class NDConfigInfo;
class NDOperationSession;
class NDRequestBase;

class NDManager : public FXManagerBase {
public:
    using Text = std::optional<std::string>;
    using ActionFactory = std::function<std::shared_ptr<FXGeneralActionBase>()>;
    using CancelUploadTaskHook = std::function<void(const std::string& taskID, const std::string& fileName)>;

    static std::shared_ptr<NDManager> shareInstance();
    NDManager();
    ~NDManager() override;

    // --- the action registry
    static void registerActionClass(const std::string& className, ActionFactory factory);
    // The named action's singleton; raises "Misuse Framework" naming the class when none is registered.
    static std::shared_ptr<FXGeneralActionBase> actionOfClass(const std::string& className);

    bool config(const std::shared_ptr<NDConfigInfo>& config);

    // --- answers from local data
    static std::shared_ptr<FileNode> convertPathToID(const Text& path);
    static Text convertIDToPath(const std::shared_ptr<FileNode>& node);
    static Text queryFullCatalogIDPathByCatalogID(const Text& catalogID);
    static bool expiredFolderSyncWithCatalogID(const Text& catalogID);
    static std::vector<std::shared_ptr<FileNode>> recursiveSubFilesWithCatalogID(const Text& catalogID);

    // --- building blocks of the operations
    // A new, unstarted session; with the flag, the preset-ID stage runs first.
    std::shared_ptr<NDOperationSession> requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
        const std::string& actionClass, std::int32_t operationType, const std::shared_ptr<NDRequestBase>& input,
        bool shouldGetUserPresetID, const std::vector<std::string>& catalogList, const std::string& source);
    void addDefaultDoneLogicforActionWithSession(const std::shared_ptr<FXGeneralActionBase>& action,
                                                 const std::shared_ptr<NDOperationSession>& session);
    void defaultDoneLogicWithSessionWithError(const std::shared_ptr<FXSessionBase>& session,
                                              const FXOptionalError& error);
    void finalLogic(const std::shared_ptr<FXSessionBase>& session);

    // The operation pattern for one action: refuses (trace, code 6, 0) when
    // `valid` is false; otherwise stores the input under `property`, copies its
    // callback, attaches the default done logic and starts the session.
    std::uint32_t startOperation(const std::string& actionClass, const std::string& property,
                                 const std::shared_ptr<NDRequestBase>& input, bool valid, platform::Error* error,
                                 const std::string& source, const char* refusalTrace = "IllegalInputParam!");
    // Stores the input, copies its callback, attaches the done logic and starts.
    std::uint32_t runSessionWithInput(const std::shared_ptr<NDOperationSession>& session,
                                      const std::shared_ptr<FXGeneralActionBase>& mainAction,
                                      const std::string& property, const std::shared_ptr<NDRequestBase>& input);
    static std::uint32_t refuse(platform::Error* error, const char* trace, long code = 6);

    // Deletes a cancelled upload's server task; the transfer engine installs it.
    static void setProcessCancelUploadTaskHook(CancelUploadTaskHook hook);

    // --- the framework's events
    void applicationDidLogin(const FXId& extendInfo) override;
    void applicationDidLogout() override;
    void oAuthWillClean();
};
