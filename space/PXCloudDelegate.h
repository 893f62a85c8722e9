#pragma once
// What the album's cloud manager reports, on the main thread. Every report is
// optional; codes are 0 (success) and -1 (failure), and kNotKept for a reply
// the phone could not keep (a full disk), whose words differ.
#include <cstdint>
#include <memory>
#include <vector>

class FileNode;

class PXCloudDelegate {
public:
    using Nodes = std::vector<std::shared_ptr<FileNode>>;
    static constexpr int kNotKept = -2;
    virtual ~PXCloudDelegate() = default;

    // The pictures of the root folder (0), or a failure (none, -1 or kNotKept).
    virtual void PXCloudPhotoListCallbackCode(const Nodes* /*photos*/, int /*code*/) {}
    virtual void PXCloudPhotoUploadCompletedCountTotalCount(std::int64_t /*done*/, std::int64_t /*total*/) {}
    virtual void PXCloudPhotoUploadFailed(int /*code*/) {}
    virtual void PXCloudPhotoDownloadCompletedCountTotalCount(std::int64_t /*done*/, std::int64_t /*total*/) {}
    virtual void PXCloudPhotoDownloadFailed(int /*code*/) {}
    // A downloaded photo, the batch's `number`th, was copied into the phone's album or refused
    // there (the user has been told then); about half a second after its download ended.
    virtual void PXCloudPhotoSavedToAlbumNumberSaved(std::int64_t /*number*/, bool /*saved*/) {}
    virtual void PXCloudPhotoDeleteCallback(int /*code*/) {}
    virtual void PXCloudPhotoSearchCallbackCode(const Nodes* /*photos*/, int /*code*/) {}
};
