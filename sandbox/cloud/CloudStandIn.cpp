#include "sandbox/cloud/CloudStandIn.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/crypto/Base64.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/Settings.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/cloud/CloudHeaders.h"
#include "sandbox/cloud/CloudXml.h"

namespace sandbox {
namespace {

struct RootRow {
    const char* root;
    const char* path;
    bool deviceHeader;
    bool market;
};

const RootRow kRoots[] = {
    {"getDiskInfo", "/solvaneApp/devapp/IUser", false, false},
    {"getContentInfosByType", "/solvaneApp/devapp/IContent", false, false},
    {"getAllContentInfosBySuffix", "/solvaneApp/devapp/IContent", false, false},
    {"getContentInfo", "/solvaneApp/devapp/IContent", false, false},
    {"updateContentInfo", "/solvaneApp/devapp/IContent", true, false},
    {"getMutiCtnThbnlURLs", "/solvaneApp/devapp/IContent", false, false},
    {"getOutLink", "/solvaneApp/devapp/IOutLink", false, false},
    {"getOutLinkLst", "/solvaneApp/devapp/IOutLink", false, false},
    {"getOutLinkInfo", "/solvaneApp/devapp/IOutLink", false, false},
    {"delOutLink", "/solvaneApp/devapp/IOutLink", false, false},
    {"modOutLink", "/solvaneApp/devapp/IOutLink", false, false},
    {"addMsg", "/solvaneApp/extIntf/IMessage", false, false},
    {"addMultiMsg", "/solvaneApp/extIntf/IMessage", false, false},
    {"delCatalogMsg", "/solvaneApp/devapp/ICatalog", false, false},
    {"getUniMsg", "/solvaneApp/extIntf/IMessage", false, false},
    {"getUniMsgByID", "/solvaneApp/extIntf/IMessage", false, false},
    {"getMsgContacts", "/solvaneApp/devapp/IMessage", false, false},
    {"mgtMessageInfo", "/solvaneApp/devapp/IMessage", false, false},
    {"searchCtlgCntnt", "/solvaneApp/devapp/saes_nd.ISearch", false, false},
    {"getWholeCatalog", "/solvaneApp/devapp/ICatalog", false, false},
    {"getDisk", "/solvaneApp/devapp/ICatalog", false, false},
    {"creatCatalog", "/solvaneApp/devapp/ICatalog", true, false},
    {"creatMultiCatalog", "/solvaneApp/devapp/ICatalog", true, false},
    {"moveContentCatalog", "/solvaneApp/devapp/ICatalog", true, false},
    {"multiGetCatalogFileInfos", "/solvaneApp/devapp/saes_nd.ICatalog", false, false},
    {"syncDirFileInfo", "/solvaneApp/devapp/ICatalog", false, false},
    {"delCatalogContent", "/solvaneApp/devapp/IContent", true, false},
    {"copyContentCatalog", "/solvaneApp/devapp/ICatalog", true, false},
    {"updateCatalogInfo", "/solvaneApp/devapp/ICatalog", true, false},
    {"mgtVirDirInfo", "/solvaneApp/devapp/ICatalog", true, false},
    {"simpleSearch", "/solvaneApp/devapp/ISearch", false, false},
    {"qryCtnCtlgCount", "/solvaneApp/devapp/ICatalog", false, false},
    {"advanceSearch", "/solvaneApp/devapp/ISearch", false, false},
    {"getCatalogInfos", "/solvaneApp/devapp/saes_nd.ICatalog", false, false},
    {"pcUploadFileRequest", "/solvaneApp/devapp/IUploadAndDownload", true, false},
    {"syncUploadTaskInfo", "/solvaneApp/devapp/IUploadAndDownload", false, false},
    {"delUploadTask", "/solvaneApp/devapp/IUploadAndDownload", false, false},
    {"downloadRequest", "/solvaneApp/devapp/IUploadAndDownload", false, false},
    {"addOffLineTask", "/solvaneApp/devapp/IUploadAndDownload", false, false},
    {"getOffLine", "/solvaneApp/devapp/IUploadAndDownload", false, false},
    {"updateOffLineTask", "/solvaneApp/devapp/IUploadAndDownload", false, false},
    {"newEvent", "/solvaneApp/devapp/saes_timeline.IEvent", false, false},
    {"getEvents", "/solvaneApp/devapp/saes_timeline.IEvent", false, false},
    {"undoEvent", "/solvaneApp/devapp/saes_timeline.IEvent", true, false},
    {"queryUserInfos", "/solvaneApp/devapp/saes_user.IUser", false, false},
    {"inviteShare", "/solvaneApp/devapp/saes_share.IShare", false, false},
    {"cancelShare", "/solvaneApp/devapp/saes_share.IShare", false, false},
    {"getShareList", "/solvaneApp/devapp/saes_share.IShare", false, false},
    {"getShareInfo", "/solvaneApp/devapp/saes_share.IShare", false, false},
    {"leaveShare", "/solvaneApp/devapp/saes_share.IShare", false, false},
    {"replyShare", "/solvaneApp/devapp/saes_share.IShare", false, false},
    {"createFileLink", "/solvaneApp/devapp/saes_nd.IFileLink", false, false},
    {"setSvcSetting", "/solvaneApp/devapp/saes_user.IUser", false, false},
    {"getSvcSetting", "/solvaneApp/devapp/saes_user.IUser", false, false},
    {"getLoginRec", "/solvaneApp/devapp/saes_QZLogin.ILogin", false, false},
    {"delLoginRec", "/solvaneApp/devapp/saes_QZLogin.ILogin", false, false},
    {"getAppBackupStatus", "/solvaneApp/devapp/saes_QZAPK.IBackup", false, false},
    {"updateAppBackupList", "/solvaneApp/devapp/saes_QZAPK.IBackup", false, false},
    {"getAppBackupList", "/solvaneApp/devapp/saes_QZAPK.IBackup", false, false},
    {"sendNotifySMS", "/solvaneApp/devapp/saes_message.IMessage", false, false},
    {"sendNotifyEmail", "/solvaneApp/devapp/saes_message.IMessage", false, false},
    {"recordOprLogEx", "/solvaneApp/devapp/ILog", false, false},
    {"getUsrRank", "/solvaneApp/devapp/saes_QZRank.IRank", false, false},
    {"getLevel", "/solvaneApp/devapp/saes_QZRank.IRank", false, false},
    {"getUsrTask", "/solvaneApp/devapp/saes_QZRank.IRank", false, false},
    {"reportRankOpr", "/solvaneApp/devapp/saes_QZRank.IRank", false, false},
    {"getPubAcc", "/solvaneApp/devapp/saes_share.IPubAcc", false, false},
    {"crtSubPubAcc", "/solvaneApp/devapp/saes_share.IPubAcc", false, false},
    {"getPubAccModRecord", "/solvaneApp/devapp/saes_share.IPubAcc", false, false},
    {"getAppLoginStatus", "/solvaneApp/devapp/ISafe", false, false},
    {"appLogin", "/solvaneApp/devapp/ISafe", false, false},
    {"appLogout", "/solvaneApp/devapp/ISafe", false, false},
    {"setAppPwd", "/solvaneApp/devapp/ISafe", false, false},
    {"getAppPwd", "/solvaneApp/devapp/ISafe", false, false},
    {"setPwdForgot", "/solvaneApp/devapp/saes_safe.ISafe", false, false},
    {"getPwdQuestion", "/solvaneApp/devapp/saes_safe.ISafe", false, false},
    {"findPwd", "/solvaneApp/devapp/saes_safe.ISafe", false, false},
    {"getMissionInfo", "/nimmk/api/IFreeMission", false, true},
    {"rptMission", "/nimmk/api/IFreeMission", false, true},
    {"rptInvitation", "/nimmk/api/IFreeMission", false, true},
    {"getPushMsg", "/nimmk/api/IMarketing", false, true},
    {"getAdvert", "/nimmk/api/IAdvert", false, true},
    {"rptClickMsg", "/nimmk/api/IMarketing", false, true},
};

// The body forms a request type may take: the XML writer's whole document
// (declaration of version 1.0 and UTF-8), the fixed declaration text written
// before the element, or the element alone. Where two codecs build one root
// in different forms, both are taken.
enum BodyForm : unsigned { WriterDocument = 1, DeclaredElement = 2, BareElement = 4 };

unsigned bodyFormsOf(const std::string& root) {
    static const std::set<std::string> bare = {"getOutLink", "delCatalogContent", "copyContentCatalog",
                                               "getMutiCtnThbnlURLs"};
    static const std::set<std::string> either = {"moveContentCatalog", "getWholeCatalog", "getDisk", "creatCatalog",
                                                 "updateCatalogInfo"};
    static const std::set<std::string> declared = {
        "pcUploadFileRequest", "syncUploadTaskInfo", "delUploadTask", "downloadRequest", "addOffLineTask",
        "getOffLine",          "updateOffLineTask",  "queryUserInfos", "getAppLoginStatus", "appLogin",
        "appLogout",           "setAppPwd",          "getAppPwd",     "setPwdForgot",   "getPwdQuestion",
        "findPwd",             "getMissionInfo",     "rptMission",    "rptInvitation",  "getPushMsg",
        "getAdvert",           "rptClickMsg"};
    if (bare.count(root)) return BareElement;
    if (either.count(root)) return WriterDocument | DeclaredElement;
    if (declared.count(root)) return DeclaredElement;
    return WriterDocument;
}

const char* formName(unsigned form) {
    switch (form) {
        case WriterDocument: return "a whole document with its declaration";
        case DeclaredElement: return "its element behind the fixed declaration";
        case BareElement: return "its element alone, without a declaration";
        default: return "a whole document or its element behind the fixed declaration";
    }
}

// The elements of each request type that carry integers, from the
// fixture table: a name is an integer only in the request types that list it
// (`pageSize` is a text in one request, `scope` an integer in one and a text
// in another).
using IntegerTable = std::map<std::string, std::set<std::string>>;

const IntegerTable& integerTable() {
    static const IntegerTable table = [] {
        auto path = std::filesystem::path(PELIX_SANDBOX_FIXTURES) / "integer-elements.json";
        auto text = platform::Files::readText(path);
        const auto value = text ? platform::Value::parse(*text, nullptr, false) : platform::Value();
        if (!value.is_object()) throw std::runtime_error("the cloud stand-in cannot read " + path.string());
        IntegerTable out;
        for (const auto& [root, names] : value.items())
            for (const auto& name : names) out[root].insert(name.get<std::string>());
        return out;
    }();
    return table;
}

// A signed decimal as the codecs write it: an optional minus, then digits
// with no leading zero (no plus sign, no blanks, no "-0").
bool isSignedDecimal(const std::string& text) {
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == at || text.find_first_not_of("0123456789", at) != std::string::npos) return false;
    return text[at] != '0' || (at == 0 && text.size() == 1);
}

bool isBlank(const xmlChar* text) {
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    return true;
}

// Why the tree under the element is not as the codec writes it: unindented,
// integers in decimal, the event's sub-objects in CDATA.
std::optional<std::string> treeRefusal(xmlNodePtr element, const std::set<std::string>& integers) {
    bool hasElements = false, hasBlank = false, hasText = false;
    for (xmlNodePtr c = element->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) hasElements = true;
        else if (c->type == XML_TEXT_NODE) (isBlank(c->content) ? hasBlank : hasText) = true;
    }
    if (hasElements && hasBlank) return "the body is indented";
    std::string name = reinterpret_cast<const char*>(element->name);
    if (!hasElements && integers.count(name)) {
        xmlChar* content = xmlNodeGetContent(element);
        std::string value = content ? reinterpret_cast<const char*>(content) : "";
        if (content) xmlFree(content);
        if (!isSignedDecimal(value)) return name + " is not a decimal integer: \"" + value + "\"";
    }
    if (name == "subObjects" && hasText) return "subObjects is not in a CDATA section";
    for (xmlNodePtr c = element->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            if (auto why = treeRefusal(c, integers)) return why;
    return std::nullopt;
}

// Why the body's declaration and tree are not a form the codec writes for the root.
std::optional<std::string> bodyRefusal(const std::string& root, const std::string& body) {
    static const std::regex written(R"(<\?xml version=("1\.0"|'1\.0') encoding=("UTF-8"|'UTF-8')\?>\n?)");
    static const std::string declared = "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>";
    unsigned form = BareElement;
    if (body.rfind("<?xml", 0) == 0) {
        auto end = body.find("?>");
        std::string declaration = end == std::string::npos ? body : body.substr(0, end + 2);
        std::string after = end == std::string::npos ? std::string() : body.substr(end + 2, 1);
        if (declaration == declared) {
            if (after == "\n") return "the declared element follows its declaration on a new line";
            form = DeclaredElement;
        } else if (std::regex_match(declaration + (after == "\n" ? "\n" : ""), written)) {
            form = WriterDocument;
        } else {
            return "the XML declaration is not version 1.0 with UTF-8: " + declaration;
        }
    }
    unsigned allowed = bodyFormsOf(root);
    if (!(allowed & form)) return root + " is sent as " + formName(allowed);
    xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return "the body is not well-formed XML";
    std::optional<std::string> why;
    static const std::set<std::string> none;
    auto integers = integerTable().find(root);
    if (xmlNodePtr top = xmlDocGetRootElement(doc))
        why = treeRefusal(top, integers == integerTable().end() ? none : integers->second);
    xmlFreeDoc(doc);
    return why;
}

const RootRow* rowOf(const std::string& root) {
    for (const auto& row : kRoots)
        if (root == row.root) return &row;
    return nullptr;
}

std::set<std::string> paths() {
    std::set<std::string> out;
    for (const auto& row : kRoots) out.insert(row.path);
    return out;
}

std::string fixture(const std::string& root) {
    std::ifstream in(std::filesystem::path(PELIX_SANDBOX_FIXTURES) / (root + ".xml"), std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string resultReply(const std::string& request, bool market, const std::string& code, const std::string& desc) {
    using namespace cloudxml;
    auto root = CloudMessageModel::handles(request) ? std::string(ndreply::resultRoot.name)
                                                    : CloudLinkModel::replyRootOf(request);
    if (market) return replyWithCodeChild(root, code, desc);
    // Replies carry a description as an attribute or as an element, by request type.
    if (desc.empty()) return codedReply(root, code);
    return openReply(root, code, desc) + el(ndreply::frame::descChild, desc) + "</" + root + ">";
}

// What a seeded content downloads as: its size in bytes, led by the signature
// of its kind so that a picture reads as one.
std::string seededBytes(const CloudDiskModel::Content& content) {
    auto suffix = CloudDiskModel::lowerSuffixOf(content.name);
    std::string head = suffix == "jpg" || suffix == "jpeg" ? std::string("\xFF\xD8\xFF\xE0", 4)
                       : suffix == "png"                   ? std::string("\x89PNG\r\n\x1A\n", 8)
                       : suffix == "gif"                   ? std::string("GIF89a")
                                                           : std::string();
    auto size = static_cast<std::size_t>(std::max<std::int64_t>(content.size, 0));
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = i < head.size() ? head[i] : static_cast<char>((i * 31) & 0xFF);
    return bytes;
}

const StandInRegistration registrationHttps{"cloud", "sandbox.cloud_port", {}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    auto standIn = std::make_unique<CloudStandIn>(options);
    standIn->seedSampleAlbum();
    standIn->keepIn(platform::Files::sandboxRootPath(), "sandbox-cloud");
    return standIn;
}};

const StandInRegistration registrationHttp{"cloud-http", "sandbox.cloud_http_port", {}, [](int port) {
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Http;
    options.port = port;
    auto standIn = std::make_unique<CloudStandIn>(options);
    standIn->seedSampleAlbum();
    standIn->keepIn(platform::Files::sandboxRootPath(), "sandbox-cloud-http");
    return standIn;
}};

}  // namespace

CloudStandIn::Scripted CloudStandIn::Scripted::code(std::string resultCode, std::string desc) {
    Scripted s;
    s.resultCode = std::move(resultCode);
    s.desc = std::move(desc);
    return s;
}
CloudStandIn::Scripted CloudStandIn::Scripted::notXml(std::string text) {
    Scripted s;
    s.kind = Kind::NotXml;
    s.text = std::move(text);
    return s;
}
CloudStandIn::Scripted CloudStandIn::Scripted::httpStatus(int status) {
    Scripted s;
    s.kind = Kind::Status;
    s.status = status;
    return s;
}
CloudStandIn::Scripted CloudStandIn::Scripted::silence() {
    Scripted s;
    s.kind = Kind::Silence;
    return s;
}
CloudStandIn::Scripted CloudStandIn::Scripted::drop() {
    Scripted s;
    s.kind = Kind::Drop;
    return s;
}

namespace {
std::mutex& mountsLock() {
    static std::mutex lock;
    return lock;
}
std::vector<CloudStandIn::Mount>& mounts() {
    static std::vector<CloudStandIn::Mount> all;
    return all;
}
}  // namespace

void CloudStandIn::addMount(Mount mount) {
    std::lock_guard lock(mountsLock());
    mounts().push_back(std::move(mount));
}

CloudStandIn::CloudStandIn() : CloudStandIn(Options{}) {}

CloudStandIn::CloudStandIn(Options options) : StandInServer(std::move(options)) {
    integerTable();  // a missing table stops the stand-in here, not at its first request
    keepsSessions();
    for (const auto& path : paths())
        route("*", path, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    route("*", kFeedbackUploadPath,
          [this](const httplib::Request& request, httplib::Response& response) { handleFeedback(request, response, true); });
    route("*", kFeedbackPath,
          [this](const httplib::Request& request, httplib::Response& response) { handleFeedback(request, response, false); });
    route("GET", std::string(kThumbnailPrefix) + "*",
          [this](const httplib::Request& request, httplib::Response& response) { answerThumbnail(request, response); });
    service_->diskOf = [this](const std::string& account) -> const CloudDiskModel* { return madeDisk(account); };
    transfer_.attach(*this);
    // A finished upload becomes a content of its folder on the uploader's
    // disk; seeded contents download too. The transfer service calls these
    // under its own lock, so they make no disk (making one seeds it through
    // the transfer service).
    transfer_.setOnStored([this](const TransferService::Task& task) {
        if (auto* disk = madeDisk(task.owner.account))
            disk->addStoredContent(task.parentCatalogID, task.contentID, task.name, task.size);
    });
    transfer_.setContentSource([this](const std::string& id) -> std::optional<std::string> {
        for (auto* disk : madeDisks())
            if (auto content = disk->content(id); content && !content->tombstoned) return seededBytes(*content);
        return std::nullopt;
    });
    std::vector<Mount> extra;
    {
        std::lock_guard lock(mountsLock());
        extra = mounts();
    }
    for (const auto& mount : extra) mount(*this);
}

namespace {

// What fixtures/cloud/accounts.json gives an account's disk.
struct AccountSeed {
    std::string album;
    std::int64_t diskSize = 0, freeDiskSize = 0;
};

std::optional<AccountSeed> accountSeedOf(const std::string& account) {
    static const std::map<std::string, AccountSeed> table = [] {
        auto path = std::filesystem::path(PELIX_SANDBOX_FIXTURES) / "accounts.json";
        auto text = platform::Files::readText(path);
        const auto value = text ? platform::Value::parse(*text, nullptr, false) : platform::Value();
        if (!value.is_object()) throw std::runtime_error("the cloud stand-in cannot read " + path.string());
        std::map<std::string, AccountSeed> out;
        for (const auto& [number, seed] : value.items())
            out[number] = {seed.value("album", std::string()), seed.value("diskSize", std::int64_t{0}),
                           seed.value("freeDiskSize", std::int64_t{0})};
        return out;
    }();
    auto it = table.find(account);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// The kept file's form of a disk. The standard folders' IDs begin with the
// account's cloud ID, which holds its number: "~" stands in its place.
std::string hideID(const std::string& id, const std::string& cloudID) {
    return !cloudID.empty() && id.rfind(cloudID, 0) == 0 ? "~" + id.substr(cloudID.size()) : id;
}
std::string showID(const std::string& id, const std::string& cloudID) {
    return id.rfind('~', 0) == 0 ? cloudID + id.substr(1) : id;
}

platform::Value keptDiskValue(const CloudDiskModel::Kept& kept, const std::string& cloudID) {
    using platform::Value;
    auto hide = [&](const std::string& id) { return hideID(id, cloudID); };
    Value catalogs = Value::array(), contents = Value::array(), order = Value::array(), presets = Value::object();
    for (const auto& [id, c] : kept.catalogs)
        catalogs.push_back(Value{{"id", hide(c.id)},     {"name", c.name},      {"parentID", hide(c.parentID)},
                                 {"dirEtag", c.dirEtag}, {"fixed", c.fixed},    {"tombstoned", c.tombstoned},
                                 {"changed", c.changed}});
    for (const auto& [id, c] : kept.contents)
        contents.push_back(Value{{"id", hide(c.id)},      {"name", c.name},   {"parentID", hide(c.parentID)},
                                 {"size", c.size},        {"type", c.type},   {"fileEtag", c.fileEtag},
                                 {"desc", c.desc},        {"tombstoned", c.tombstoned},
                                 {"changed", c.changed}});
    for (const auto& id : kept.order) order.push_back(hide(id));
    for (const auto& [preset, id] : kept.presets) presets[preset] = hide(id);
    return Value{{"catalogs", catalogs}, {"contents", contents},   {"order", order},
                 {"presets", presets},   {"counter", kept.counter}, {"diskSize", kept.diskSize},
                 {"freeDiskSize", kept.freeDiskSize}};
}

// Nothing for a text that is no kept disk: the account then starts afresh.
std::optional<CloudDiskModel::Kept> keptDiskOf(const std::string& text, const std::string& cloudID) {
    using platform::Value;
    const Value v = Value::parse(text, nullptr, false);
    if (!v.is_object()) return std::nullopt;
    auto show = [&](const Value& item, const char* key) { return showID(item.value(key, std::string()), cloudID); };
    CloudDiskModel::Kept kept;
    try {
        for (const auto& c : v.value("catalogs", Value::array())) {
            CloudDiskModel::Catalog catalog{show(c, "id"),          c.value("name", std::string()),
                                            show(c, "parentID"),    c.value("dirEtag", std::int64_t{1}),
                                            c.value("fixed", false), c.value("tombstoned", false),
                                            c.value("changed", std::int64_t{0})};
            kept.catalogs[catalog.id] = catalog;
        }
        for (const auto& c : v.value("contents", Value::array())) {
            CloudDiskModel::Content content{show(c, "id"),        c.value("name", std::string()),
                                            show(c, "parentID"),  c.value("size", std::int64_t{0}),
                                            c.value("type", std::int64_t{0}), c.value("fileEtag", std::int64_t{1}),
                                            c.value("desc", std::string()),   c.value("tombstoned", false),
                                            c.value("changed", std::int64_t{0})};
            kept.contents[content.id] = content;
        }
        for (const auto& id : v.value("order", Value::array())) kept.order.push_back(showID(id.get<std::string>(), cloudID));
        const Value presets = v.value("presets", Value::object());
        if (!presets.is_object()) return std::nullopt;
        for (const auto& [preset, id] : presets.items())
            kept.presets[preset] = showID(id.get<std::string>(), cloudID);
        kept.counter = v.value("counter", std::int64_t{0});
        kept.diskSize = v.value("diskSize", std::int64_t{0});
        kept.freeDiskSize = v.value("freeDiskSize", std::int64_t{0});
    } catch (const std::exception&) {
        return std::nullopt;  // a value of another type: not a file this stand-in wrote
    }
    if (kept.catalogs.empty()) return std::nullopt;
    return kept;
}

}  // namespace

void CloudStandIn::seedSampleAlbum() {
    {
        std::lock_guard lock(mutex_);
        serveThumbnails_ = true;
        seedsAccounts_ = true;
    }
    auto account = user().account;
    std::lock_guard making(making_);
    // A disk made before holds no album yet; one made from now on is seeded as it is made.
    if (auto* made = madeDisk(account)) seedAccount(account, *made);
}

void CloudStandIn::seedAccount(const std::string& account, CloudDiskModel& disk, bool restored) {
    auto seed = accountSeedOf(account);
    if (!seed) return;
    auto root = disk.userCatalogOf(CloudDiskModel::kRootPreset);
    CloudLinkModel::Share share;
    share.sharer = "tv-box-0001";
    share.name = "家庭相册";
    share.objType = 1;
    share.sharees = {{account, 0, "1", 0}};
    if (restored) {
        // The album and the family album's folder came back with the disk; the share is the box's.
        for (const auto& [id, c] : disk.kept().catalogs)
            if (!c.tombstoned && c.parentID == root && c.name == share.name) share.objID = id;
        if (!share.objID.empty()) disk.links().addShare(share);
        return;
    }
    namespace fs = std::filesystem;
    std::vector<fs::path> pictures;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(PELIX_SANDBOX_FIXTURES) / seed->album, ec))
        if (entry.is_regular_file()) pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    for (const auto& path : pictures) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto size = static_cast<std::int64_t>(bytes.str().size());
        auto name = path.filename().string();
        disk.addStoredContent(root, transfer_.addContent(name, bytes.str()), name, size);
    }
    disk.setDiskSize(seed->diskSize, seed->freeDiskSize);
    // The account's set-top box has signed in to its family album and shares it.
    share.objID = disk.addCatalog(root, share.name);
    disk.links().addShare(share);
}

