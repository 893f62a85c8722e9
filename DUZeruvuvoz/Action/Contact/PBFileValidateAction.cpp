/*
 * Reads the index into a map of file names and size texts, then walks that map in one shared loop
 * for both kinds of check. The loop reports after each file and stops at the first failure or at a
 * cancel. A canceled check has already ended the session inside the loop, so
 * startActionWithSession reports a final result only for the other two outcomes. Files written for
 * the full check are removed again after each file.
 */
#include "DUZeruvuvoz/Action/Contact/PBFileValidateAction.h"


#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Action/ContactActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDZipArchive.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/foundation/Files.h"
#include <filesystem>

namespace {
namespace fs = std::filesystem;

using ndtext::endsWith;

// Text that does not start with a number, or is too large for a long long, gives 0. Other values
// are held to the 32-bit range: "3000000000" becomes 2147483647.
std::int64_t clampedInt32Of(const std::string& text) {
    try {
        auto v = std::stoll(text);
        return std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, v));
    } catch (...) {
        return 0;
    }
}

// Extracts into "temp" beside the archive and removes it again.
bool extracts(const std::string& archive, const fs::path& folder) {
    auto temp = folder / "temp";
    bool ok = NDZipArchive::extract(archive, temp.string());
    std::error_code ec;
    fs::remove_all(temp, ec);
    return ok;
}
}  // namespace

PBFileValidateAction::Files PBFileValidateAction::extractFilesInfoViaFileContentAvatarCheck(const std::string& indexPath,
                                                                                          bool avatarCheck) {
    auto index = ndcontact::readIndex(indexPath);
    Files out;
    // The result is ordered by name, not by place in the index, so the check runs, and finds its
    // first failure, in name order.
    for (const auto& name : NDUtils::backupVolumesOfIndex(index, true, avatarCheck)) out[name] = index[name];
    return out;
}

// Sends one progress report. The file name is filled in only for the file that failed; passed
// files are reported with an empty name and a higher count.
void PBFileValidateAction::notifyProgressOfValidateFilesInfoWithSession(const std::shared_ptr<NDOperationSession>& session,
                                                                        const std::string& code, std::int64_t done,
                                                                        std::int64_t all, std::int64_t notArchives,
                                                                        const std::string& file) {
    auto output = std::make_shared<PBFileValidateOutput>();
    output->resultCode = code;
    output->endOperFilesNum = done;
    output->allFilesNum = all;
    output->noZipFilesNum = notArchives;
    output->fileName = file;
    ndcontact::callBack(session, ndcontact::record(66, session, false, code.c_str()),
                        session->recordObject(ndkey::pbFileValidateInput), FXWrap(output));
}

// Returns Passed only when the loop ran through; with an empty map that is at once. The full flag
// chooses between comparing sizes and unpacking, and the full check does not compare sizes.
PBFileValidateAction::Outcome PBFileValidateAction::check(const Files& files, const std::string& folder,
                                                          const std::shared_ptr<NDOperationSession>& session,
                                                          bool full) {
    auto all = static_cast<std::int64_t>(files.size());
    std::int64_t archives = 0;
    // Counted up front because each report carries the number of files that are not ".zip". Three
    // ".bak" and one ".zip" give 4 files in all and 3 that are not archives.
    for (const auto& [name, size] : files) archives += endsWith(name, ".zip");
    std::int64_t done = 0;
    auto base = fs::path(folder);
    for (const auto& [name, size] : files) {
        if (session->isCanceled()) {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "校验备份文件被取消");
            // This already ends the session, so the caller must do nothing more with it after
            // Canceled.
            ndcontact::failQuietly(*this, session);
            return Outcome::Canceled;
        }
        auto path = base / name;
        std::error_code ec;
        bool passed = fs::is_regular_file(path, ec);
        if (passed && !full) {
            // Both sides go through the same clamp, so a real size above the 32-bit range still
            // matches an index entry that was limited to 2147483647.
            passed = clampedInt32Of(std::to_string(ndcontact::fileSize(path.string()))) == clampedInt32Of(size);
        } else if (passed && endsWith(name, ".bak")) {
            auto cipher = platform::Files::read(path);
            // The key depends on the stamp in the file name, as in the restore. A volume that
            // cannot be read or deciphered leaves plain empty, and the steps below are skipped.
            auto plain = cipher ? FXAesUtil::decryptWithKey(*cipher, ndcontact::volumeKey(ndcontact::stampOfVolume(name)))
                                : std::nullopt;
            auto zip = base / ndcontact::withEnding(name, ".bak", ".zip");
            passed = plain && platform::Files::writeAtomically(zip, *plain) && extracts(zip.string(), base);
            // Removes the deciphered archive on failure too, so the folder does not keep a
            // readable copy of the volume.
            fs::remove(zip, ec);
        } else if (passed) {
            // Files other than ".bak" are not enciphered and are unpacked as they are.
            passed = extracts(path.string(), base);
        }
        if (!passed) {
            // Here done counts only the files before this one: if the third of four fails, the
            // report says 2 of 4 and names the third.
            notifyProgressOfValidateFilesInfoWithSession(session, ndcontact::kNothingToDo, done, all, all - archives,
                                                         name);
            return Outcome::Failed;
        }
        ++done;
        notifyProgressOfValidateFilesInfoWithSession(session, "0", done, all, all - archives, "");
    }
    return Outcome::Passed;
}

PBFileValidateAction::Outcome PBFileValidateAction::simpleValidateFilesInfoWithFoldPathWithSession(
    const Files& files, const std::string& folder, const std::shared_ptr<NDOperationSession>& session) {
    return check(files, folder, session, false);
}

PBFileValidateAction::Outcome PBFileValidateAction::fullcheckValidateFilesInfoWithFoldPathWithSession(
    const Files& files, const std::string& folder, const std::shared_ptr<NDOperationSession>& session) {
    return check(files, folder, session, true);
}

void PBFileValidateAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto input = session->record(ndkey::pbFileValidateInput);
    auto operation = ndcontact::record(66, session);
    auto folder = input ? input->localPath.value_or("") : std::string();
    // Missing input gives an empty folder and no avatar archives, so the code below need not stop
    // for it.
    auto files = extractFilesInfoViaFileContentAvatarCheck(
        ndcontact::joined(input ? input->localPath : std::nullopt, input ? input->indexFileName : std::nullopt),
        input && input->avatarCheck);
    if (session->isCanceled()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "校验备份文件被取消");
        ndcontact::failQuietly(*this, session);
        return;
    }
    auto outcome = input && input->fullCheck ? fullcheckValidateFilesInfoWithFoldPathWithSession(files, folder, session)
                                             : simpleValidateFilesInfoWithFoldPathWithSession(files, folder, session);
    // The cancel was handled inside check; a second callback or a success here would act on a
    // session that has already ended.
    if (outcome == Outcome::Canceled) return;
    bool passed = outcome == Outcome::Passed;
    operation->isSuccess = passed;
    operation->resultCode = std::string(passed ? "0" : "-1");
    // The final callback carries no output, only the operation's result, which is why the result
    // is set first. It also has to come before the session is ended below.
    ndcontact::callBack(session, operation, FXWrap(input), FXId{});
    if (passed)
        hostManager()->actionExecuteSuccess(session);
    else
        ndcontact::fail(*this, session, fxActionName<PBFileValidateAction>(), 20121221);
}
