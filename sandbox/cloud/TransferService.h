#pragma once
// The cloud service's upload-and-download interface inside the cloud stand-in:
// the seven requests of "/solvaneApp/devapp/IUploadAndDownload" with their
// element order checked, the ranged upload POSTs at "/transfer/upload" (their
// Authorization and "x-deviceid" those of the account that opened the task, "Range" against the body, "contentSize", "rangeType"
// and "uploadTaskID" checked, the bytes checked against the
// announced MD5 at the end), the downloads at "/transfer/download/<content>"
// with 206 ranges, and the offline tasks. Contents the service holds are
// announced as "isNeedUpload" "0" and stored at once as a new content of the
// same bytes; a task query answers "pgs" from the bytes received. Ranges (or only
// the piece that would complete a task) and downloads can be scripted to fail.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/StandInServer.h"

namespace sandbox {

class TransferService {
public:
    struct Account {
        std::string account;
        std::string token;
        std::string deviceToken;
    };
    // What the next range or download is answered with, once (queued in order).
    struct Failure {
        // Pass: answered as usual (to fail a later one).
        enum class Kind { Status, NotXml, Silence, Drop, Pass };
        Kind kind = Kind::Status;
        int status = 404;
        std::optional<std::string> resultCode;  // the body's result code child

        static Failure httpStatus(int status, std::optional<std::string> resultCode = std::nullopt);
        static Failure notXml();
        static Failure silence();
        static Failure drop();
        static Failure pass();
    };
    struct Task {
        std::string taskID;
        std::string contentID;
        std::string name;
        std::int64_t size = 0;
        std::string digest;
        std::string parentCatalogID;
        std::string bytes;  // received so far, in order
        std::int64_t received = 0;
        // Who opened it: its ranges must carry this account's credential, and
        // its content joins this account's disk, whoever is signed in meanwhile.
        Account owner;
    };
    struct OfflineTask {
        std::map<std::string, std::string> fields;  // the twelve children by name
    };

    static constexpr const char* kUploadPath = "/transfer/upload";
    static constexpr const char* kDownloadPrefix = "/transfer/download/";

    // Installs the range and download routes on the server.
    void attach(StandInServer& server);
    // Answers a request of the interface that passed the common checks; false: not one of these roots.
    bool answer(const std::string& root, const httplib::Request& request, httplib::Response& response,
                const Account& account);
    // Why a request's "x-deviceid" is not the one of that device token (the
    // token's MD5 in upper-case hex, empty without a token); nothing when it is.
    static std::optional<std::string> deviceHeaderRefusal(const httplib::Request& request,
                                                          const std::string& deviceToken);

    // --- for tests
    // The base of the upload and download addresses handed out (default: the server's own).
    void setAddressBase(std::string base);
    // A content the disk holds; its ID.
    std::string addContent(const std::string& name, std::string bytes);
    std::optional<std::string> content(const std::string& contentID) const;
    // The bytes of every content it holds, by content ID; and taking such
    // bytes back in a new process, whose new IDs then follow the highest one.
    std::map<std::string, std::string> storedContents() const;
    void restoreContents(const std::map<std::string, std::string>& contents);
    // Called after each upload range is answered, outside the service's lock.
    void setOnRangeAnswered(std::function<void()> answered);
    // Stored contents by MD5 (lower-case hex) are announced as held.
    bool holdsDigest(const std::string& digest) const;
    std::vector<Task> tasks() const;
    std::optional<Task> task(const std::string& taskID) const;
    // The service forgets a task (its bytes too).
    void dropTask(const std::string& taskID);
    // The "pgs" the next task query reports for a task, in place of the bytes received.
    void overrideProgress(const std::string& taskID, std::int64_t pgs);
    // The name the service gives the next new content, in place of the requested one.
    void serveContentName(std::string name);
    void failNextRange(Failure failure);
    // The next range that would complete a task is answered with the failure
    // (queued, one each); its bytes are not taken, so the service holds all but that piece.
    void failLastRange(Failure failure);
    void failNextDownload(Failure failure);
    // Failures queued (ranges, last ranges, downloads) and not yet met by a
    // request. A request is recorded before its handler takes a failure, so a
    // test that waits for the request alone may see the failure meet the next.
    std::size_t failuresLeft() const;
    // A task opened without an upload request (for clients other than the
    // cloud-disk one), for the account whose ranges it takes.
    std::string openTask(const std::string& name, std::int64_t size, const std::string& digest, Account owner);
    // Called with each task whose bytes all came (under the service's lock).
    void setOnStored(std::function<void(const Task&)> stored);
    // The bytes of a content that no upload brought (one the disk was seeded
    // with), by content ID; nothing when there is no such content. Asked for
    // downloads (under the service's lock).
    using ContentSource = std::function<std::optional<std::string>(const std::string& contentID)>;
    void setContentSource(ContentSource source);
    // Ranges are counted and not kept (no MD5 check at the end): for long transfers.
    void setDiscardBytes(bool discard);
    std::vector<OfflineTask> offlineTasks() const;
    void addOfflineTask(OfflineTask task);
    void reset();

private:
    void handleRange(const httplib::Request& request, httplib::Response& response);
    void handleDownload(const httplib::Request& request, httplib::Response& response);
    bool applyFailure(std::deque<Failure>& queue, const httplib::Request& request, httplib::Response& response);
    std::string base() const;

    StandInServer* server_ = nullptr;
    mutable std::mutex mutex_;
    std::optional<std::string> addressBase_;
    std::map<std::string, Task> tasks_;
    std::map<std::string, std::string> contents_;   // content ID → bytes
    std::map<std::string, std::string> digests_;    // MD5 → content ID
    std::map<std::string, std::int64_t> progressOverride_;
    std::optional<std::string> servedName_;
    std::deque<Failure> rangeFailures_;
    std::deque<Failure> lastRangeFailures_;
    std::deque<Failure> downloadFailures_;
    std::vector<OfflineTask> offline_;
    bool discard_ = false;
    std::function<void(const Task&)> onStored_;
    std::function<void()> onRangeAnswered_;
    ContentSource source_;
    // Stored bytes, else the source's; under the lock.
    std::optional<std::string> bytesOf(const std::string& contentID) const;
    int next_ = 1;
};

}  // namespace sandbox