CloudDiskModel* CloudStandIn::madeDisk(const std::string& account) {
    std::lock_guard lock(disksMutex_);
    auto it = disks_.find(account);
    return it == disks_.end() ? nullptr : it->second.get();
}

std::vector<CloudDiskModel*> CloudStandIn::madeDisks() {
    std::lock_guard lock(disksMutex_);
    std::vector<CloudDiskModel*> out;
    for (auto& [account, disk] : disks_) out.push_back(disk.get());
    return out;
}

CloudDiskModel& CloudStandIn::disk(const std::string& account) {
    if (auto* made = madeDisk(account)) return *made;
    std::lock_guard making(making_);
    if (auto* made = madeDisk(account)) return *made;
    auto disk = std::make_unique<CloudDiskModel>(service_, CloudDiskModel::cloudIDOf(account));
    bool seeds;
    {
        std::lock_guard lock(mutex_);
        seeds = seedsAccounts_;
    }
    std::optional<CloudDiskModel::Kept> kept;
    {
        std::lock_guard lock(keepMutex_);
        if (auto it = keptDisks_.find(kept_.ownerOf(account)); it != keptDisks_.end())
            kept = keptDiskOf(it->second, disk->cloudID());
    }
    if (kept) disk->restore(std::move(*kept));
    if (seeds) seedAccount(account, *disk, kept.has_value());
    std::lock_guard lock(disksMutex_);
    return *(disks_[account] = std::move(disk));
}

