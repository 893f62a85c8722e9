#pragma once
// The cloud service's XML interface on loopback (HTTPS or plain HTTP). Every
// path of the interface takes a POST whose body is well-formed XML with a root
// that belongs to that path, the common headers, "Content-Type"
// "text/xml;charset=UTF-8", the fixture user's "Authorization" and, for the
// requests that carry it, "x-deviceid". A good request is answered from
// the user's disk model (catalogs, contents, search, events), from
// sandbox/fixtures/cloud/<root>.xml, or with a bare success in the reply style
// of its address; a test may script a result code, a non-XML text, an HTTP
// status, silence or a dropped connection for any root. Refused requests get
// HTTP 400 with the reason. The account services and the marketing service
// are answered from each account's state (CloudAccountModel), the message
// requests from each account's message store (CloudMessageModel). The two feedback
// forms are taken at /feedback/fileUpload and /feedback/submit with their
// fields in order and, as their token, the live token of the account their
// credential names; a slot is a task of the upload route for that account.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/KeptFile.h"
#include "sandbox/StandInServer.h"
#include "sandbox/cloud/CloudAccountModel.h"
#include "sandbox/cloud/CloudDiskModel.h"
#include "sandbox/cloud/CloudMessageModel.h"
#include "sandbox/cloud/TransferService.h"

namespace sandbox {

class CloudStandIn : public StandInServer {
public:
    ~CloudStandIn() override { stop(); }
    struct User {
        std::string account = "13800000000";
        std::string token = "sandbox-cloud-token";
        // The store's device token; "x-deviceid" is its MD5 in upper-case hex.
        std::string deviceToken;
    };
    // What the next request of a root is answered with, once.
    struct Scripted {
        enum class Kind { ResultCode, NotXml, Status, Silence, Drop };
        Kind kind = Kind::ResultCode;
        std::string resultCode = "0";
        std::string desc;
        int status = 500;
        std::string text;
        // Requests of that root answered as usual before this one (the
        // failure of a later page, without racing the earlier ones).
        int answeredFirst = 0;

        static Scripted code(std::string resultCode, std::string desc = "");
        static Scripted notXml(std::string text = "this is not xml");
        static Scripted httpStatus(int status);
        static Scripted silence();
        static Scripted drop();
    };

    static constexpr const char* kFeedbackUploadPath = "/feedback/fileUpload";
    static constexpr const char* kFeedbackPath = "/feedback/submit";
    static constexpr const char* kThumbnailPrefix = "/thumbnail/";

    CloudStandIn();
    explicit CloudStandIn(Options options);

    // Routes other stand-ins add to every cloud-interface stand-in made after.
    using Mount = std::function<void(CloudStandIn&)>;
    static void addMount(Mount mount);

    // The default sandbox's disks: from now on each account that
    // fixtures/cloud/accounts.json names has, from its first use, its own
    // album (the pictures of its folder there in the root folder, downloading
    // as their own bytes), its own disk size, and a family album that its
    // set-top box shares; the others have the plain sample disk. The
    // signed-in account's disk gets its album now. The replies' thumbnail
    // addresses lead to this stand-in, which serves stored pictures' bytes
    // below kThumbnailPrefix.
    void seedSampleAlbum();

    // Keeps what the disks hold (catalogs, contents and their bytes) in
    // <folder>/<name>.json and reads it back now, before any disk is made: a
    // new process of the service over the same folder serves what the last
    // one held, as a real service keeps its users' files over a restart. An
    // account is named there only by its HMAC under a key of the folder's own
    // (<name>.key). Without that key (a full disk) nothing is kept.
    void keepIn(const std::filesystem::path& folder, const std::string& name);

