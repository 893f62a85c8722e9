/*
 * Lists, uploads, downloads, deletes and searches the album's photos in the cloud through
 * NDManager, and reports the outcome to a listener. Requests share one callback target, which
 * routes each kind of answer to its own member function. Uploads and downloads are two separate
 * queues that work one photo at a time: the front entry is the one being sent or fetched, and its
 * final answer starts the next. An index of -1 means that a queue is idle; otherwise it counts the
 * photos finished in the current run. A photo that keeps failing is dropped after kMaxTries, so
 * that the ones behind it can go on.
 */
#include "space/PXCloudManager.h"

#include <algorithm>
#include <filesystem>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/DeleteParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/SearchParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "space/PhoneAlbum.h"
#include "space/SpaceCloudTarget.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
constexpr int kPictureType = 1;
// The client's refusal of a new upload while one of the same file to the same place is recorded.
constexpr long kUploadRecorded = 12;

}  // namespace

std::shared_ptr<PXCloudManager> PXCloudManager::defaultManager() {
    // Built on the first call and kept until the program ends. A manager from create() has queues
    // and a target of its own.
    static std::shared_ptr<PXCloudManager> shared = create();
    return shared;
}

// The object has to belong to a shared_ptr from the start, because target() and the delayed album
// save use weak_from_this, which gives an empty pointer otherwise.
std::shared_ptr<PXCloudManager> PXCloudManager::create() { return std::shared_ptr<PXCloudManager>(new PXCloudManager()); }

PXCloudManager::~PXCloudManager() {
    // Without a target nothing was ever asked, so there is nothing to cancel.
    if (target_) NDManager::shareInstance()->cancelAllOperationRelatedToCallbackTargetWithContext(target_.get(), FXId());
}

// Made on first use and not in the constructor, where weak_from_this does not work yet. The
// members are bound weakly because the manager owns the target, and a strong binding would keep
// the manager alive for good.
const std::shared_ptr<FXBlockTarget>& PXCloudManager::target() {
    if (!target_) {
        std::weak_ptr<PXCloudManager> weak = weak_from_this();
        target_ = SpaceCloudTarget::make({
            {SpaceCloudAnswer::ListDir, SpaceCloudTarget::member(weak, &PXCloudManager::callBackForRequestPhotoList)},
            {SpaceCloudAnswer::Upload, SpaceCloudTarget::member(weak, &PXCloudManager::fileUploadCallbackSelector)},
            {SpaceCloudAnswer::Download, SpaceCloudTarget::member(weak, &PXCloudManager::fileloadCallbackSelector)},
            {SpaceCloudAnswer::Delete, SpaceCloudTarget::member(weak, &PXCloudManager::fileDeleteCallbackSelector)},
            {SpaceCloudAnswer::Search, SpaceCloudTarget::member(weak, &PXCloudManager::searchCallbackSelector)},
        });
    }
    return target_;
}

// ---- the picture list

void PXCloudManager::requestPhotoList() {
    auto input = std::make_shared<ListDirInput>();
    input->path = std::string("/");
    input->isForceSync = 1;
    input->orderType = 5;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::ListDir);
    Error error;
    // A request refused at the start is reported here at once. An accepted one is reported from
    // callBackForRequestPhotoList.
    if (!NDManager::shareInstance()->listDirError(input, &error) || !error.domain.empty()) {
        if (auto d = listener()) d->PXCloudPhotoListCallbackCode(nullptr, -1);
    }
}

void PXCloudManager::callBackForRequestPhotoList(const std::shared_ptr<FXDictionary>& answer) {
    auto d = listener();
    if (!d) return;
    auto output = SpaceCloudTarget::responseOf<ListDirOutput>(answer);
    auto op = SpaceCloudTarget::operationOf(answer);
    // Has to come before the general failure test, which would turn it into a plain -1 and lose
    // the different wording for a full phone.
    if (op && op->resultCode == NDManagerOperation::kNotKept) return d->PXCloudPhotoListCallbackCode(nullptr, PXCloudDelegate::kNotKept);
    if (!SpaceCloudTarget::succeeded(op) || !output) return d->PXCloudPhotoListCallbackCode(nullptr, -1);
    PXCloudDelegate::Nodes photos;
    // Folders and files of other types are left out. A root folder without pictures therefore
    // gives an empty list with code 0, while a failure gives a null list.
    for (const auto& node : output->fileNodesArray)
        if (node && node->isFile && node->type == kPictureType) photos.push_back(node);
    // The list is a local variable, so the pointer is good only during this call; a listener that
    // needs the photos later must copy them.
    d->PXCloudPhotoListCallbackCode(&photos, 0);
}