void CloudStandIn::keepIn(const std::filesystem::path& folder, const std::string& name) {
    std::map<std::string, std::string> contents;
    std::int64_t nextID = 0;
    {
        std::lock_guard lock(keepMutex_);
        if (!kept_.open(folder, name)) return;
        const platform::Value& all = kept_.value();
        if (all.is_object()) {
            auto kept = all.value("contents", platform::Value::object());
            auto disks = all.value("disks", platform::Value::object());
            if (kept.is_object() && disks.is_object()) {  // else not a file this stand-in wrote
                for (const auto& [id, bytes] : kept.items())
                    if (bytes.is_string())
                        if (auto decoded = platform::Base64::decode(bytes.get<std::string>()))
                            contents[id].assign(decoded->begin(), decoded->end());
                for (const auto& [owner, disk] : disks.items()) keptDisks_[owner] = disk.dump();
                const auto next = all.value("nextID", platform::Value());
                if (next.is_number_integer()) nextID = next.get<std::int64_t>();
            }
        }
    }
    transfer_.setOnRangeAnswered([this] { keep(); });
    transfer_.restoreContents(contents);
    std::lock_guard lock(service_->mutex);
    service_->nextID = std::max(service_->nextID, nextID);
}

void CloudStandIn::keep() {
    std::lock_guard lock(keepMutex_);
    if (!kept_.isOpen()) return;
    std::vector<std::pair<std::string, CloudDiskModel*>> made;
    {
        std::lock_guard disks(disksMutex_);
        for (const auto& [account, disk] : disks_) made.emplace_back(account, disk.get());
    }
    // The disks this process has not made go back as they came.
    platform::Value disks = platform::Value::object();
    for (const auto& [owner, text] : keptDisks_) disks[owner] = platform::Value::parse(text, nullptr, false);
    for (const auto& [account, disk] : made) disks[kept_.ownerOf(account)] = keptDiskValue(disk->kept(), disk->cloudID());
    platform::Value contents = platform::Value::object();
    for (const auto& [id, bytes] : transfer_.storedContents()) contents[id] = platform::Base64::encode(platform::bytesOf(bytes));
    std::int64_t nextID;
    {
        std::lock_guard service(service_->mutex);
        nextID = service_->nextID;
    }
    kept_.write(platform::Value{{"nextID", nextID}, {"contents", contents}, {"disks", disks}});
}

