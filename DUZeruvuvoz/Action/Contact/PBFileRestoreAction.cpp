/*
 * Runs the whole restore inside one call of startActionWithSession, in stages that depend on their
 * order. The helpers first turn each volume into a ".vcf" in the backup folder, the import then
 * reads those files, and the deletion works from record IDs noted before the import. A cancel is
 * looked for before each card and each person, and the changes made by then are saved. Progress
 * leaves through the report lambda; the end leaves through a last callback followed by the
 * manager's success or ndcontact::fail.
 */
#include "DUZeruvuvoz/Action/Contact/PBFileRestoreAction.h"


#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Action/ContactActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/ContactBaseInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDZipArchive.h"
#include "DUZeruvuvoz/Utils/VCard.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Files.h"
#include <filesystem>
#include <set>

namespace {
namespace fs = std::filesystem;
// Batch size for both halves of the restore: contacts added between two saves, and former contacts
// removed between two saves.
constexpr std::int64_t kSaveEvery = 10;
constexpr const char* kVolumeStart = "BEGIN:VCARD\r\nVERSION:2.1\r\n";

using ndtext::endsWith;

// Splits at the full header, so the pieces come back without "BEGIN:VCARD" and "VERSION:2.1". Text
// that starts with the header yields an empty first piece, which the import skips.
std::vector<std::string> cards(const std::string& text) {
    return NDUtils::componentsSeparatedByString(text, kVolumeStart);
}
}  // namespace

// The key is derived from the stamp in the volume's own name, so a volume has to keep its name to
// be deciphered. Each step runs only if the one before it succeeded.
bool PBFileRestoreAction::handleBakContactsFileWithFileNameWithFoldStrAndOutFileName(const std::string& name,
                                                                                    const std::string& folder,
                                                                                    std::string* outPath) {
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "解密文件开始，文件名:%@", name);
    auto base = fs::path(folder);
    auto temp = (base / "vcard.temp").string();
    auto cipher = platform::Files::read(base / name);
    // Only whole blocks decipher: an empty or cut volume is unreadable.
    auto plain = cipher ? FXAesUtil::decryptWithKey(*cipher, ndcontact::volumeKey(ndcontact::stampOfVolume(name)))
                        : std::nullopt;
    bool ok = plain && platform::Files::writeAtomically(temp, *plain);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "解密文件结束，解压文件开始，文件名:%@", temp);
    ok = ok && NDZipArchive::extract(temp, folder);
    std::error_code ec;
    // The deciphered archive is removed whether or not it could be extracted; the error code
    // overload keeps a failed removal from throwing.
    fs::remove(temp, ec);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "解压文件结束，文件名:%@", temp);
    auto vcf = (base / ndcontact::withEnding(name, ".bak", ".vcf")).string();
    // The path is appended, not assigned, and also when the volume failed. Callers pass an empty
    // string and go by the return value.
    if (outPath) *outPath += vcf;
    // A successful extraction is not enough: the archive must have left a ".vcf" named like the
    // volume, since the import opens exactly that path.
    return ok && fs::is_regular_file(vcf, ec);
}

bool PBFileRestoreAction::decompressAvatarsFromFileAndFoldPath(const std::string& name, const std::string& folder) {
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "解压头像开始，文件名:%@", name);
    bool ok = NDZipArchive::extract((fs::path(folder) / name).string(), folder);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "解压头像结束，文件名:%@", name);
    return ok;
}

// Empties the whole book in one save, without the record ID check that startActionWithSession uses
// to spare contacts it has just added.
void PBFileRestoreAction::deleteLocalAddressBookWithAddressBook(const std::shared_ptr<platform::ABAddressBook>& book) {
    if (!book) return;
    auto people = book->copyArrayOfAllPeople();
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "删除通讯录所有联系人开始，总共%d个", static_cast<int>(people.size()));
    for (const auto& person : people) book->removeRecord(person);
    book->save();
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "删除通讯录所有联系人结束");
}

void PBFileRestoreAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto input = session->record(ndkey::pbFileRestoreInput);
    auto folder = input ? input->localPath.value_or("") : std::string();
    auto operation = ndcontact::record(65, session);
    auto indexPath = ndcontact::joined(input ? input->localPath : std::nullopt, input ? input->indexFileName : std::nullopt);
    auto index = ndcontact::readIndex(indexPath);
    auto total = ndcontact::sizeOfEntry(index, "totalcount");

    // Progress goes through the time check in NDUtils, with forced passed on as its finish flag.
    // The callers set it for the last piece of a volume and for the last former contact.
    auto report = [&](std::shared_ptr<PBFileRestoreOutput> output, bool forced) {
        auto d = FXDictionary::dictionary();
        d->setObjectForKey(FXWrap(ndcontact::record(65, session)), ND_COMPONET_KEY_OPERATION_INFO);
        d->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
        d->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
        NDUtils::compareTimeToReportProgressWithDicWithFinish(session, d, forced);
    };
    // Sets the operation's result before the callback, so the receiver sees the failure, and only
    // then ends the session. It is used up to the end of the import, before any former contact is
    // removed.
    auto failed = [&](const char* why) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "the restore keeps the former contacts: %@", why);
        operation->isSuccess = false;
        operation->resultCode = std::string("-1");
        auto output = std::make_shared<PBFileRestoreOutput>();
        output->resultCode = std::string("-1");
        output->curFileName = std::string();
        ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output));
        ndcontact::fail(*this, session, fxActionName<PBFileRestoreAction>(), -1);
    };

    // Every contacts volume the index names must be readable before the address book changes.
    std::size_t named = 0;
    // Counted from the index itself, to be compared below with the list that
    // extractFilesInfoFromIndexFile gives. If the index names three volumes and the list holds
    // two, the restore stops.
    for (const auto& [name, size] : index) named += endsWith(name, ".bak");
    std::vector<std::string> volumes;
    bool readable = named > 0;
    for (const auto& name : NDUtils::extractFilesInfoFromIndexFile(indexPath)) {
        if (endsWith(name, ".bak")) {
            std::string vcf;
            // The call stands before "&& readable" so that a volume is still unpacked after an
            // earlier one failed; one failure keeps readable false.
            readable = handleBakContactsFileWithFileNameWithFoldStrAndOutFileName(name, folder, &vcf) && readable;
            volumes.push_back(vcf);
        } else if (endsWith(name, ".zip") && input && input->needAvatar) {
            // The result is not looked at: an avatar archive that cannot be unzipped does not stop
            // the contacts from being restored.
            decompressAvatarsFromFileAndFoldPath(name, folder);
        }
    }
    if (!readable || volumes.size() != named) return failed("a contacts volume is missing or cannot be read");

    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "保存联系人到通讯录开始");
    auto book = platform::ABAddressBook::createWithOptions();
    if (!book) return failed("the address book cannot be opened");
    // Must be taken before the first contact is added. Afterwards these IDs are the only thing
    // that tells former contacts from restored ones.
    std::set<platform::ABRecordID> former;
    for (const auto& person : book->copyArrayOfAllPeople()) former.insert(person->getRecordID());
    const auto formerCount = static_cast<std::int64_t>(former.size());
    std::int64_t restored = 0, unsaved = 0;
    for (const auto& vcf : volumes) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "从vcard中解析联系人开始");
        auto text = platform::Files::readText(vcf);
        if (!text) return failed("a contacts volume cannot be read");
        auto pieces = cards(*text);
        // The pieces are copies, so the full text can be released before the import starts.
        text.reset();
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "从vcard中解析联系人结束");
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            bool lastPiece = i + 1 == pieces.size();
            if (session->isCanceled()) {
                // Saves the contacts added since the last batch. The former contacts have not been
                // touched yet, so the book then holds both.
                book->save();
                FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "恢复操作已被取消，正在生成联系人信息:%d",
                        static_cast<int>(restored));
                ndcontact::failQuietly(*this, session);
                return;
            }
            if (!pieces[i].empty()) {
                auto contact = VCard::generateContactInfoWithStandVcard(pieces[i]);
                NDUtils::saveContactsToPhoneAddressBookWithContactWithHeadImageFold(book, contact, folder);
                ++restored;
                ++unsaved;
            }
            pieces[i].clear();
            // Saves at ten unsaved contacts or at the end of the volume. A volume of 23 contacts
            // is saved after 10, 20 and 23, so nothing unsaved is carried into the next volume.
            if (unsaved < kSaveEvery && !lastPiece) continue;
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory,
                    "把从vcard中解析联系人导入通讯录缓存中结束，批量导入联系人开始，总共%d个人", static_cast<int>(unsaved));
            book->save();
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量导入联系人结束");
            unsaved = 0;
            auto output = std::make_shared<PBFileRestoreOutput>();
            output->resultCode = std::string("0");
            output->finishCount = restored;
            output->totalCount = total;
            output->totalDelCount = formerCount;
            // The receiver is told the volume's name from the index, not the extracted file:
            // "a.vcf" is reported as "a.bak".
            output->curFileName = fs::path(ndcontact::withEnding(vcf, ".vcf", ".bak")).filename().string();
            report(output, lastPiece);
        }
    }

    // Read again after the import, so the list holds former and restored people together; the ID
    // test in the loop picks out the former ones.
    auto everyone = book->copyArrayOfAllPeople();
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "恢复通讯录完成，开始删除原有联系人记录");
    auto removal = std::make_shared<PBFileRestoreOutput>();
    removal->resultCode = std::string("0");
    removal->finishCount = removal->totalCount = total;
    removal->curFileName = std::string();
    std::int64_t removed = 0;
    for (const auto& person : everyone) {
        if (session->isCanceled()) {
            book->save();
            ndcontact::failQuietly(*this, session);
            return;
        }
        bool wasFormer = former.count(person->getRecordID()) != 0;
        if (wasFormer) {
            // Counted before the attempt, so a removal that fails is only logged and still brings
            // the loop closer to formerCount.
            ++removed;
            platform::Error error;
            if (!book->removeRecord(person, &error))
                FXTRACE(FXTraceLevelError, kNDTraceCategory, "删除联系人失败,%@", person->copyCompositeName());
        }
        bool done = removed == formerCount;
        // With 25 former contacts this saves after 10, 20 and 25. With none, done is already true
        // at the first restored person, who is kept, and the loop ends after one save and report.
        if ((wasFormer && removed % kSaveEvery == 0) || done) {
            book->save();
            // A new output for each report, so that one already handed out does not change with
            // the next count.
            auto output = std::make_shared<PBFileRestoreOutput>();
            output->resultCode = removal->resultCode;
            output->finishCount = removal->finishCount;
            output->totalCount = removal->totalCount;
            output->curFileName = removal->curFileName;
            output->finishDelCount = removed;
            output->totalDelCount = formerCount;
            report(output, done);
        }
        if (done) break;
    }
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "删除原有的联系人个数:%d", static_cast<int>(removed));
    std::error_code ec;
    // The backup folder goes only after the deletion loop has run to its end; the failure and
    // cancel paths return before this line.
    fs::remove_all(folder, ec);
    operation->isSuccess = true;
    operation->resultCode = std::string("0");
    auto final = std::make_shared<PBFileRestoreOutput>();
    final->resultCode = std::string("0");
    final->curFileName = std::string();
    ndcontact::callBack(session, operation, FXWrap(input), FXWrap(final));
    hostManager()->actionExecuteSuccess(session);
}