// ---- the upload queue

std::string PXCloudManager::cloudUser() { return NDUtils::getConfigInfo()->strUserID.value_or(""); }

bool PXCloudManager::uploadsBelongToAnotherUser() const {
    // An empty queue belongs to nobody. The owner is compared whenever the queue is about to move,
    // so a change of user is noticed at the next step.
    return !uploadStack.empty() && uploadOwner_ != cloudUser();
}

// Empties the queue and sets it idle, which makes fileUploadCallbackSelector ignore answers that
// still arrive. The photo files are not touched, and the listener gets one failure for the whole
// batch, however many photos it held.
void PXCloudManager::abandonUploads() {
    Log::system().warn("the cloud user changed: {} photos of the upload queue are not sent", uploadStack.size());
    uploadStack.clear();
    uploadTries_ = 0;
    uploadIndex = -1;
    uploadTotalCount = 0;
    uploadTotalArray.clear();
    if (auto d = listener()) d->PXCloudPhotoUploadFailed(-1);
}

void PXCloudManager::uploadPhotoList(const std::vector<std::string>& paths) {
    // Photos picked by the user signed in now do not join another user's queue.
    if (uploadsBelongToAnotherUser()) abandonUploads();
    // The owner is set only when a queue begins; photos added to a waiting queue join the owner it
    // already has.
    if (uploadStack.empty()) uploadOwner_ = cloudUser();
    uploadTotalArray.insert(uploadTotalArray.end(), paths.begin(), paths.end());
    // A photo picked again while it still waits (a retry after a failed start)
    // is sent once: a second entry would find its file gone and block the queue.
    for (const auto& path : paths)
        if (std::find(uploadStack.begin(), uploadStack.end(), path) == uploadStack.end()) uploadStack.push_back(path);
    uploadTotalCount = static_cast<std::int64_t>(uploadTotalArray.size());
    // While a batch is running the new photos are only queued, and the batch comes to them in
    // turn. Without isPhotoDirExist they wait in the queue too.
    if (isPhotoDirExist && uploadIndex == -1) uploadNextPhoto();
}

void PXCloudManager::uploadNextPhoto() {
    if (uploadIndex == -1) uploadIndex = 0;
    if (uploadsBelongToAnotherUser()) return abandonUploads();
    // The report comes before the reset below, so that the last one still carries the full count.
    // Two photos give 0 of 2, 1 of 2 and 2 of 2, and then the index returns to -1.
    if (auto d = listener()) d->PXCloudPhotoUploadCompletedCountTotalCount(uploadIndex, uploadTotalCount);
    if (!uploadStack.empty()) return uploadFileWithPath(uploadStack.front());
    uploadIndex = -1;
    uploadTotalCount = 0;
    uploadTotalArray.clear();
}

void PXCloudManager::uploadFileWithPath(const std::string& path) {
    auto slash = path.find_last_of('/');
    // The photo goes into the root folder under its bare file name: "/a/b/IMG_1.png" is sent as
    // "/IMG_1.png".
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto input = std::make_shared<PutFileInput>();
    input->remotePathOrID = "/" + name;
    input->localPath = path;
    input->operType = 0;
    input->sharePath = name;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Upload);
    Error error;
    auto nd = NDManager::shareInstance();
    if (nd->putFileError(input, &error) && error.domain.empty()) return;
    // An earlier try of this photo left its upload task (its last piece was
    // refused, or it broke off): go on with that task, as the client's own
    // transfer queue does, instead of being refused for good.
    if (error.code == kUploadRecorded) {
        input->operType = 2;
        // The error of the first try has to be cleared, since a domain left over from it would
        // make an accepted second call look refused.
        error = {};
        if (nd->putFileError(input, &error) && error.domain.empty()) return;
    }
    Log::system().warn("an upload could not be started: {}", error.code);
    // The batch is marked idle but uploadStack keeps its photos, so the next uploadPhotoList
    // starts again from the same front entry.
    uploadIndex = -1;
    uploadTotalCount = 0;
    uploadTotalArray.clear();
    if (auto d = listener()) d->PXCloudPhotoUploadFailed(-1);
}