void CloudStandIn::setUser(User user) {
    std::lock_guard lock(mutex_);
    user_ = std::move(user);
    userSet_ = true;
}

void CloudStandIn::followSignOn(SignedOn source) {
    std::lock_guard lock(mutex_);
    signedOn_ = std::move(source);
}

void CloudStandIn::takeSignedOnAccount() {
    std::lock_guard lock(mutex_);
    if (userSet_ || !signedOn_) return;
    auto account = signedOn_();
    if (account && !account->empty()) user_.account = *account;
}

void CloudStandIn::checkTokensWith(TokenOwner owner) {
    std::lock_guard lock(mutex_);
    tokenOwner_ = std::move(owner);
}

CloudStandIn::User CloudStandIn::userOf(const httplib::Request& request) {
    TokenOwner owner;
    {
        std::lock_guard lock(mutex_);
        if (!userSet_) owner = tokenOwner_;
    }
    if (!owner) {
        takeSignedOnAccount();
        return user();
    }
    // "mobile:ACCOUNT:TOKEN", or the token alone in a form's field.
    User found = user();
    found.account.clear();
    found.token.clear();
    std::string credential;
    const std::string header = request.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) == 0)
        if (auto decoded = platform::Base64::decode(header.substr(6))) credential.assign(decoded->begin(), decoded->end());
    if (credential.rfind("mobile:", 0) != 0) return found;
    const auto colon = credential.find(':', 7);
    if (colon == std::string::npos) return found;
    const std::string account = credential.substr(7, colon - 7), token = credential.substr(colon + 1);
    if (owner(token) != account || account.empty()) return found;
    found.account = account;
    found.token = token;
    // The signed-in user that disk() and user() name for tests is the last one served.
    {
        std::lock_guard lock(mutex_);
        user_.account = account;
        user_.token = token;
    }
    return found;
}

