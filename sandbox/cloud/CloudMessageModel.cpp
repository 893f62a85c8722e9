#include "sandbox/cloud/CloudMessageModel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "sandbox/cloud/CloudXml.h"

namespace sandbox {
namespace {

using namespace cloudxml;
namespace msf = ndreply::message;
namespace caf = ndreply::catalog;

struct MessageRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::vector<std::string> kUniMsgFields = {
    "msgID", "oID",  "usr",     "rcv",    "snd",   "ttl",   "mType", "drct",  "lType",  "t",      "sz",
    "osz",   "flt",  "cc",      "bcc",    "ctlg",  "txt",   "txtType", "mCls", "mdType", "pID",   "impt",
    "dFlg",  "rdFlg", "rpFlg",  "state",  "fwdFlg", "cmnt", "cNum",  "attachInfo", "extInfo", "ctnLst"};
const std::vector<std::string> kCtnFields = {"sn", "name", "size", "type", "url", "cid", "ctn"};
const std::vector<std::string> kGetUniMsgFields = {
    "account", "ctlg", "numFlg", "mType", "srt", "lType", "dFlg", "srtDr", "rdFlg", "bNum",
    "eNum",    "snd",  "rcv",    "bTime", "eTime", "impt", "t",   "channelList", "threadFlag", "state"};
constexpr std::size_t kBatchLimit = 200;

std::vector<std::string> namesOf(xmlNodePtr parent) {
    std::vector<std::string> out;
    for (auto e : elements(parent)) out.emplace_back(reinterpret_cast<const char*>(e->name));
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

// Exactly these children, in this order.
void expectChildren(xmlNodePtr parent, const std::vector<std::string>& names, const std::string& what) {
    auto got = namesOf(parent);
    if (got != names) throw MessageRefused(what + " children are not in order: " + joined(got));
}

// These children in this order, each possibly left out.
void expectInOrder(xmlNodePtr parent, const std::vector<std::string>& names, const std::string& what) {
    std::size_t at = 0;
    for (const auto& got : namesOf(parent)) {
        while (at < names.size() && names[at] != got) ++at;
        if (at == names.size()) throw MessageRefused(what + " child " + got + " is out of order");
        ++at;
    }
}

// A list element whose `length` matches its `entry` children; their texts.
std::vector<std::string> listOf(xmlNodePtr list, const char* entry, const std::string& what) {
    if (!list) throw MessageRefused(what + " is missing");
    xmlChar* length = xmlGetProp(list, BAD_CAST "length");
    std::string declared = length ? reinterpret_cast<const char*>(length) : "";
    if (length) xmlFree(length);
    std::vector<std::string> out;
    for (auto e : elements(list)) {
        if (!named(e, entry)) throw MessageRefused(what + " holds another element than " + entry);
        out.push_back(contentOf(e));
    }
    if (declared != std::to_string(out.size())) throw MessageRefused(what + " length does not match its entries");
    return out;
}

CloudMessageModel::Message messageOf(xmlNodePtr uniMsg) {
    expectChildren(uniMsg, kUniMsgFields, "uniMsg");
    CloudMessageModel::Message m;
    for (auto e : elements(uniMsg)) {
        std::string name = reinterpret_cast<const char*>(e->name);
        if (name == "ctnLst") {
            auto items = elements(e);
            xmlChar* length = xmlGetProp(e, BAD_CAST "length");
            std::string declared = length ? reinterpret_cast<const char*>(length) : "";
            if (length) xmlFree(length);
            if (declared != std::to_string(items.size())) throw MessageRefused("ctnLst length does not match its entries");
            for (auto item : items) expectChildren(item, kCtnFields, "msgCtn");
            m.fields.emplace_back("ctnCount", std::to_string(items.size()));
            continue;
        }
        m.fields.emplace_back(name, contentOf(e));
    }
    return m;
}

std::string head(const std::string& code) { return openReply(ndreply::resultRoot.name, code); }
std::string failure(const std::string& code, const std::string& desc) {
    return head(code) + el(ndreply::frame::descChild, desc) + "</" + ndreply::resultRoot.name + ">";
}

std::string messageXml(const CloudMessageModel::Message& m) {
    std::string inner = el(msf::msgID, m.msgID);
    for (const auto& [name, value] : m.fields)
        if (name != msf::msgID.name && name != "ctnCount" && name != "extInfo") inner += el(name.c_str(), value);
    return wrap(msf::uniMsg, inner + cloudxml::listOf(msf::ctnLst, 0, ""));
}

std::int64_t numberOf(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

}  // namespace

std::string CloudMessageModel::Message::field(const std::string& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return {};
}

bool CloudMessageModel::handles(const std::string& root) {
    static const std::set<std::string> roots = {"addMsg",        "addMultiMsg",    "delCatalogMsg", "getUniMsg",
                                                "getUniMsgByID", "getMsgContacts", "mgtMessageInfo"};
    return roots.count(root) != 0;
}

void CloudMessageModel::reset() {
    std::lock_guard lock(mutex_);
    users_.clear();
    refusedOIDs_.clear();
    next_ = 1;
}

std::vector<CloudMessageModel::Message> CloudMessageModel::messagesOf(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(account);
    return it == users_.end() ? std::vector<Message>{} : it->second;
}

void CloudMessageModel::refuseOID(const std::string& oID, const std::string& errorCode) {
    std::lock_guard lock(mutex_);
    refusedOIDs_[oID] = errorCode;
}

CloudMessageModel::Answer CloudMessageModel::answer(const std::string& root, const std::string& body,
                                                    const std::string& account) {
    try {
        return {std::nullopt, reply(root, body, account)};
    } catch (const MessageRefused& refused) {
        return {std::string(refused.what()), {}};
    }
}

std::string CloudMessageModel::reply(const std::string& root, const std::string& body, const std::string& account) {
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8", XML_PARSE_NONET), xmlFreeDoc);
    xmlNodePtr top = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!top) throw MessageRefused("the body does not parse");
    std::lock_guard lock(mutex_);
    auto& store = users_[account];
    auto store1 = [&](Message m) {
        m.msgID = "msg" + std::to_string(next_++);
        store.push_back(std::move(m));
        return store.back().msgID;
    };

    if (root == "addMsg") {
        expectChildren(top, {"uniMsg", "usrType"}, "addMsg");
        auto id = store1(messageOf(child(top, "uniMsg")));
        return head("0") + wrap(msf::addMsgRt, el(msf::msgID, id) + wrap(msf::diskInfo, el(msf::cSize, 1) + el(msf::oSize, 1) +
                                                                              el(msf::sz, 1))) +
               "</result>";
    }
    if (root == "addMultiMsg") {
        expectChildren(top, {"msgList", "usrType"}, "addMultiMsg");
        auto list = child(top, "msgList");
        auto items = elements(list);
        xmlChar* length = xmlGetProp(list, BAD_CAST "length");
        std::string declared = length ? reinterpret_cast<const char*>(length) : "";
        if (length) xmlFree(length);
        if (declared != std::to_string(items.size())) throw MessageRefused("msgList length does not match its entries");
        if (items.size() > kBatchLimit) return failure("9008", "more than 200 messages");
        std::string succ, fail, dup;
        int nSucc = 0, nFail = 0, nDup = 0;
        for (auto item : items) {
            if (!named(item, "uniMsg")) throw MessageRefused("msgList holds another element than uniMsg");
            auto m = messageOf(item);
            auto oID = m.field("oID");
            auto refused = refusedOIDs_.find(oID);
            if (m.field("usr") != account || refused != refusedOIDs_.end()) {
                std::string code = refused != refusedOIDs_.end() ? refused->second : "9001";
                if (refused != refusedOIDs_.end()) refusedOIDs_.erase(refused);
                fail += wrap(msf::failMsgRt, el(msf::seq, oID) + el(msf::errorCode, code) + el(msf::desc, "refused"));
                ++nFail;
            } else if (!oID.empty() && std::any_of(store.begin(), store.end(),
                                                   [&](const Message& s) { return s.field("oID") == oID; })) {
                dup += wrap(msf::dupMsgRt, el(msf::seq, oID));
                ++nDup;
            } else {
                store1(std::move(m));
                succ += wrap(msf::succAddMsgRt, el(msf::seq, oID));
                ++nSucc;
            }
        }
        return head("0") +
               wrap(msf::addMultiMsgRt, cloudxml::listOf(msf::succMsgRtList, static_cast<std::size_t>(nSucc), succ) +
                                         cloudxml::listOf(msf::failMsgRtList, static_cast<std::size_t>(nFail), fail) +
                                         cloudxml::listOf(msf::dupMsgRtList, static_cast<std::size_t>(nDup), dup)) +
               "</result>";
    }
    if (root == "delCatalogMsg") {
        expectChildren(top, {"ownerMSISDN", "catalogIDs", "msgIDs"}, "delCatalogMsg");
        auto owner = contentOf(child(top, "ownerMSISDN"));
        if (!owner.empty() && owner != account) return failure("9403", "another user's messages");
        auto catalogs = listOf(child(top, "catalogIDs"), "ID", "catalogIDs");
        auto ids = listOf(child(top, "msgIDs"), "ID", "msgIDs");
        if (catalogs.size() + ids.size() > kBatchLimit) return failure("9008", "more than 200 IDs");
        std::set<std::string> gone(ids.begin(), ids.end());
        std::set<std::string> folders(catalogs.begin(), catalogs.end());
        store.erase(std::remove_if(store.begin(), store.end(),
                                   [&](const Message& m) {
                                       return gone.count(m.msgID) != 0 || folders.count(m.field("ctlg")) != 0;
                                   }),
                    store.end());
        return head("0") + "</" + ndreply::resultRoot.name + ">";
    }
    if (root == "getUniMsg") {
        expectChildren(top, kGetUniMsgFields, "getUniMsg");
        if (contentOf(child(top, "account")) != account) return failure("9403", "another user's messages");
        auto folder = contentOf(child(top, "ctlg"));
        auto b = numberOf(contentOf(child(top, "bNum")));
        auto e = numberOf(contentOf(child(top, "eNum")));
        if (b < 1 || e < b) return failure("9002", "the page is not valid");
        std::vector<const Message*> chosen;
        for (const auto& m : store)
            if (folder.empty() || m.field("ctlg") == folder) chosen.push_back(&m);
        std::string list, folders;
        std::set<std::string> seen;
        std::int64_t unread = 0, count = 0;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const auto& m = *chosen[i];
            unread += m.field("rdFlg") == "0";
            auto position = static_cast<std::int64_t>(i) + 1;
            if (position < b || position > e) continue;
            list += messageXml(m);
            ++count;
            if (seen.insert(m.field("ctlg")).second)
                folders += wrap(msf::catalogEntry, el(caf::catalogID, m.field("ctlg")) + el(caf::catalogName, "messages") +
                                                   el(caf::catalogType, 1));
        }
        return head("0") +
               wrap(msf::uniMsgSet, el(msf::count, static_cast<std::int64_t>(chosen.size())) + el(msf::unrdMsgSum, unread) +
                                     cloudxml::listOf(msf::ctlgList, seen.size(), folders) +
                                     cloudxml::listOf(msf::msgLst, static_cast<std::size_t>(count), list)) +
               "</result>";
    }
    if (root == "getUniMsgByID") {
        expectChildren(top, {"account", "msgID"}, "getUniMsgByID");
        if (contentOf(child(top, "account")) != account) return failure("9403", "another user's messages");
        auto id = contentOf(child(top, "msgID"));
        for (const auto& m : store)
            if (m.msgID == id)
                return head("0") +
                       wrap(msf::uniMsgDtlWithAtt,
                            wrap(msf::uniMsgDtl, messageXml(m) + wrap(msf::rcvRpt, wrap(msf::msgRcvRpt, el(msf::rcv, m.field("rcv")) +
                                                                                               el(msf::stat, 1))))) +
                       "</result>";
        return failure("9404", "no such message");
    }
    if (root == "getMsgContacts") {
        expectInOrder(top, {"MSISDN", "catalogID", "logType", "operation", "startNum", "endNum", "reFreshFlag", "msgType"},
                      "getMsgContacts");
        if (contentOf(child(top, "MSISDN")) != account) return failure("9403", "another user's contacts");
        struct Entry {
            std::int64_t count = 0, unread = 0;
            std::string maxTime, text;
        };
        std::map<std::string, Entry> byContact;
        for (const auto& m : store) {
            auto& entry = byContact[m.field("drct") == "1" ? m.field("rcv") : m.field("snd")];
            ++entry.count;
            entry.unread += m.field("rdFlg") == "0";
            if (m.field("t") >= entry.maxTime) {
                entry.maxTime = m.field("t");
                entry.text = m.field("txt");
            }
        }
        std::string inner;
        for (const auto& [contact, e] : byContact)
            inner += wrap(msf::msgContact, el(msf::MSISDN, contact) + el(msf::msgNum, e.count) + el(msf::unReadMsgNum, e.unread) +
                                            el(msf::maxTime, e.maxTime) + el(msf::msgType, 1) + el(msf::msgCtnt, e.text));
        return head("0") + wrap(msf::array, inner) + "</" + ndreply::resultRoot.name + ">";
    }
    // mgtMessageInfo: 1 marks read, 2 deletes.
    expectInOrder(top, {"ownerMSISDN", "catalogID", "messageID", "operate", "logType", "msgIdType", "msgType", "contact"},
                  "mgtMessageInfo");
    if (contentOf(child(top, "ownerMSISDN")) != account) return failure("9403", "another user's messages");
    std::vector<std::string> ids;
    if (auto list = child(top, "messageID")) ids = listOf(list, "ID", "messageID");
    auto operate = numberOf(contentOf(child(top, "operate")));
    std::set<std::string> chosen(ids.begin(), ids.end());
    if (operate == 2) {
        store.erase(std::remove_if(store.begin(), store.end(), [&](const Message& m) { return chosen.count(m.msgID); }),
                    store.end());
    } else if (operate == 1) {
        for (auto& m : store)
            if (chosen.count(m.msgID))
                for (auto& [name, value] : m.fields)
                    if (name == "rdFlg") value = "1";
    } else {
        return failure("9002", "unknown operate code");
    }
    return head("0") + "</" + ndreply::resultRoot.name + ">";
}

}  // namespace sandbox
