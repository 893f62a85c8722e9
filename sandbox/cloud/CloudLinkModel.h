#pragma once
// The public links and shares behind the cloud service stand-in, kept for
// each account: links made for the account's files and folders (with an
// access code when asked), the shares one account opens to others with each
// invitee's answer, and the download links of single files. It answers the
// outlink, share and file-link requests whose bodies the disk model has
// checked, and refuses with a result code what the service would: items that
// do not exist, links and shares of another account, a wrong access code.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct _xmlNode;

namespace sandbox {

class CloudLinkModel {
public:
    // What the model needs of the disk: a live item by ID, a folder's entries.
    struct Item {
        std::string id;
        std::string name;
        bool catalog = false;
        std::int64_t size = 0;
        std::int64_t type = 0;
        std::string xml;  // its catalogInfo or contentInfo element
    };
    struct Disk {
        std::function<std::optional<Item>(const std::string&)> item;
        std::function<std::vector<Item>(const std::string&)> children;
    };
    struct Link {
        std::string id;
        std::string objID;
        bool catalog = false;
        std::string name;
        std::string url;
        std::string passwd;
        std::string desc;
        std::int64_t pubType = 0;
    };
    struct Sharee {
        std::string account;
        std::int64_t role = 0;
        std::string status = "0";  // "0" invited, then what the invitee answered
        std::int64_t readStatus = 0;
    };
    struct Share {
        std::string sharer;
        std::string objID;
        std::int64_t objType = 0;
        std::string name;
        std::vector<Sharee> sharees;
    };
    struct FileLink {
        std::string account;
        std::string contentID;
        std::string url;
        std::int64_t expiration = 0;
        std::int64_t maxDownloadTimes = 0;
        std::int64_t interval = 0;
        std::string expandParams;
    };
    // Thrown by `answer` for a refusal.
    struct Refused {
        std::string code;
        std::string desc;
    };

    static bool handles(const std::string& root);
    // The root element of the replies to a request root.
    static std::string replyRootOf(const std::string& root);
    // Another account's disk (a public link's owner, a share's sharer);
    // nothing for an account the service holds no disk of.
    using DiskOf = std::function<std::optional<Disk>(const std::string& account)>;
    // The reply to a checked request element of a handled root, for the
    // signed-in account, whose own disk is `disk`.
    std::string answer(const std::string& root, _xmlNode* request, const std::string& account, const Disk& disk,
                       const DiskOf& diskOf = {});

    void reset();
    // For tests: what the model holds, and seeding links.
    std::vector<Link> links(const std::string& account) const;
    std::vector<Share> shares() const;
    std::vector<FileLink> fileLinks() const;
    void addLinks(const std::string& account, const std::string& objID, std::size_t count);
    // A share as another account made it (a set-top box sharing its family album).
    void addShare(Share share);

private:
    std::string newLink(const std::string& account, const Item& item, bool withCode, const std::string& desc,
                        std::int64_t pubType);

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Link>> links_;  // by account, in creation order
    std::vector<Share> shares_;
    std::vector<FileLink> fileLinks_;
    std::int64_t nextID_ = 1;
};

}  // namespace sandbox