CloudStandIn::User CloudStandIn::user() const {
    std::lock_guard lock(mutex_);
    return user_;
}

void CloudStandIn::useDiskModel(bool use) {
    std::lock_guard lock(mutex_);
    useDiskModel_ = use;
}

void CloudStandIn::script(const std::string& root, Scripted reply) {
    std::lock_guard lock(mutex_);
    scripted_[root] = std::move(reply);
}

std::shared_ptr<HeldReply> CloudStandIn::hold(const std::string& root) {
    return holdNext([root](const httplib::Request& request) { return rootOf(request.body) == root; });
}

bool CloudStandIn::rootBelongsToPath(const std::string& root, const std::string& path) {
    auto row = rowOf(root);
    return row && path == row->path;
}

bool CloudStandIn::rootNeedsDeviceHeader(const std::string& root) {
    auto row = rowOf(root);
    return row && row->deviceHeader;
}

std::optional<std::string> CloudStandIn::rootOf(const std::string& body) {
    xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return std::nullopt;
    std::optional<std::string> name;
    if (xmlNodePtr root = xmlDocGetRootElement(doc)) name = reinterpret_cast<const char*>(root->name);
    xmlFreeDoc(doc);
    return name;
}

std::optional<std::string> CloudStandIn::refusal(const httplib::Request& request, const std::string& root,
                                                 const User& u) const {
    auto row = rowOf(root);
    if (!row) return "unknown root " + root;
    if (request.path != row->path) return "root " + root + " does not belong to " + request.path;
    if (auto why = cloudheaders::commonHeaderRefusal(request)) return why;
    // The accessor always asks for the header form without zip.
    if (request.has_header("Content_Encoding")) return "Content_Encoding is not sent to the service interface";
    if (auto why = bodyRefusal(root, request.body)) return why;
    bool advert = root == "getAdvert";
    if (!advert && request.get_header_value("Content-Type") != "text/xml;charset=UTF-8")
        return "Content-Type is not text/xml;charset=UTF-8";
    std::string expected =
        "Basic " + platform::Base64::encode(platform::bytesOf("mobile:" + u.account + ":" + u.token));
    if (advert) {
        if (request.has_header("Authorization")) return "getAdvert carries no Authorization";
    } else if (request.get_header_value("Authorization") != expected) {
        return "Authorization does not match the signed-in user";
    }
    if (row->deviceHeader) return TransferService::deviceHeaderRefusal(request, u.deviceToken);
    return std::nullopt;
}

void CloudStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    answerInterface(request, response);
    keep();
    bool serve;
    {
        std::lock_guard lock(mutex_);
        serve = serveThumbnails_;
    }
    // The thumbnail addresses of the replies lead to this stand-in.
    static const std::string placeholder = "https://thumbnail.invalid/";
    if (!serve) return;
    const std::string own = url(kThumbnailPrefix);
    for (auto at = response.body.find(placeholder); at != std::string::npos;
         at = response.body.find(placeholder, at + own.size()))
        response.body.replace(at, placeholder.size(), own);
}

void CloudStandIn::answerThumbnail(const httplib::Request& request, httplib::Response& response) {
    // "<id>", "big/<id>" or "<size>/<id>": the picture's own bytes stand for every size.
    auto id = request.path.substr(request.path.rfind('/') + 1);
    auto bytes = transfer_.content(id);
    if (!bytes) {
        response.status = 404;
        response.set_content("no picture " + id, "text/plain; charset=utf-8");
        return;
    }
    response.set_content(*bytes, bytes->rfind("\x89PNG", 0) == 0 ? "image/png" : "image/jpeg");
}

void CloudStandIn::answerInterface(const httplib::Request& request, httplib::Response& response) {
    auto refuse = [&](const std::string& why) {
        response.status = 400;
        response.set_content(why, "text/plain; charset=utf-8");
    };
    if (request.method != "POST") return refuse("only POST is taken");
    auto root = rootOf(request.body);
    if (!root) return refuse("the body is not well-formed XML");
    const bool credentialed = rowOf(*root) && rowOf(*root)->path == request.path && *root != "getAdvert";
    const User u = credentialed ? userOf(request) : (takeSignedOnAccount(), user());
    // An expired token, or one that is not the account's, fails the request's
    // Basic credential: the service asks for authentication again, before it
    // reads what the request asks.
    if (credentialed && (sessionExpired() || u.account.empty())) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"cloud\"");
        response.set_content("the token has expired", "text/plain; charset=utf-8");
        return;
    }
    if (auto why = refusal(request, *root, u)) return refuse(*why);
    std::optional<Scripted> scripted;
    {
        std::lock_guard lock(mutex_);
        auto it = scripted_.find(*root);
        if (it != scripted_.end() && it->second.answeredFirst > 0) {
            --it->second.answeredFirst;
        } else if (it != scripted_.end()) {
            scripted = it->second;
            scripted_.erase(it);
        }
    }
    bool market = rowOf(*root)->market;
    if (scripted) {
        switch (scripted->kind) {
            case Scripted::Kind::ResultCode:
                response.set_content(resultReply(*root, market, scripted->resultCode, scripted->desc),
                                     "text/xml;charset=UTF-8");
                return;
            case Scripted::Kind::NotXml: response.set_content(scripted->text, "text/plain"); return;
            case Scripted::Kind::Status:
                response.status = scripted->status;
                response.set_content(resultReply(*root, market, "1", "status"), "text/xml;charset=UTF-8");
                return;
            case Scripted::Kind::Silence: return applyReply(Reply::silence(), request, response);
            case Scripted::Kind::Drop:
                // Cut off inside the reply: a connection closed before any
                // reply byte would be resent by the client on a fresh one.
                response.set_content_provider(
                    64, "text/xml;charset=UTF-8", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        if (offset == 0) sink.write("<?xml", 5);
                        return false;
                    });
                return;
        }
    }
    if (CloudMessageModel::handles(*root)) {
        auto answer = messages_.answer(*root, request.body, u.account);
        if (answer.refusal) return refuse(*answer.refusal);
        response.set_content(answer.body, "text/xml;charset=UTF-8");
        return;
    }
    if (CloudAccountModel::handles(*root)) {
        auto answer = accounts_.answer(*root, request.body, u.account);
        if (answer.refusal) return refuse(*answer.refusal);
        response.set_content(answer.body, "text/xml;charset=UTF-8");
        return;
    }
    bool model;
    {
        std::lock_guard lock(mutex_);
        model = useDiskModel_;
    }
    if (model && CloudDiskModel::handles(*root)) {
        response.set_content(disk(u.account).answer(*root, request.body, u.account), "text/xml;charset=UTF-8");
        return;
    }
    if (transfer_.answer(*root, request, response, {u.account, u.token, u.deviceToken})) return;
    auto body = fixture(*root);
    response.set_content(body.empty() ? resultReply(*root, market, "0", "") : body, "text/xml;charset=UTF-8");
}