    void setUser(User user);
    User user() const;
    // Where the account signed on at the login server comes from: until a
    // user is set, each request is answered for that account (with the same
    // token and device), as the service serves whoever signed on.
    using SignedOn = std::function<std::optional<std::string>()>;
    void followSignOn(SignedOn source);
    // Takes the account signed on now.
    void takeSignedOnAccount();
    // Who owns a token the login server issued (nothing for one it did not
    // issue, or one ended or expired). Until a user is set, each request is
    // then answered for the account its credential names with that
    // account's own token, and a credential with a foreign or expired token
    // is asked to authenticate again (HTTP 401), as an expired session is.
    using TokenOwner = std::function<std::optional<std::string>(const std::string& token)>;
    void checkTokensWith(TokenOwner owner);
    // The user a request is answered for: its credential's account and token
    // when they belong together, an empty account when they do not; the set
    // or signed-on user when tokens are not checked.
    User userOf(const httplib::Request& request);
    void script(const std::string& root, Scripted reply);
    // Holds the answer to the next request of a root, as the disk stood when
    // it came, until released or the handle is dropped (see HeldReply).
    std::shared_ptr<HeldReply> hold(const std::string& root);
    // The signed-in user's disk, which answers the catalog, content, search
    // and event requests; without it those are answered as the others are.
    CloudDiskModel& disk() { return disk(user().account); }
    // Each account has a disk of its own under its cloud ID, made at its first use.
    CloudDiskModel& disk(const std::string& account);
    void useDiskModel(bool use);
    // The accounts' public links and shares.
    CloudLinkModel& links() { return service_->links; }
    // The upload-and-download interface, its ranges and downloads.
    TransferService& transfer() { return transfer_; }
    // The account services' state of every account.
    CloudAccountModel& accounts() { return accounts_; }
    // The accounts' message stores.
    CloudMessageModel& messages() { return messages_; }
    // The address the next feedback slots name, in place of the upload route's.
    void setFeedbackSlotUrl(std::optional<std::string> url);

    // The root that a path takes, and whether it carries "x-deviceid".
    static bool rootBelongsToPath(const std::string& root, const std::string& path);
    static bool rootNeedsDeviceHeader(const std::string& root);
    // The root element's name of a well-formed document; nothing otherwise.
    static std::optional<std::string> rootOf(const std::string& body);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void answerInterface(const httplib::Request& request, httplib::Response& response);
    void answerThumbnail(const httplib::Request& request, httplib::Response& response);
    void handleFeedback(const httplib::Request& request, httplib::Response& response, bool upload);
    std::optional<std::string> refusal(const httplib::Request& request, const std::string& root, const User& u) const;
    // An account's disk if it is made already (nothing is made or seeded).
    CloudDiskModel* madeDisk(const std::string& account);
    std::vector<CloudDiskModel*> madeDisks();
    // An account's album, size and family album from the fixtures; a disk
    // restored from the kept file has its album and size already.
    void seedAccount(const std::string& account, CloudDiskModel& disk, bool restored = false);
    // Writes the kept file when what the disks hold has changed.
    void keep();

    mutable std::mutex mutex_;
    User user_;
    bool userSet_ = false;
    SignedOn signedOn_;
    TokenOwner tokenOwner_;
    std::map<std::string, Scripted> scripted_;
    std::shared_ptr<CloudDiskModel::Service> service_ = std::make_shared<CloudDiskModel::Service>();
    // The disks by account: the map is held briefly, with nothing under it;
    // a disk is made and seeded under making_ before it joins the map.
    std::mutex disksMutex_;
    std::mutex making_;
    std::map<std::string, std::unique_ptr<CloudDiskModel>> disks_;
    bool seedsAccounts_ = false;
    bool useDiskModel_ = true;
    TransferService transfer_;
    CloudAccountModel accounts_;
    CloudMessageModel messages_;
    int nextFeedbackFile_ = 1;
    std::optional<std::string> feedbackSlotUrl_;
    bool serveThumbnails_ = false;
    // The kept file; the disks it holds that no request has made yet, by
    // their owner's HMAC (written back as they were).
    std::mutex keepMutex_;
    KeptFile kept_;
    std::map<std::string, std::string> keptDisks_;
};

}  // namespace sandbox
