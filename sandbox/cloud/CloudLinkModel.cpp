/*
 * Keeps the public links, shares and file links of the accounts in memory and answers the requests
 * about them as XML. A request comes in by its root name, runs under the model's lock through a
 * chain of branches, and leaves either as a result-coded reply or as a thrown Refused with code
 * and text. Items are looked up through the Disk passed in, or through diskOf when a link or share
 * belongs to another account. One counter numbers links, file links and access codes until reset.
 * Branches that change several records check their input first, so that a refusal leaves the
 * records as they were.
 */
#include "sandbox/cloud/CloudLinkModel.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "sandbox/cloud/CloudXml.h"

namespace sandbox {
namespace {

using namespace cloudxml;
namespace hf = ndreply::share;

constexpr const char* kReplyRoot = ndreply::resultRoot.name;
constexpr const char* kWrongCode = "200050105";
// The objType values in replies: 1 for a content, 2 for a catalog. A share stores the value when
// it is made, while a link keeps a catalog flag and is translated on listing.
constexpr std::int64_t kFileObject = 1;
constexpr std::int64_t kFolderObject = 2;
constexpr std::int64_t kSharedByMe = 2;

// The request names that answer() has a branch for. A new request needs both an entry here and a
// branch there: without the entry handles() denies it, without the branch it ends in the refusal
// at the end of answer().
const std::set<std::string>& roots() {
    static const std::set<std::string> all = {"getOutLink",  "getOutLinkLst", "getOutLinkInfo", "delOutLink",
                                              "modOutLink",  "inviteShare",   "cancelShare",    "getShareList",
                                              "getShareInfo", "leaveShare",   "replyShare",     "createFileLink"};
    return all;
}

std::string linkSuccess(const std::string& inner = "") {
    return codedReply(kReplyRoot, "0", inner);
}

// Reads leading digits and gives 0 for text that is empty or not a number, so "12x" reads as 12
// and "abc" as 0. Callers therefore can't tell a bad number from a real 0.
std::int64_t linkNumber(xmlNodePtr parent, const char* name) {
    return std::strtoll(contentOf(child(parent, name)).c_str(), nullptr, 10);
}
// Takes the entries in document order, blank and repeated ones included; callers that need at
// least one entry check for that themselves.
std::vector<std::string> entryTexts(xmlNodePtr list) {
    std::vector<std::string> out;
    for (xmlNodePtr entry : elements(list)) out.push_back(contentOf(entry));
    return out;
}

// A 1-based inclusive window over `total` entries; -1 as the start gives all.
std::pair<std::size_t, std::size_t> window(std::size_t total, std::int64_t first, std::int64_t last) {
    // Gives a half-open index range: of 5 entries, 2 to 3 becomes {1, 3}, the second and third. A
    // start past the end, such as 7 to 9, is clamped to {5, 5} and gives an empty page, whereas a
    // start of 0 or an end before the start is refused.
    if (first == -1) return {0, total};
    if (first < 1 || last < first) throw CloudLinkModel::Refused{kBadParam, "输入参数不合法"};
    return {std::min(static_cast<std::size_t>(first - 1), total), std::min(static_cast<std::size_t>(last), total)};
}

// The ID must exist and be of the kind asked for: a catalog's ID sent as a content is refused just
// like an unknown one, with the code of the kind that was expected.
CloudLinkModel::Item liveItem(const CloudLinkModel::Disk& disk, const std::string& id, bool catalog) {
    auto item = disk.item(id);
    if (!item || item->catalog != catalog)
        throw CloudLinkModel::Refused{catalog ? kNoCatalog : kNoContent, catalog ? "目录不存在" : "内容不存在"};
    return *item;
}

std::string shareeXml(const CloudLinkModel::Sharee& s) {
    return wrap(hf::shareeInfo, el(hf::sharee, s.account) + el(hf::role, s.role) + el(hf::status, s.status) +
                                  el(hf::readStus, s.readStatus) + el(hf::oprType, 0));
}

std::string shareXml(ndreply::Element element, const CloudLinkModel::Share& s) {
    std::string sharees;
    for (const auto& sharee : s.sharees) sharees += shareeXml(sharee);
    return wrap(element, el(hf::sharer, s.sharer) + listOf(hf::shareeInfoList, s.sharees.size(), sharees) +
                             wrap(hf::shareRscID, el(hf::objID, s.objID) + el(hf::objType, s.objType) + el(hf::name, s.name)) +
                             el(hf::shareType, kSharedByMe));
}

// Accounts are compared as exact text. Both the right to see a share and the check against
// inviting someone twice rest on this.
bool isSharee(const CloudLinkModel::Share& share, const std::string& account) {
    return std::any_of(share.sharees.begin(), share.sharees.end(),
                       [&](const CloudLinkModel::Sharee& s) { return s.account == account; });
}

}  // namespace

bool CloudLinkModel::handles(const std::string& root) { return roots().count(root) != 0; }

// Handled requests share one reply root whatever they are called; other requests are answered
// under their own name.
std::string CloudLinkModel::replyRootOf(const std::string& root) { return handles(root) ? kReplyRoot : root; }

// The counter restarts at 1 together with the emptied lists, so the next link is L1 again.
// Restarting it while links remained would give two links the same ID.
void CloudLinkModel::reset() {
    std::lock_guard lock(mutex_);
    links_.clear();
    shares_.clear();
    fileLinks_.clear();
    nextID_ = 1;
}

// Returns a copy, so the caller can read it after the lock is released. An unknown account gives
// an empty list and gets no entry in the map.
std::vector<CloudLinkModel::Link> CloudLinkModel::links(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = links_.find(account);
    return it == links_.end() ? std::vector<Link>{} : it->second;
}

std::vector<CloudLinkModel::Share> CloudLinkModel::shares() const {
    std::lock_guard lock(mutex_);
    return shares_;
}

std::vector<CloudLinkModel::FileLink> CloudLinkModel::fileLinks() const {
    std::lock_guard lock(mutex_);
    return fileLinks_;
}

// Stores the share as given. Unlike inviteShare it doesn't merge with an existing share of the
// same sharer and object.
void CloudLinkModel::addShare(Share share) {
    std::lock_guard lock(mutex_);
    shares_.push_back(std::move(share));
}

// Makes links without an access code to a bare ID, which isn't looked up on a disk; the ID doubles
// as the name.
void CloudLinkModel::addLinks(const std::string& account, const std::string& objID, std::size_t count) {
    std::lock_guard lock(mutex_);
    Item item;
    item.id = objID;
    item.name = objID;
    for (std::size_t i = 0; i < count; ++i) newLink(account, item, false, "", 1);
}

// Takes no lock itself: addLinks and answer() hold mutex_ when they call it. Returns the ID rather
// than a reference, and the caller finds the stored link by it.
std::string CloudLinkModel::newLink(const std::string& account, const Item& item, bool withCode,
                                    const std::string& desc, std::int64_t pubType) {
    Link link;
    link.id = "L" + std::to_string(nextID_++);
    link.objID = item.id;
    link.catalog = item.catalog;
    link.name = item.name;
    link.url = "https://share.invalid/l/" + link.id;
    // The counter has already moved on for the link ID, so link L7 gets the code k1008.
    if (withCode) link.passwd = "k" + std::to_string(1000 + nextID_);
    link.desc = desc;
    link.pubType = pubType;
    links_[account].push_back(link);
    return link.id;
}

// Throws Refused for what the service would turn down. The node r is the request's root element,
// and account is the signed-in user on whose behalf links and shares are read or changed.
std::string CloudLinkModel::answer(const std::string& root, xmlNodePtr r, const std::string& account, const Disk& disk,
                                   const DiskOf& diskOf) {
    // Links and shares reach the items of the account that made them.
    auto diskOfAccount = [&](const std::string& who) -> Disk {
        // Falls back to the caller's disk when the account is the caller's own, when there is no
        // way to other disks, or when the other account has none.
        if (who != account && diskOf)
            if (auto other = diskOf(who)) return *other;
        return disk;
    };
    std::lock_guard lock(mutex_);
    // Creates an empty list for an account seen for the first time. The reference is to the same
    // vector that newLink appends to, so linkOf finds links made during this request.
    auto& mine = links_[account];
    auto linkOf = [&](const std::string& id) -> Link& {
        for (auto& link : mine)
            if (link.id == id) return link;
        throw Refused{kNoRecord, "外链不存在"};
    };

    if (root == "getOutLink") {
        auto contents = entryTexts(child(r, "coIDLst"));
        auto catalogs = entryTexts(child(r, "caIDLst"));
        // Contents and catalogs count together towards the limit: 30 contents with 20 catalogs
        // pass, one more of either is refused.
        if (contents.empty() && catalogs.empty()) throw Refused{kBadParam, "输入参数不合法"};
        if (contents.size() + catalogs.size() > 50) throw Refused{kBadParam, "一次最多创建50个外链"};
        // Every ID is resolved before the first link is made, so one unknown ID refuses the
        // request without leaving links for the others.
        std::vector<Item> linked;
        for (const auto& id : contents) linked.push_back(liveItem(disk, id, false));
        for (const auto& id : catalogs) linked.push_back(liveItem(disk, id, true));
        auto encrypt = child(r, "encrypt");
        // An element that is absent, empty or "0" means no access code; other text, such as "1",
        // asks for one.
        bool withCode = encrypt && !contentOf(encrypt).empty() && contentOf(encrypt) != "0";
        std::string made;
        for (const auto& item : linked) {
            // The reference points into the account's vector, which the next newLink may
            // reallocate, so it must not be kept beyond this round of the loop.
            const auto& link = linkOf(newLink(account, item, withCode, text(r, "desc"), linkNumber(r, "pubType")));
            namespace f = ndreply::link;
            made += wrap(f::madeOne, el(f::objID, link.objID) + el(f::linkID, link.id) + el(f::linkUrl, link.url) +
                                         el(f::linkUrlMin, link.url + "?m") +
                                         (link.passwd.empty() ? "" : el(f::passwd, link.passwd)));
        }
        return linkSuccess(wrap(ndreply::link::made, wrap(ndreply::link::madeSet, made)));
    }

    if (root == "getOutLinkLst") {
        auto [first, last] = window(mine.size(), linkNumber(r, "bNum"), linkNumber(r, "eNum"));
        namespace f = ndreply::link;
        std::string listed;
        for (std::size_t i = first; i < last; ++i) {
            const auto& l = mine[i];
            listed += wrap(f::outLink, el(f::linkID, l.id) + el(f::url, l.url) + el(f::linkUrlMin, l.url + "?m") +
                                          el(f::lkName, l.name) + el(f::ctTime, kTime) + el(f::lastUdTime, kTime) +
                                          el(f::lastAudTime, kTime) + el(f::fNum, l.catalog ? 0 : 1) +
                                          el(f::tolSize, 0) + el(f::audRes, "0") + el(f::audDesc, "") +
                                          el(f::desc, l.desc) + el(f::pubType, l.pubType) + el(f::dlTimes, 0) +
                                          el(f::smallThumbnail, "https://thumbnail.invalid/" + l.objID) +
                                          el(f::linkType, 0) + el(f::objType, l.catalog ? kFolderObject : kFileObject) +
                                          el(f::coType, 0));
        }
        // The count is the account's total, not the size of the page, so a client can tell whether
        // more pages follow.
        return linkSuccess(
            wrap(f::listed, el(f::count, static_cast<std::int64_t>(mine.size())) + wrap(f::outLinks, listed)));
    }

    if (root == "getOutLinkInfo") {
        // A link is public: any account reads it, with its access code.
        const Link* found = nullptr;
        std::string owner;
        // Searches the lists of all accounts, because the reader need not own the link, and notes
        // whose list it was in. The pointer stays good while the lock is held and this branch
        // changes no list.
        for (const auto& [who, list] : links_)
            for (const auto& link : list)
                if (link.id == text(r, "linkID")) {
                    found = &link;
                    owner = who;
                }
        if (!found) throw Refused{kNoRecord, "外链不存在"};
        auto passwd = child(r, "passwd");
        // A missing code counts as a wrong one. For a link without a code, whatever was sent is
        // ignored.
        if (!found->passwd.empty() && (!passwd || contentOf(passwd) != found->passwd))
            throw Refused{kWrongCode, "提取码错误"};
        // The catalog asked for must be the linked object itself, so a subfolder's ID is refused
        // even when it lies inside the linked folder.
        if (text(r, "pCaID") != found->objID) throw Refused{kBadParam, "目录不在外链中"};
        std::vector<Item> entries;
        const Disk owners = diskOfAccount(owner);
        if (found->catalog) {
            auto children = owners.children(found->objID);
            // Puts folders before files and keeps the order within both groups, so that page
            // boundaries fall in the same place on repeated requests.
            std::stable_partition(children.begin(), children.end(), [](const Item& i) { return i.catalog; });
            entries = children;
        } else if (auto item = owners.item(found->objID)) {
            entries.push_back(*item);
        }
        auto [first, last] = window(entries.size(), linkNumber(r, "bNum"), linkNumber(r, "eNum"));
        namespace f = ndreply::link;
        std::string folders, files;
        // Folders and files are counted as they are written, since a page may hold a mix and both
        // lists carry their own length. With 2 folders and 5 files, entries 2 to 4 give 1 folder
        // and 2 files.
        std::size_t nFolders = 0, nFiles = 0;
        for (std::size_t i = first; i < last; ++i) {
            const auto& e = entries[i];
            if (e.catalog) {
                folders += wrap(f::caInfo, el(f::caID, e.id) + el(f::caName, e.name) + el(f::ctTime, kTime) +
                                               el(f::udTime, kTime) + el(f::dlTimes, "0"));
                ++nFolders;
            } else {
                files += wrap(f::coInfo,
                              el(f::coID, e.id) + el(f::coName, e.name) + el(f::coType, e.type) +
                                  el(f::coSuffix, suffixOf(e.name)) + el(f::coSize, e.size) + el(f::udTime, kTime) +
                                  el(f::thumbnailURL, "https://thumbnail.invalid/" + e.id) +
                                  el(f::bthumbnailURL, "https://thumbnail.invalid/big/" + e.id) +
                                  el(f::presentURL, "https://present.invalid/" + e.id) + el(f::safestate, 0) +
                                  el(f::transferstate, 0) + el(f::dlTimes, 0));
                ++nFiles;
            }
        }
        return linkSuccess(wrap(f::folder,
                            el(f::pCaID, found->objID) + el(f::nodNum, static_cast<std::int64_t>(entries.size())) +
                                listOf(f::caLst, nFolders, folders) + listOf(f::coLst, nFiles, files) +
                                el(f::nikeName, owner) + el(f::isCreator, owner == account ? "1" : "0") +
                                el(f::lkName, found->name) + el(f::ctTime, kTime) + el(f::dlTimes, 0) +
                                el(f::desc, found->desc)));
    }

    if (root == "delOutLink") {
        auto ids = entryTexts(child(r, "linkIDs"));
        if (ids.empty()) throw Refused{kBadParam, "输入参数不合法"};
        // Run for its refusal alone: one ID that isn't the account's own stops the request before
        // anything is erased. An ID sent twice does no harm.
        for (const auto& id : ids) linkOf(id);
        mine.erase(std::remove_if(mine.begin(), mine.end(),
                                  [&](const Link& l) { return std::find(ids.begin(), ids.end(), l.id) != ids.end(); }),
                   mine.end());
        return linkSuccess();
    }

    if (root == "modOutLink") {
        auto& link = linkOf(text(r, "linkID"));
        auto opr = linkNumber(r, "passwdOpr");
        // Values other than 1 and 2 leave the access code as it is.
        if (opr == 1) link.passwd = "k" + std::to_string(1000 + nextID_++);
        if (opr == 2) link.passwd.clear();
        // The presence of the element decides: an empty one clears the text, an absent one keeps
        // it.
        if (child(r, "desc")) link.desc = text(r, "desc");
        if (child(r, "linkName")) link.name = text(r, "linkName");
        return linkSuccess();
    }

    if (root == "inviteShare") {
        auto info = child(r, "inviteInfo");
        if (!info) throw Refused{kBadParam, "inviteInfo is missing"};
        if (text(info, "sharer") != account) throw Refused{kBadParam, "sharer is not the signed-in user"};
        std::vector<Item> resources;
        for (xmlNodePtr id : elements(child(info, "sharingRscList"), "dirFileID")) {
            auto item = disk.item(text(id, "objID"));
            // Thrown before any share is touched, so one unknown object refuses the whole
            // invitation.
            if (!item) throw Refused{kNoContent, "共享的内容不存在"};
            resources.push_back(*item);
        }
        std::string results;
        std::vector<Sharee> invited;
        for (xmlNodePtr e : elements(child(info, "shareeInfoList"), "shareeInfo")) {
            Sharee s;
            s.account = text(e, "sharee");
            s.role = linkNumber(e, "role");
            // Judged for every invitee separately. An empty account, the sharer's own, or an
            // invitation without objects gets a failed result in its entry, while the reply as a
            // whole still reports success.
            bool accepted = !s.account.empty() && s.account != account && !resources.empty();
            if (accepted) invited.push_back(s);
            results += wrap(hf::shareRspInfo, el(hf::sharer, account) + shareeXml(s) + el(hf::result, accepted ? "0" : kBadParam));
        }
        for (const auto& item : resources) {
            if (invited.empty()) break;
            // A sharer has one record per object here: inviting more people extends the existing
            // share instead of adding a second one.
            auto it = std::find_if(shares_.begin(), shares_.end(),
                                   [&](const Share& s) { return s.sharer == account && s.objID == item.id; });
            if (it == shares_.end()) {
                Share share;
                share.sharer = account;
                share.objID = item.id;
                share.objType = item.catalog ? kFolderObject : kFileObject;
                share.name = item.name;
                shares_.push_back(share);
                // Appending may move the vector's storage, so the iterator is taken anew.
                it = shares_.end() - 1;
            }
            for (const auto& s : invited)
                if (!isSharee(*it, s.account)) it->sharees.push_back(s);
        }
        return linkSuccess(wrap(hf::inviteShareRes, el(hf::shareResult, "0") + wrap(hf::shareRspInfoList, results)));
    }

    if (root == "cancelShare") {
        auto id = text(child(r, "sharingRscID"), "objID");
        auto before = shares_.size();
        shares_.erase(std::remove_if(shares_.begin(), shares_.end(),
                                     [&](const Share& s) { return s.sharer == account && s.objID == id; }),
                      shares_.end());
        // An unchanged size means that nothing matched, which covers both an unknown object and a
        // share that belongs to someone else.
        if (shares_.size() == before) throw Refused{kNoRecord, "共享不存在"};
        return linkSuccess();
    }

    if (root == "getShareList") {
        auto direction = linkNumber(r, "sndRcv");
        std::vector<const Share*> chosen;
        for (const auto& s : shares_) {
            bool sent = s.sharer == account, received = isSharee(s, account);
            // 0 lists what the account shared, 1 what it was invited to, and larger values both. A
            // share matching both ways is still listed once.
            if ((direction == 0 && sent) || (direction == 1 && received) || (direction > 1 && (sent || received)))
                chosen.push_back(&s);
        }
        // Without a pageToken the start stays at -1, which the window takes as everything.
        std::int64_t start = -1, end = -1;
        if (xmlNodePtr page = child(r, "pageToken")) {
            start = linkNumber(page, "startRange");
            end = linkNumber(page, "endRange");
        }
        auto [first, last] = window(chosen.size(), start, end);
        std::string entries;
        for (std::size_t i = first; i < last; ++i) {
            // A share that a device opened (a set-top box's family album) lies on the reader's own disk.
            auto item = diskOfAccount(chosen[i]->sharer).item(chosen[i]->objID);
            if (!item) item = disk.item(chosen[i]->objID);
            // When neither disk has the object, the share is still listed, just without the item's
            // own XML.
            entries += wrap(hf::detailShareRspInfo, shareXml(hf::shareInfo, *chosen[i]) + (item ? item->xml : "") +
                                                      el(hf::shareTime, kTime));
        }
        return linkSuccess(wrap(hf::getShareListRsp, el(hf::totalNums, static_cast<std::int64_t>(chosen.size())) +
                                                   wrap(hf::detailShareRspInfoList, entries)));
    }

    if (root == "getShareInfo") {
        std::string found;
        for (xmlNodePtr id : elements(child(r, "shareRscIDList"), "dirFileID"))
            for (const auto& s : shares_)
                if (s.objID == text(id, "objID") && (s.sharer == account || isSharee(s, account)))
                    found += shareXml(hf::shrInfo, s);
        return linkSuccess(wrap(hf::getShareInfoRes, wrap(hf::shareInfoList, found)));
    }

    if (root == "leaveShare" || root == "replyShare") {
        bool leave = root == "leaveShare";
        auto ids = entryTexts(child(r, "catalogIDList"));
        auto contents = entryTexts(child(r, "contentIDList"));
        ids.insert(ids.end(), contents.begin(), contents.end());
        // The flag counts for replyShare alone; leaving always needs the IDs named.
        bool all = !leave && linkNumber(r, "replyAllFlag") == 1;
        std::size_t changed = 0;
        for (auto& s : shares_) {
            if (!all && std::find(ids.begin(), ids.end(), s.objID) == ids.end()) continue;
            // Touches the account's own entry and leaves other invitees alone. Erasing returns the
            // next position, so the loop steps forward by hand in the other cases. A share whose
            // last invitee leaves stays in the list with none.
            for (auto it = s.sharees.begin(); it != s.sharees.end();) {
                if (it->account != account) {
                    ++it;
                    continue;
                }
                ++changed;
                if (leave) {
                    it = s.sharees.erase(it);
                    continue;
                }
                it->status = std::to_string(linkNumber(r, "status"));
                it->readStatus = linkNumber(r, "readStatus");
                ++it;
            }
        }
        if (changed == 0) throw Refused{kNoRecord, "共享不存在"};
        return linkSuccess();
    }

    if (root == "createFileLink") {
        // Catalogs are refused here, since the lookup demands a content.
        auto item = liveItem(disk, text(r, "contentID"), false);
        FileLink link;
        link.account = account;
        link.contentID = item.id;
        // Draws from the same counter as the outlinks: after L4 the next file link ends in /f/5.
        link.url = "https://share.invalid/f/" + std::to_string(nextID_++);
        link.expiration = linkNumber(r, "expiration");
        link.maxDownloadTimes = linkNumber(r, "maxDownloadTimes");
        link.interval = linkNumber(r, "interval");
        link.expandParams = text(r, "expandParams");
        fileLinks_.push_back(link);
        return linkSuccess(wrap(hf::createFileLinkRes, el(hf::fileLink, link.url) + el(hf::extParam, link.expandParams)));
    }
    throw Refused{kBadParam, "unknown request"};
}

}  // namespace sandbox