// Decides from one answer whether the front photo is finished, still on its way or failed. Parts
// missing from the answer read as zero or empty, which cannot pass for a finished upload.
void PXCloudManager::fileUploadCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    auto op = SpaceCloudTarget::operationOf(answer);
    // An answer after the batch was given up, or a step the client retries, moves nothing.
    if (uploadIndex == -1 || SpaceCloudTarget::retrying(op)) return;
    auto output = SpaceCloudTarget::responseOf<PutFileOutput>(answer);
    auto request = SpaceCloudTarget::requestOf<PutFileInput>(answer);
    const std::string local = request ? request->localPath.value_or("") : "";
    const std::int64_t current = output ? output->llCurrentSize : 0, total = output ? output->llTotalSize : 0;
    const bool nodeSucceeded = output && output->transNode && output->transNode->isSuccess;
    auto& log = Log::system();
    log.debug("stateOperation.isSuccess ->{}", SpaceCloudTarget::succeeded(op) ? 1 : 0);
    log.debug("TransNode isSuccess ->{}", nodeSucceeded ? 1 : 0);
    log.debug("output.llCurrentSize ->{}", current);
    log.debug("output.llTotalSize ->{}", total);

    // Both are worked out before the queue changes. A finished photo may stand anywhere in the
    // queue, but a failure counts only against the front one.
    const bool atHead = !uploadStack.empty() && uploadStack.front() == local;
    const bool queued = std::find(uploadStack.begin(), uploadStack.end(), local) != uploadStack.end();
    if (uploadsBelongToAnotherUser()) {
        // Since the change, its ranges went (or would go) under the new user's
        // credential: nothing of it counts as uploaded, and its files stay.
        if (op) NDManager::shareInstance()->cancelTransferError(op->sequence, nullptr);
        return abandonUploads();
    }
    // Only the end that the transfer node confirms counts: a progress report
    // reaches the full size as soon as the last piece is sent, before the
    // service has taken (or refused) it.
    if (SpaceCloudTarget::succeeded(op) && current != 0 && current >= total && queued && nodeSucceeded) {
        std::error_code ignored;
        // The local file is removed only after the confirmed end, because a retry would need it.
        // The error_code forms keep a file system error from throwing here.
        if (fs::exists(local, ignored)) fs::remove(local, ignored);
        ++uploadIndex;
        uploadStack.erase(std::find(uploadStack.begin(), uploadStack.end(), local));
        uploadTries_ = 0;
        return uploadNextPhoto();
    } else if (SpaceCloudTarget::succeeded(op)) {
        // An answer with 500 of 500 bytes but no confirmation from the node also ends here, and
        // the queue waits for the next one.
        return;  // progress
    } else if (op) {
        // The failed transfer is cancelled before the same photo can be started again below.
        NDManager::shareInstance()->cancelTransferError(op->sequence, nullptr);
    }
    if (!atHead) return;
    // Failures are counted for the front photo alone; a success or a drop sets the count back to
    // zero.
    if (++uploadTries_ >= kMaxTries) {
        dropUploadHead();
        // A batch that ends with the photo dropped keeps the failure's word, not "上传中".
        if (uploadStack.empty()) {
            uploadIndex = -1;
            uploadTotalCount = 0;
            uploadTotalArray.clear();
            return;
        }
    }
    // Starts whatever is in front now: the same photo for another try, or the one behind it after
    // a drop.
    uploadNextPhoto();
}

// The queue must not be empty here; the caller makes sure of it with atHead. The index is not
// raised, so with one of three photos dropped on the way the last report is 2 of 3. The local file
// stays.
void PXCloudManager::dropUploadHead() {
    uploadTries_ = 0;
    uploadStack.erase(uploadStack.begin());
    if (auto d = listener()) d->PXCloudPhotoUploadFailed(-1);
}

