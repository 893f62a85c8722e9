#pragma once
// The album's service object over the cloud-disk client: the picture list of
// the root folder, an upload queue and a download queue that move one photo
// at a time (each download is saved to the photo library and its file then
// removed), deletes and a photo search. Answers come on the client's workers
// and are handled on the main thread; reports go to one weak delegate.
//
// A transfer that the client reports as failed is tried again at most
// kMaxTries times in all; then the photo leaves its queue and is reported as
// failed, and the queue goes on with the next one.
//
// The upload queue belongs to the cloud user signed in when it started: once
// another user has signed in to the cloud, nothing of it is sent again (the
// client would send it under the new user's credential, onto their disk);
// the queue is given up and reported as failed.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "space/PXCloudDelegate.h"

class FileNode;
class FXBlockTarget;
class FXDictionary;
class GetFileInput;

class PXCloudManager : public std::enable_shared_from_this<PXCloudManager> {
public:
    static constexpr int kMaxTries = 3;
    // Where downloads wait for the photo library, below Documents.
    static constexpr const char* kDownloadFolder = "NimbraPhotos";

    static std::shared_ptr<PXCloudManager> defaultManager();
    static std::shared_ptr<PXCloudManager> create();
    ~PXCloudManager();

    void requestPhotoList();
    void uploadPhotoList(const std::vector<std::string>& paths);
    void downloadPhotoList(const std::vector<std::shared_ptr<FileNode>>& nodes);
    void deletePhotoList(const std::vector<std::shared_ptr<FileNode>>& nodes);
    void searchPhotoWithKeyStr(const std::string& text);

    // The local file a node downloads to; nothing for a name that is no file name.
    static std::optional<std::string> downloadPathFor(const FileNode& node);

    bool isPhotoDirExist = true;
    std::vector<std::string> uploadStack;
    std::vector<std::string> uploadTotalArray;
    std::int64_t uploadIndex = -1;
    std::int64_t uploadTotalCount = 0;
    std::int64_t downloadIndex = -1;
    std::vector<std::shared_ptr<FileNode>> downloadStack;
    std::vector<std::shared_ptr<FileNode>> downloadTotalArray;
    std::int64_t downloadTotalCount = 0;
    std::weak_ptr<PXCloudDelegate> delegate;

private:
    PXCloudManager() = default;
    const std::shared_ptr<FXBlockTarget>& target();
    void uploadNextPhoto();
    void uploadFileWithPath(const std::string& path);
    void downloadNextPhoto();
    void downloadPhoto(const std::shared_ptr<FileNode>& node);
    // Copies a downloaded photo, the batch's `number`th, into the phone's album, then removes
    // its file and tells the delegate whether the album took it.
    static void saveToAlbum(const std::weak_ptr<PXCloudManager>& manager, const std::string& path,
                            std::int64_t number);
    void dropUploadHead();
    // The cloud user signed in now ("" before any sign-on).
    static std::string cloudUser();
    // The queue's photos were picked for another cloud user than the one signed in now.
    bool uploadsBelongToAnotherUser() const;
    void abandonUploads();
    void dropDownloadHead();

    void callBackForRequestPhotoList(const std::shared_ptr<FXDictionary>& answer);
    void fileUploadCallbackSelector(const std::shared_ptr<FXDictionary>& answer);
    void fileloadCallbackSelector(const std::shared_ptr<FXDictionary>& answer);
    void fileDeleteCallbackSelector(const std::shared_ptr<FXDictionary>& answer);
    void searchCallbackSelector(const std::shared_ptr<FXDictionary>& answer);

    std::shared_ptr<PXCloudDelegate> listener() const { return delegate.lock(); }

    std::shared_ptr<FXBlockTarget> target_;
    // The request of the download under way: the client reports a finished
    // download more than once, and only the head's own answers move the queue.
    std::shared_ptr<GetFileInput> downloadInput_;
    // Failed tries of the photo at the head of each queue.
    int uploadTries_ = 0;
    // The cloud user the upload queue was started for.
    std::string uploadOwner_;
    int downloadTries_ = 0;
};
