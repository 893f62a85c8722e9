#include "sandbox/cloud/TransferService.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <algorithm>
#include <regex>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "sandbox/Markup.h"
#include "sandbox/cloud/CloudXml.h"

namespace sandbox {
namespace {

using cloudxml::child;
using cloudxml::contentOf;
using cloudxml::elements;
using Names = std::vector<std::string>;

struct Document {
    xmlDocPtr doc = nullptr;
    explicit Document(const std::string& body)
        : doc(xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
    ~Document() {
        if (doc) xmlFreeDoc(doc);
    }
    xmlNodePtr root() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
};

std::string nameOf(xmlNodePtr node) { return reinterpret_cast<const char*>(node->name); }

Names names(xmlNodePtr node) {
    Names out;
    for (auto child : elements(node)) out.push_back(nameOf(child));
    return out;
}

std::string childText(xmlNodePtr node, const char* name) { return contentOf(child(node, name)); }

std::optional<std::string> attribute(xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

// Element names against a pattern of names, "name?" (optional) and "name+" (one or more).
bool matches(const Names& got, const Names& pattern) {
    std::size_t at = 0;
    for (const auto& token : pattern) {
        char mark = token.back();
        std::string name = mark == '?' || mark == '+' ? token.substr(0, token.size() - 1) : token;
        if (mark == '+') {
            if (at >= got.size() || got[at] != name) return false;
            while (at < got.size() && got[at] == name) ++at;
        } else if (at < got.size() && got[at] == name) {
            ++at;
        } else if (mark != '?') {
            return false;
        }
    }
    return at == got.size();
}

std::string join(const Names& list) {
    std::string out;
    for (const auto& n : list) out += (out.empty() ? "" : ",") + n;
    return out;
}

// Children in the order the interface gives them, and a "length" that counts the items.
std::optional<std::string> orderRefusal(const std::string& root, xmlNodePtr element) {
    static const std::map<std::string, Names> tops = {
        {"pcUploadFileRequest", {"ownerMSISDN", "fileCount", "totalSize", "uploadContentList", "newCatalogName",
                                 "parentCatalogID", "operation", "path", "manualRename"}},
        {"syncUploadTaskInfo", {"account", "taskList"}},
        {"delUploadTask", {"account", "taskID", "fileName", "path?"}},
        {"downloadRequest", {"appName", "MSISDN", "contentID", "ownerMSISDN", "entryShareCatalogID", "operation",
                             "fileVersion", "path?"}},
        {"addOffLineTask", {"MSISDN", "url", "catalogID"}},
        {"getOffLine", {"MSISDN", "status", "startNumber", "endNumber"}},
        {"updateOffLineTask", {"MSISDN", "array", "state"}},
    };
    static const std::map<std::string, std::pair<std::string, Names>> lists = {
        {"uploadContentList",
         {"uploadContentInfo", {"contentName", "contentSize", "contentDesc", "contentTAGList", "comlexFlag", "comlexCID",
                                "resCID+", "digest", "updateContentID", "fileEtag", "fileVersion", "exif?"}}},
        {"taskList", {"liteTaskInfo", {"taskID", "contentID", "path"}}},
        {"array", {"offline", {"contentID", "ctnName", "dlUrl", "decodeUrl", "urlHash", "state", "totalSize", "revSize",
                               "priority", "createTime", "startTime", "endTime"}}},
    };
    auto top = tops.find(root);
    if (top == tops.end()) return "unknown root " + root;
    if (!matches(names(element), top->second))
        return root + " children are " + join(names(element)) + ", not " + join(top->second);
    for (const auto& [listName, item] : lists) {
        xmlNodePtr list = child(element, listName.c_str());
        if (!list) continue;
        auto items = elements(list);
        if (attribute(list, "length") != std::to_string(items.size())) return listName + " length does not count its items";
        for (auto entry : items) {
            if (nameOf(entry) != item.first) return listName + " holds " + nameOf(entry);
            if (!matches(names(entry), item.second))
                return item.first + " children are " + join(names(entry)) + ", not " + join(item.second);
        }
    }
    return std::nullopt;
}

std::string gunzip(const std::string& body, bool* ok) {
    z_stream stream{};
    *ok = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK;
    if (!*ok) return {};
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    char buffer[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    *ok = status == Z_STREAM_END;
    return out;
}

std::string md5Hex(const std::string& bytes) {
    return platform::Hex::encode(platform::Digest::md5(platform::bytesOf(bytes)));
}

std::string reply(const std::string& root, const std::string& code, const std::string& inner = "") {
    return cloudxml::codedReply(root, code, inner);
}

// The announcement's reply: the task, where its bytes go, and the one content it makes.
std::string uploadReply(const std::string& root, const std::string& taskID, const std::string& url,
                        const std::string& contentID, const std::string& name, const std::string& needUpload) {
    namespace f = ndreply::upload;
    using cloudxml::el;
    using cloudxml::wrap;
    std::string content = el(f::contentID, contentID) + el(f::contentName, name) + el(f::isNeedUpload, needUpload) +
                          el(f::fileEtag, 0) + el(f::fileVersion, 0);
    return reply(root, "0", wrap(f::result, el(f::taskID, taskID) + el(f::redirectionUrl, url) +
                                                wrap(f::newContentList, wrap(f::newContent, content))));
}

constexpr const char* kUnknown = "9119";
const char* const kOfflineFields[] = {"contentID", "ctnName",  "dlUrl",     "decodeUrl", "urlHash",   "state",
                                      "totalSize", "revSize",  "priority",  "createTime", "startTime", "endTime"};

void refuse(httplib::Response& response, const std::string& why) {
    response.status = 400;
    response.set_content(why, "text/plain; charset=utf-8");
}

}  // namespace

TransferService::Failure TransferService::Failure::httpStatus(int status, std::optional<std::string> resultCode) {
    Failure f;
    f.status = status;
    f.resultCode = std::move(resultCode);
    return f;
}
TransferService::Failure TransferService::Failure::notXml() {
    Failure f;
    f.kind = Kind::NotXml;
    return f;
}
TransferService::Failure TransferService::Failure::silence() {
    Failure f;
    f.kind = Kind::Silence;
    return f;
}
TransferService::Failure TransferService::Failure::pass() {
    Failure f;
    f.kind = Kind::Pass;
    return f;
}
TransferService::Failure TransferService::Failure::drop() {
    Failure f;
    f.kind = Kind::Drop;
    return f;
}

void TransferService::attach(StandInServer& server) {
    server_ = &server;
    server.route("*", kUploadPath, [this](const httplib::Request& q, httplib::Response& r) {
        handleRange(q, r);
        std::function<void()> answered;
        {
            std::lock_guard lock(mutex_);
            answered = onRangeAnswered_;
        }
        if (answered) answered();
    });
    server.route("*", std::string(kDownloadPrefix) + "*",
                 [this](const httplib::Request& q, httplib::Response& r) { handleDownload(q, r); });
}

void TransferService::setOnStored(std::function<void(const Task&)> stored) {
    std::lock_guard lock(mutex_);
    onStored_ = std::move(stored);
}

void TransferService::setContentSource(ContentSource source) {
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

std::optional<std::string> TransferService::bytesOf(const std::string& contentID) const {
    if (auto it = contents_.find(contentID); it != contents_.end()) return it->second;
    return source_ ? source_(contentID) : std::nullopt;
}

std::string TransferService::base() const {
    return addressBase_ ? *addressBase_ : (server_ ? server_->baseUrl() : std::string());
}

bool TransferService::answer(const std::string& root, const httplib::Request& request, httplib::Response& response,
                             const Account& account) {
    static const std::vector<std::string> roots = {"pcUploadFileRequest", "syncUploadTaskInfo", "delUploadTask",
                                                   "downloadRequest",     "addOffLineTask",     "getOffLine",
                                                   "updateOffLineTask"};
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) return false;
    Document document(request.body);
    xmlNodePtr element = document.root();
    if (auto why = orderRefusal(root, element)) {
        refuse(response, *why);
        return true;
    }
    std::lock_guard lock(mutex_);
    std::string out;
    if (root == "pcUploadFileRequest") {
        xmlNodePtr first = elements(child(element, "uploadContentList")).empty()
                               ? nullptr
                               : elements(child(element, "uploadContentList")).front();
        std::string digest = childText(first, "digest"), name = childText(first, "contentName");
        std::int64_t size = std::strtoll(childText(element, "totalSize").c_str(), nullptr, 10);
        Task task;
        task.taskID = "T" + std::to_string(next_);
        task.name = servedName_ ? *servedName_ : name;
        servedName_.reset();
        task.size = size;
        task.digest = digest;
        task.parentCatalogID = childText(element, "parentCatalogID");
        task.contentID = "C" + std::to_string(next_++);
        task.owner = account;
        std::string needUpload = "1";
        auto held = digests_.find(digest);
        // Bytes the service holds already make the new content at once; the
        // task stays open for a client that sends them anyway.
        if (held != digests_.end()) {
            needUpload = "0";
            contents_[task.contentID] = contents_[held->second];
            if (onStored_) onStored_(task);
        }
        tasks_[task.taskID] = task;
        out = uploadReply(root, task.taskID, base() + kUploadPath, task.contentID, task.name, needUpload);
    } else if (root == "syncUploadTaskInfo") {
        std::string infos;
        for (auto lite : elements(child(element, "taskList"))) {
            auto it = tasks_.find(childText(lite, "taskID"));
            if (it == tasks_.end()) continue;
            const auto& task = it->second;
            auto forced = progressOverride_.find(task.taskID);
            std::int64_t pgs = forced != progressOverride_.end() ? forced->second : task.received;
            if (forced != progressOverride_.end()) progressOverride_.erase(forced);
            infos += "<uploadTaskInfo><taskID>" + task.taskID + "</taskID><uploadURL>" + escapedMarkup(base()) + kUploadPath +
                     "</uploadURL><fileUploadInfos><fileUploadInfo><fName>" + escapedMarkup(task.name) + "</fName><pgs>" +
                     std::to_string(pgs) + "</pgs><contentID>" + task.contentID +
                     "</contentID></fileUploadInfo></fileUploadInfos></uploadTaskInfo>";
        }
        out = infos.empty() ? reply(root, kUnknown) : reply(root, "0", "<array>" + infos + "</array>");
    } else if (root == "delUploadTask") {
        out = reply(root, tasks_.erase(childText(element, "taskID")) ? "0" : kUnknown);
    } else if (root == "downloadRequest") {
        auto id = childText(element, "contentID");
        out = bytesOf(id) ? reply(root, "0", "<String>" + escapedMarkup(base()) + kDownloadPrefix + id + "</String>")
                                  : reply(root, kUnknown);
    } else if (root == "addOffLineTask") {
        OfflineTask task;
        task.fields["contentID"] = "O" + std::to_string(next_++);
        task.fields["dlUrl"] = childText(element, "url");
        task.fields["state"] = "0";
        offline_.push_back(task);
        out = reply(root, "0");
    } else if (root == "getOffLine") {
        std::string list;
        for (const auto& task : offline_) {
            list += "<offLine>";
            for (const char* field : kOfflineFields) {
                auto it = task.fields.find(field);
                if (it != task.fields.end()) list += std::string("<") + field + ">" + escapedMarkup(it->second) + "</" + field + ">";
            }
            list += "</offLine>";
        }
        out = reply(root, "0", "<array>" + list + "</array>");
    } else {
        auto state = childText(element, "state");
        for (auto entry : elements(child(element, "array")))
            for (auto& task : offline_)
                if (task.fields["contentID"] == childText(entry, "contentID")) task.fields["state"] = state;
        out = reply(root, "0");
    }
    response.set_content(out, "text/xml;charset=UTF-8");
    return true;
}

bool TransferService::applyFailure(std::deque<Failure>& queue, const httplib::Request& request,
                                   httplib::Response& response) {
    std::optional<Failure> failure;
    {
        std::lock_guard lock(mutex_);
        if (queue.empty()) return false;
        failure = queue.front();
        queue.pop_front();
    }
    switch (failure->kind) {
        case Failure::Kind::Status:
            response.status = failure->status;
            response.set_content(
                "<?xml version=\"1.0\"?>" +
                    cloudxml::wrap(ndreply::range::refusal,
                                   failure->resultCode
                                       ? cloudxml::el(ndreply::frame::resultCodeChild, *failure->resultCode)
                                       : std::string()),
                                 "text/xml;charset=UTF-8");
            break;
        case Failure::Kind::NotXml:
            response.status = 500;
            response.set_content("<<not xml", "text/plain");
            break;
        case Failure::Kind::Silence: server_->applyReply(Reply::silence(), request, response); break;
        case Failure::Kind::Drop: server_->applyReply(Reply::drop(), request, response); break;
        case Failure::Kind::Pass: return false;
    }
    return true;
}

std::optional<std::string> TransferService::deviceHeaderRefusal(const httplib::Request& request,
                                                               const std::string& deviceToken) {
    if (deviceToken.empty()) {
        // httplib drops a header line whose value is empty, so the empty
        // "x-deviceid" of a client without a device token arrives as none.
        if (!request.get_header_value("x-deviceid").empty()) return "x-deviceid does not match the device";
        return std::nullopt;
    }
    if (!request.has_header("x-deviceid")) return "x-deviceid is missing";
    auto device = platform::Hex::encode(platform::Digest::md5(platform::bytesOf(deviceToken)), platform::Hex::Case::Upper);
    if (request.get_header_value("x-deviceid") != device) return "x-deviceid does not match the device";
    return std::nullopt;
}

void TransferService::handleRange(const httplib::Request& request, httplib::Response& response) {
    if (request.method != "POST") return refuse(response, "only POST is taken");
    // A range answers to the account that opened its task, not to whoever
    // signed in since; one of no task the service opened goes to no one and
    // is refused below.
    std::optional<Account> owner;
    {
        std::lock_guard lock(mutex_);
        if (auto task = tasks_.find(request.get_header_value("uploadTaskID")); task != tasks_.end())
            owner = task->second.owner;
    }
    if (owner) {
        std::string expected = "Basic " + platform::Base64::encode(platform::bytesOf("mobile:mobile:" + owner->account +
                                                                                     ":" + owner->token));
        if (request.get_header_value("Authorization") != expected) return refuse(response, "Authorization does not match");
        if (auto why = deviceHeaderRefusal(request, owner->deviceToken)) return refuse(response, *why);
    }
    if (request.get_header_value("Content-Type").rfind("name=", 0) != 0) return refuse(response, "Content-Type is not name=");
    if (request.get_header_value("rangeType") != "0") return refuse(response, "rangeType is not 0");
    if (applyFailure(rangeFailures_, request, response)) return;
    std::string body = request.body;
    // The server may have inflated the body already.
    bool gzipped = body.size() > 2 && static_cast<unsigned char>(body[0]) == 0x1f && static_cast<unsigned char>(body[1]) == 0x8b;
    if (request.get_header_value("Content-Encoding") == "gzip" && gzipped) {
        bool ok = false;
        body = gunzip(request.body, &ok);
        if (!ok) return refuse(response, "the gzipped body does not inflate");
    }
    static const std::regex range(R"(bytes=(\d+)-(\d+))");
    std::smatch m;
    auto header = request.get_header_value("Range");
    if (!std::regex_match(header, m, range)) return refuse(response, "Range is not bytes=a-b: " + header);
    std::int64_t first = std::stoll(m[1]), last = std::stoll(m[2]);
    if (last < first || last - first + 1 != static_cast<std::int64_t>(body.size()))
        return refuse(response, "Range " + header + " does not match a body of " + std::to_string(body.size()));
    bool completes = false;
    {
        std::lock_guard lock(mutex_);
        auto it = tasks_.find(request.get_header_value("uploadTaskID"));
        completes = it != tasks_.end() && first == it->second.received && last + 1 == it->second.size;
    }
    if (completes && applyFailure(lastRangeFailures_, request, response)) return;
    std::lock_guard lock(mutex_);
    auto it = tasks_.find(request.get_header_value("uploadTaskID"));
    if (it == tasks_.end()) return refuse(response, "uploadTaskID is unknown");
    auto& task = it->second;
    if (request.get_header_value("contentSize") != std::to_string(task.size)) return refuse(response, "contentSize is not the size");
    if (first != task.received)
        return refuse(response, "the range starts at " + std::to_string(first) + ", the service holds " +
                                    std::to_string(task.received));
    if (last >= task.size) return refuse(response, "the range ends beyond the content");
    task.received += static_cast<std::int64_t>(body.size());
    if (discard_) {
        response.set_content(reply(ndreply::range::root.name, "0"), "text/xml;charset=UTF-8");
        return;
    }
    task.bytes += body;
    if (task.received == task.size) {
        // A task opened without a digest (the feedback attachment) keeps what came.
        if (!task.digest.empty() && md5Hex(task.bytes) != task.digest) {
            task.bytes.clear();
            task.received = 0;
            return refuse(response, "the bytes do not match the announced MD5");
        }
        contents_[task.contentID] = task.bytes;
        if (!task.digest.empty()) digests_[task.digest] = task.contentID;
        if (onStored_) onStored_(task);
    }
    response.set_content(reply(ndreply::range::root.name, "0"), "text/xml;charset=UTF-8");
}

void TransferService::handleDownload(const httplib::Request& request, httplib::Response& response) {
    if (request.method != "GET") return refuse(response, "only GET is taken");
    if (applyFailure(downloadFailures_, request, response)) return;
    std::string id = request.path.substr(std::string(kDownloadPrefix).size());
    std::string bytes;
    {
        std::lock_guard lock(mutex_);
        auto found = bytesOf(id);
        if (!found) {
            response.status = 404;
            response.set_content("no such content", "text/plain");
            return;
        }
        bytes = std::move(*found);
    }
    static const std::regex range(R"(bytes=(\d+)-)");
    std::smatch m;
    auto header = request.get_header_value("Range");
    if (std::regex_match(header, m, range)) {
        auto from = static_cast<std::size_t>(std::stoull(m[1]));
        if (from >= bytes.size()) {
            response.status = 416;
            return;
        }
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(bytes.size() - 1) +
                                                 "/" + std::to_string(bytes.size()));
        response.set_content(bytes.substr(from), "application/octet-stream");
        return;
    }
    response.set_content(bytes, "application/octet-stream");
}

void TransferService::setAddressBase(std::string base) {
    std::lock_guard lock(mutex_);
    addressBase_ = std::move(base);
}

std::string TransferService::addContent(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    std::string id = "C" + std::to_string(next_++);
    (void)name;
    digests_[md5Hex(bytes)] = id;
    contents_[id] = std::move(bytes);
    return id;
}

std::map<std::string, std::string> TransferService::storedContents() const {
    std::lock_guard lock(mutex_);
    return contents_;
}

void TransferService::restoreContents(const std::map<std::string, std::string>& contents) {
    std::lock_guard lock(mutex_);
    for (const auto& [id, bytes] : contents) {
        contents_[id] = bytes;
        digests_[md5Hex(bytes)] = id;
        // Tasks and contents share one sequence: a new one must not take a restored ID.
        if (id.size() > 1 && id.size() < 10 && id.find_first_not_of("0123456789", 1) == std::string::npos)
            next_ = std::max(next_, std::stoi(id.substr(1)) + 1);
    }
}

void TransferService::setOnRangeAnswered(std::function<void()> answered) {
    std::lock_guard lock(mutex_);
    onRangeAnswered_ = std::move(answered);
}

std::optional<std::string> TransferService::content(const std::string& contentID) const {
    std::lock_guard lock(mutex_);
    auto it = contents_.find(contentID);
    return it == contents_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

bool TransferService::holdsDigest(const std::string& digest) const {
    std::lock_guard lock(mutex_);
    return digests_.count(digest) != 0;
}

std::vector<TransferService::Task> TransferService::tasks() const {
    std::lock_guard lock(mutex_);
    std::vector<Task> out;
    for (const auto& [id, task] : tasks_) out.push_back(task);
    return out;
}

std::optional<TransferService::Task> TransferService::task(const std::string& taskID) const {
    std::lock_guard lock(mutex_);
    auto it = tasks_.find(taskID);
    return it == tasks_.end() ? std::nullopt : std::optional<Task>(it->second);
}

void TransferService::dropTask(const std::string& taskID) {
    std::lock_guard lock(mutex_);
    tasks_.erase(taskID);
}

void TransferService::overrideProgress(const std::string& taskID, std::int64_t pgs) {
    std::lock_guard lock(mutex_);
    progressOverride_[taskID] = pgs;
}

void TransferService::serveContentName(std::string name) {
    std::lock_guard lock(mutex_);
    servedName_ = std::move(name);
}

void TransferService::failNextRange(Failure failure) {
    std::lock_guard lock(mutex_);
    rangeFailures_.push_back(std::move(failure));
}

void TransferService::failLastRange(Failure failure) {
    std::lock_guard lock(mutex_);
    lastRangeFailures_.push_back(std::move(failure));
}

void TransferService::failNextDownload(Failure failure) {
    std::lock_guard lock(mutex_);
    downloadFailures_.push_back(std::move(failure));
}

std::size_t TransferService::failuresLeft() const {
    std::lock_guard lock(mutex_);
    return rangeFailures_.size() + lastRangeFailures_.size() + downloadFailures_.size();
}

std::string TransferService::openTask(const std::string& name, std::int64_t size, const std::string& digest,
                                      Account owner) {
    std::lock_guard lock(mutex_);
    Task task;
    task.taskID = "T" + std::to_string(next_);
    task.contentID = "C" + std::to_string(next_++);
    task.name = name;
    task.size = size;
    task.digest = digest;
    task.owner = std::move(owner);
    tasks_[task.taskID] = task;
    return task.taskID;
}

void TransferService::setDiscardBytes(bool discard) {
    std::lock_guard lock(mutex_);
    discard_ = discard;
}

std::vector<TransferService::OfflineTask> TransferService::offlineTasks() const {
    std::lock_guard lock(mutex_);
    return offline_;
}

void TransferService::addOfflineTask(OfflineTask task) {
    std::lock_guard lock(mutex_);
    offline_.push_back(std::move(task));
}

void TransferService::reset() {
    std::lock_guard lock(mutex_);
    addressBase_.reset();
    tasks_.clear();
    contents_.clear();
    digests_.clear();
    progressOverride_.clear();
    servedName_.reset();
    rangeFailures_.clear();
    lastRangeFailures_.clear();
    downloadFailures_.clear();
    offline_.clear();
    discard_ = false;
}

}  // namespace sandbox