// ---- the download queue

std::optional<std::string> PXCloudManager::downloadPathFor(const FileNode& node) {
    // Only the last part of the cloud name is used, so that the file lands directly in the
    // download folder: "a/b.jpg" becomes "b.jpg". A name that leaves nothing, such as "a/", or
    // that means a folder ("." or "..") gives no path.
    std::string name = node.name.value_or("");
    auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    auto path = Files::safeJoin(Files::documentsDir() / kDownloadFolder, name);
    if (!path) return std::nullopt;
    return path->string();
}

void PXCloudManager::downloadPhotoList(const std::vector<std::shared_ptr<FileNode>>& nodes) {
    downloadTotalArray.insert(downloadTotalArray.end(), nodes.begin(), nodes.end());
    downloadStack.insert(downloadStack.end(), nodes.begin(), nodes.end());
    // The total covers the whole run, including photos already fetched: with two of three done,
    // adding two more makes the next report 2 of 5 or 3 of 5, depending on when it comes.
    downloadTotalCount = static_cast<std::int64_t>(downloadTotalArray.size());
    if (downloadIndex == -1) downloadNextPhoto();
}

void PXCloudManager::downloadNextPhoto() {
    // For two photos with the last one dropped, the index ends at 1 and the total at 2, so no
    // progress follows the failure and the queue just goes idle.
    if (downloadIndex == -1) downloadIndex = 0;
    // A queue that ends with a photo dropped keeps the failure's word, not "下载中".
    if (!downloadStack.empty() || downloadIndex == downloadTotalCount)
        if (auto d = listener()) d->PXCloudPhotoDownloadCompletedCountTotalCount(downloadIndex, downloadTotalCount);
    if (!downloadStack.empty()) return downloadPhoto(downloadStack.front());
    downloadIndex = -1;
    downloadTotalCount = 0;
    downloadTotalArray.clear();
}

void PXCloudManager::downloadPhoto(const std::shared_ptr<FileNode>& node) {
    auto input = std::make_shared<GetFileInput>();
    input->remotePathOrID = node ? node->fileNodeID : std::nullopt;
    input->localPath = node ? downloadPathFor(*node) : std::nullopt;
    input->operType = 1;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Download);
    if (input->isInputValid()) {
        // Set before the call, so that it is in place whenever the answer comes;
        // fileloadCallbackSelector accepts an answer only for this very request object.
        downloadInput_ = input;
        if (NDManager::shareInstance()->getFileError(input, nullptr)) return;
        downloadInput_.reset();  // refused (no room for its folder): no answer will come
    }
    // A photo that cannot be asked for leaves the queue, so the ones behind it still come.
    dropDownloadHead();
    // Calls back into this function if the next photo cannot be asked for either. Each round
    // removes one entry, so it ends with the queue empty at the latest.
    downloadNextPhoto();
}

void PXCloudManager::fileloadCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    auto op = SpaceCloudTarget::operationOf(answer);
    auto request = SpaceCloudTarget::requestOf<GetFileInput>(answer);
    // Comparing the request object, not the path, keeps out late answers from an earlier try of
    // the same photo.
    if (downloadIndex == -1 || SpaceCloudTarget::retrying(op) || !request || request != downloadInput_) return;
    auto output = SpaceCloudTarget::responseOf<GetFileOutput>(answer);
    const std::int64_t current = output ? output->llCurrentSize : 0, total = output ? output->llTotalSize : 0;
    const bool nodeSucceeded = output && output->transNode && output->transNode->isSuccess;
    if (SpaceCloudTarget::succeeded(op)) {
        // 300 of 1000 bytes is progress; 1000 of 1000 goes on to finish the photo.
        if (current == 0 || current < total) return;  // progress
        if (downloadStack.empty()) return;
        std::string path = nodeSucceeded && output->transNode->localPath ? *output->transNode->localPath
                                                                         : request->localPath.value_or("");
        // With the request forgotten, a repeated final answer no longer matches and cannot take a
        // second photo off the queue.
        downloadInput_.reset();
        downloadStack.erase(downloadStack.begin());
        ++downloadIndex;
        downloadTries_ = 0;
        std::weak_ptr<PXCloudManager> weak = weak_from_this();
        // The number is copied now because downloadIndex moves on during the wait. The manager is
        // held weakly, so a pending save does not keep it alive.
        Dispatch::main().after(std::chrono::milliseconds(500),
                               [weak, path, number = downloadIndex] { saveToAlbum(weak, path, number); });
        // The next download starts at once and does not wait for the album.
        return downloadNextPhoto();
    } else if (op) {
        NDManager::shareInstance()->cancelTransferError(op->sequence, nullptr);
    }
    // Late answers of the failed try are ignored from here on; another try gets a new request from
    // downloadPhoto.
    downloadInput_.reset();
    if (downloadStack.empty()) return;
    if (++downloadTries_ >= kMaxTries) dropDownloadHead();
    downloadNextPhoto();
}