void CloudStandIn::setFeedbackSlotUrl(std::optional<std::string> url) {
    std::lock_guard lock(mutex_);
    feedbackSlotUrl_ = std::move(url);
}

void CloudStandIn::handleFeedback(const httplib::Request& request, httplib::Response& response, bool upload) {
    auto refuse = [&](const std::string& why) {
        response.status = 400;
        response.set_content(why, "text/plain; charset=utf-8");
    };
    if (request.method != "POST" || !request.is_multipart_form_data()) return refuse("a multipart form POST is taken");
    static const std::vector<std::string> kSlotFields = {"Product", "TokenType", "Token", "FileName", "FileSize",
                                                         "UploadType"};
    static const std::vector<std::string> kFeedbackFields = {"Product", "clientType", "clientVersion", "Device",
                                                             "Os",      "Browser",    "Title",         "Content",
                                                             "fileId",  "tokenType",  "token"};
    const auto& expected = upload ? kSlotFields : kFeedbackFields;
    // The recorded body names the parts in the order they came.
    std::vector<std::string> order;
    std::string line;
    for (char c : request.body) {
        if (c != '\n') line += c;
        else order.push_back(std::move(line)), line.clear();
    }
    if (order != expected) {
        std::string got;
        for (const auto& name : order) got += (got.empty() ? "" : ",") + name;
        return refuse("the form's fields are not in order: " + got);
    }
    auto field = [&](const char* name) {
        auto it = request.files.find(name);
        return it == request.files.end() ? std::string() : it->second.content;
    };
    bool checked;
    {
        std::lock_guard lock(mutex_);
        checked = !userSet_ && tokenOwner_;
    }
    // The form names its sender twice, by the service headers' credential
    // and by its token field: it is taken only when both are the same
    // subscriber's, its live token. Its slot is that subscriber's upload.
    const std::string token = field(upload ? "Token" : "token");
    const User sender = userOf(request);
    const std::string credential =
        "Basic " + platform::Base64::encode(platform::bytesOf("mobile:" + sender.account + ":" + sender.token));
    const bool senders = !sender.account.empty() && token == sender.token &&
                         (checked || request.get_header_value("Authorization") == credential);
    auto reply = [&](const std::string& code, const std::string& msg, const std::string& inner = "") {
        namespace f = ndreply::feedback;
        response.set_content(cloudxml::kDeclaration + cloudxml::wrap(f::root, cloudxml::el(f::code, code) +
                                                                          cloudxml::el(f::msg, msg) + inner),
                             "text/xml;charset=UTF-8");
    };
    if (!senders) return reply("401", "the token is not the sender's own");
    if (!upload) return reply(field("Title").empty() ? "1" : "0", field("Title").empty() ? "a title is needed" : "ok");
    std::int64_t size = 0;
    try {
        size = std::stoll(field("FileSize"));
    } catch (...) {
        return reply("2", "FileSize is not a number");
    }
    if (field("FileName").empty() || size <= 0) return reply("2", "a file name and size are needed");
    auto task = transfer_.openTask(field("FileName"), size, "", {sender.account, sender.token, sender.deviceToken});
    std::string fileId, slot = url(TransferService::kUploadPath);
    {
        std::lock_guard lock(mutex_);
        fileId = "fb-file-" + std::to_string(nextFeedbackFile_++);
        if (feedbackSlotUrl_) slot = *feedbackSlotUrl_;
    }
    namespace f = ndreply::feedback;
    reply("0", "ok",
          cloudxml::wrap(f::result, cloudxml::el(f::url, slot) + cloudxml::el(f::fileId, fileId) +
                                        cloudxml::el(f::taskId, task)));
}

}  // namespace sandbox
