#pragma once
// Checks a local contacts backup against its index file: every file present
// with its size (simple check), or present and readable as an archive after
// deciphering (full check), reporting each file and the first that fails.
#include <map>
#include <memory>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class NDOperationSession;

class PBFileValidateAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBFileValidateAction)
    using Files = std::map<std::string, std::string>;
    enum class Outcome { Passed, Failed, Canceled };

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // The volumes, and the archives with the flag, by name with their size text.
    static Files extractFilesInfoViaFileContentAvatarCheck(const std::string& indexPath, bool avatarCheck);
    Outcome simpleValidateFilesInfoWithFoldPathWithSession(const Files& files, const std::string& folder,
                                                           const std::shared_ptr<NDOperationSession>& session);
    Outcome fullcheckValidateFilesInfoWithFoldPathWithSession(const Files& files, const std::string& folder,
                                                              const std::shared_ptr<NDOperationSession>& session);
    static void notifyProgressOfValidateFilesInfoWithSession(const std::shared_ptr<NDOperationSession>& session,
                                                             const std::string& code, std::int64_t done,
                                                             std::int64_t all, std::int64_t notArchives,
                                                             const std::string& file);

protected:
    PBFileValidateAction() = default;

private:
    Outcome check(const Files& files, const std::string& folder, const std::shared_ptr<NDOperationSession>& session,
                  bool full);
};