// Serves both a photo that could not be asked for and one that used up its tries. The index stays
// as it is, because it counts only finished downloads.
void PXCloudManager::dropDownloadHead() {
    downloadTries_ = 0;
    if (!downloadStack.empty()) downloadStack.erase(downloadStack.begin());
    if (auto d = listener()) d->PXCloudPhotoDownloadFailed(-1);
}

void PXCloudManager::saveToAlbum(const std::weak_ptr<PXCloudManager>& manager, const std::string& path,
                                 std::int64_t number) {
    PhoneAlbum::saveDownloadedPhoto(path, number, [manager, path, number](bool saved) {
        // Taken or not, the download has had its one chance: no copy stays in the folder.
        std::error_code ignored;
        if (!path.empty()) fs::remove(path, ignored);
        // The save and the removal of the file go on even if the manager is gone by now; only the
        // report needs it.
        if (auto self = manager.lock())
            if (auto d = self->listener()) d->PXCloudPhotoSavedToAlbumNumberSaved(number, saved);
    });
}

// ---- delete and search

void PXCloudManager::deletePhotoList(const std::vector<std::shared_ptr<FileNode>>& nodes) {
    // All photos go into one request, named by their path in the root folder, as "/IMG_1.png".
    // Null entries are skipped.
    auto input = std::make_shared<DeleteInput>();
    for (const auto& node : nodes)
        if (node) input->path.push_back("/" + node->name.value_or(""));
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Delete);
    Error error;
    if (!NDManager::shareInstance()->deleteDirError(input, &error) || !error.domain.empty()) {
        if (auto d = listener()) d->PXCloudPhotoDeleteCallback(-1);
    }
}

void PXCloudManager::fileDeleteCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    auto d = listener();
    if (!d) return;
    auto op = SpaceCloudTarget::operationOf(answer);
    if (!SpaceCloudTarget::succeeded(op)) return d->PXCloudPhotoDeleteCallback(-1);
    auto output = SpaceCloudTarget::responseOf<DeleteOutput>(answer);
    // Answers before the end are passed over in silence: 3 of 5 reports nothing, 5 of 5 reports
    // code 0.
    if (output && output->processedCount == output->totalCount) d->PXCloudPhotoDeleteCallback(0);
}

void PXCloudManager::searchPhotoWithKeyStr(const std::string& text) {
    auto input = std::make_shared<SearchInput>();
    input->path = std::string("/");
    input->searchType = 1;
    input->query = text;
    input->orderType = 5;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Search);
    Error error;
    // As with the list, a search refused at the start is answered here with a null list and -1.
    if (!NDManager::shareInstance()->searchError(input, &error) || !error.domain.empty()) {
        if (auto d = listener()) d->PXCloudPhotoSearchCallbackCode(nullptr, -1);
    }
}

void PXCloudManager::searchCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    auto d = listener();
    if (!d) return;
    auto output = SpaceCloudTarget::responseOf<SearchOutput>(answer);
    if (!SpaceCloudTarget::succeeded(SpaceCloudTarget::operationOf(answer)) || !output) return d->PXCloudPhotoSearchCallbackCode(nullptr, -1);
    // The nodes go on as they came, without the picture filter of the folder list. They belong to
    // the answer, so a listener should copy what it keeps. A search without hits gives an empty
    // list with code 0.
    d->PXCloudPhotoSearchCallbackCode(&output->fileNodeArray, 0);
}
