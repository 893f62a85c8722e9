#include "sandbox/cloud/CloudAccountModel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

#include "sandbox/cloud/CloudXml.h"

namespace sandbox {
namespace {

using namespace cloudxml;
namespace acf = ndreply::account;
namespace lkf = ndreply::appLock;
namespace prf = ndreply::profile;
namespace mkf = ndreply::market;

// One child of a request element: its name and whether it is always sent.
struct Field {
    const char* name;
    bool required;
};
struct Schema {
    const char* root;
    // The request element below the root, or nullptr: the fields are the root's.
    const char* request;
    std::vector<Field> fields;
    bool market;
};

constexpr bool R = true;
constexpr bool O = false;

const std::vector<Schema>& schemas() {
    static const std::vector<Schema> all = {
        {"setSvcSetting", "setSvcSettingReq",
         {{"account", R}, {"loginNotify", O}, {"loginNotify4G3", O}, {"closeTaTa", O}, {"shareNotify", O}}, false},
        {"getSvcSetting", "getSvcSettingReq", {{"account", R}}, false},
        {"getLoginRec", "getLoginRecReq", {{"account", R}, {"bNum", R}, {"eNum", R}, {"bTime", R}, {"eTime", R}}, false},
        {"delLoginRec", "delLoginRecReq", {{"account", R}, {"ids", O}}, false},
        {"getAppBackupStatus", "getAppBackupStatusReq",
         {{"account", R}, {"userAgent", R}, {"ua", R}, {"os", R}, {"needMmUrl", R}, {"apps", O}}, false},
        {"updateAppBackupList", "updateAppBackupListReq", {{"account", R}, {"os", R}, {"updateApps", O}}, false},
        {"getAppBackupList", "getAppBackupListReq",
         {{"account", R}, {"os", R}, {"userAgent", R}, {"ua", R}, {"state", R}, {"srt", R}, {"srtDr", R}, {"bNum", R},
          {"eNum", R}, {"sync", R}},
         false},
        {"sendNotifySMS", "sendNotifySMSReq", {{"account", R}, {"type", R}, {"linkID", R}, {"recvMSISDN", O}}, false},
        {"sendNotifyEmail", "sendNotifyEmailReq", {{"account", R}, {"type", R}, {"linkID", R}, {"recvEmail", O}}, false},
        {"recordOprLogEx", nullptr, {{"userBehaviorLog", R}}, false},
        {"getUsrRank", nullptr, {{"account", R}}, false},
        {"getLevel", "getLevelReq", {{"level", R}}, false},
        {"getUsrTask", "getUsrTaskReq", {{"account", R}, {"type", O}}, false},
        {"reportRankOpr", "reportRankOprReq", {{"account", R}, {"rankOprs", R}}, false},
        {"getPubAcc", "getPubAccReq",
         {{"account", R}, {"pubaccount", O}, {"name", O}, {"desc", O}, {"status", O}, {"suffix_url", O},
          {"sharelevel", O}, {"recommflag", O}, {"cntlabel", O}, {"agreeflag", O}, {"subflag", O}, {"hide", O},
          {"provCode", O}, {"fansnum", O}, {"chargeType", O}, {"pagetoken", O}},
         false},
        {"crtSubPubAcc", "crtSubPubAccReq", {{"account", R}, {"pubaccount", O}, {"subflag", R}}, false},
        {"getPubAccModRecord", "getPubAccModRecordReq", {{"pubaccount", O}, {"pagetoken", O}, {"fileNum", R}}, false},
        {"queryUserInfos", "queryUserInfosReq", {{"account", R}, {"filter", R}}, false},
        {"getAppLoginStatus", nullptr, {{"account", R}}, false},
        {"appLogin", nullptr, {{"account", R}, {"pwd", R}}, false},
        {"appLogout", nullptr, {{"account", R}}, false},
        {"setAppPwd", nullptr, {{"account", R}, {"newpwd", R}}, false},
        {"getAppPwd", nullptr, {{"account", R}}, false},
        {"setPwdForgot", "setPwdForgotReq", {{"account", R}, {"email", R}, {"question", R}, {"answer", R}}, false},
        {"getPwdQuestion", "getPwdQuestionReq", {{"account", R}}, false},
        {"findPwd", "findPwdReq", {{"account", R}, {"answer", R}}, false},
        {"getMissionInfo", nullptr, {{"account", R}}, true},
        {"rptMission", nullptr, {{"account", R}, {"missionId", R}, {"finishCount", R}}, true},
        {"rptInvitation", nullptr, {{"inviteCode", R}}, true},
        {"getPushMsg", nullptr, {{"account", R}}, true},
        {"getAdvert", nullptr,
         {{"advertPos", R}, {"provCode", O}, {"areaCode", O}, {"startNumber", R}, {"endNumber", R}}, true},
        {"rptClickMsg", nullptr, {{"account", R}, {"msgInfoId", R}}, true},
    };
    return all;
}

const Schema* schemaOf(const std::string& root) {
    for (const auto& s : schemas())
        if (root == s.root) return &s;
    return nullptr;
}

// The children must follow the schema's order, each at most once, with every
// required one present.
std::optional<std::string> orderError(xmlNodePtr container, const Schema& schema) {
    std::size_t next = 0;
    std::set<std::string> seen;
    for (xmlNodePtr child : elements(container)) {
        std::string name = reinterpret_cast<const char*>(child->name);
        std::size_t at = next;
        while (at < schema.fields.size() && name != schema.fields[at].name) {
            if (schema.fields[at].required) return std::string(schema.fields[at].name) + " is missing before " + name;
            ++at;
        }
        if (at == schema.fields.size())
            return seen.count(name) ? name + " comes twice" : name + " is not taken here or out of order";
        seen.insert(name);
        next = at + 1;
    }
    for (; next < schema.fields.size(); ++next)
        if (schema.fields[next].required) return std::string(schema.fields[next].name) + " is missing";
    return std::nullopt;
}

struct Doc {
    explicit Doc(const std::string& body)
        : doc(xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
    ~Doc() {
        if (doc) xmlFreeDoc(doc);
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    xmlNodePtr root() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
    xmlDocPtr doc;
};

std::int64_t number(xmlNodePtr parent, const char* name) {
    try {
        return std::stoll(text(parent, name));
    } catch (...) {
        return 0;
    }
}
std::vector<std::string> items(xmlNodePtr list, const char* entry) {
    std::vector<std::string> out;
    for (xmlNodePtr e : elements(list, entry)) out.push_back(contentOf(e));
    return out;
}

// An account-service reply: the result on the root.
std::string serviceReply(const std::string& root, const std::string& code, const std::string& desc = "",
                         const std::string& inner = "") {
    std::string descElement = code == "0" ? "" : el(ndreply::frame::descChild, desc);
    return codedReply(root + "Rsp", code, descElement + inner);
}

// A marketing reply: the result in child elements.
std::string marketReply(const std::string& root, const std::string& code, const std::string& desc,
                        const std::string& inner = "") {
    return replyWithCodeChild(root + "Rsp", code, desc, inner);
}

// The settings a request may set and the reply lists, by the reply's names.
constexpr ndreply::TextChild kSettings[] = {acf::loginNotify, acf::loginNotify4G3, acf::closeTaTa, acf::shareNotify};

struct PubAcc {
    const char* id;
    const char* name;
    const char* catalog;
};
const PubAcc kPubAccs[] = {{"pa-1", "Cloud Picks", "cat-pa-1"}, {"pa-2", "Daily Photos", "cat-pa-2"}};

struct Mission {
    const char* id;
    const char* name;
    std::int64_t freeSpace;
    std::int64_t maxTimes;
};
const Mission kMissions[] = {{"m-upload", "Upload a photo", 100, 3}, {"m-share", "Share a link", 200, 1}};

struct PushMsg {
    const char* id;
    const char* title;
};
const PushMsg kPushMsgs[] = {{"msg-1", "Free space week"}, {"msg-2", "New albums"}};

std::string inviteCodeOf(const std::string& account) {
    return "INV" + (account.size() > 4 ? account.substr(account.size() - 4) : account);
}

std::string sessionIDOf(int n) {
    std::string id = "as" + std::to_string(n);
    while (id.size() < 16) id += "0";
    return id;
}

}  // namespace

bool CloudAccountModel::handles(const std::string& root) { return schemaOf(root) != nullptr; }

bool CloudAccountModel::isMarket(const std::string& root) {
    auto s = schemaOf(root);
    return s && s->market;
}

void CloudAccountModel::reset() {
    std::lock_guard lock(mutex_);
    users_.clear();
}

CloudAccountModel::User& CloudAccountModel::user(const std::string& account) {
    auto it = users_.find(account);
    if (it != users_.end()) return it->second;
    User fresh;
    fresh.settings = {{acf::loginNotify.name, "1"},
                      {acf::loginNotify4G3.name, "0"},
                      {acf::closeTaTa.name, "0"},
                      {acf::shareNotify.name, "1"}};
    fresh.loginIDs = {"login-1", "login-2", "login-3"};
    return users_.emplace(account, std::move(fresh)).first->second;
}

CloudAccountModel::Lock CloudAccountModel::lockOf(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(account);
    return it == users_.end() ? Lock{} : it->second.lock;
}

std::vector<std::string> CloudAccountModel::logOf(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(account);
    return it == users_.end() ? std::vector<std::string>{} : it->second.log;
}

std::vector<std::string> CloudAccountModel::clicksOf(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = users_.find(account);
    return it == users_.end() ? std::vector<std::string>{} : it->second.clicks;
}

CloudAccountModel::Answer CloudAccountModel::answer(const std::string& root, const std::string& body,
                                                    const std::string& account) {
    auto schema = schemaOf(root);
    Doc doc(body);
    xmlNodePtr top = doc.root();
    if (!schema || !top) return {"not an account-service request", ""};
    xmlNodePtr container = top;
    if (schema->request) {
        auto children = elements(top);
        if (children.size() != 1 || !named(children[0], schema->request))
            return {root + " holds exactly one " + schema->request, ""};
        container = children[0];
    }
    if (auto why = orderError(container, *schema)) return {root + ": " + *why, ""};
    // A request in another user's name is the service's to refuse, not to answer.
    if (xmlNodePtr named = child(container, "account")) {
        auto given = contentOf(named);
        if (!given.empty() && given != account) {
            return {std::nullopt, schema->market ? marketReply(root, "9001", "account mismatch")
                                                 : serviceReply(root, "9001", "account mismatch")};
        }
    }
    std::lock_guard lock(mutex_);
    return {std::nullopt, reply(root, body, account)};
}

std::string CloudAccountModel::reply(const std::string& root, const std::string& body, const std::string& account) {
    Doc doc(body);
    xmlNodePtr top = doc.root();
    auto schema = schemaOf(root);
    xmlNodePtr in = schema->request ? elements(top)[0] : top;
    User& u = user(account);
    auto ok = [&](const std::string& inner = "") { return serviceReply(root, "0", "", inner); };
    auto fail = [&](const std::string& code, const std::string& desc) { return serviceReply(root, code, desc); };
    auto market = [&](const std::string& code, const std::string& desc, const std::string& inner = "") {
        return marketReply(root, code, desc, inner);
    };

    // --- settings and login records
    if (root == "setSvcSetting") {
        for (auto field : kSettings)
            if (xmlNodePtr e = child(in, field.name)) u.settings[field.name] = contentOf(e);
        return ok();
    }
    if (root == "getSvcSetting") {
        std::string inner;
        for (const auto& [name, value] : u.settings) inner += el(name.c_str(), value);
        return ok(wrap(acf::getSvcSettingRes, inner));
    }
    if (root == "getLoginRec") {
        std::int64_t first = std::max<std::int64_t>(number(in, "bNum"), 1), last = number(in, "eNum");
        std::string list;
        std::size_t listed = 0;
        for (std::int64_t i = first; i <= last && i <= static_cast<std::int64_t>(u.loginIDs.size()); ++i, ++listed) {
            const auto& id = u.loginIDs[static_cast<std::size_t>(i - 1)];
            list += wrap(acf::loginRec, el(acf::id, id) + el(acf::loginTime, "20261227080000") + el(acf::clientIP, "10.0.0.2") +
                                         el(acf::clienType, "phone") + el(acf::os, "linux") + el(acf::status, 0));
        }
        return ok(wrap(acf::getLoginRecRes, el(acf::count, static_cast<std::int64_t>(u.loginIDs.size())) +
                                             listOf(acf::loginRecs, listed, list)));
    }
    if (root == "delLoginRec") {
        for (const auto& id : items(child(in, "ids"), "item"))
            u.loginIDs.erase(std::remove(u.loginIDs.begin(), u.loginIDs.end(), id), u.loginIDs.end());
        return ok();
    }

    // --- the app backup list
    auto appInfo = [](const App& a) {
        return wrap(acf::appInfo, el(acf::id, a.id) + el(acf::ver, a.ver) + el(acf::versionName, a.versionName) +
                                   el(acf::name, a.name) + el(acf::contentID, a.contentID) +
                                   el(acf::size, std::to_string(a.size)) + el(acf::state, a.state));
    };
    if (root == "updateAppBackupList") {
        for (xmlNodePtr e : elements(child(in, "updateApps"), "updateApp")) {
            App a{text(e, "id"), text(e, "name"), text(e, "ver"), text(e, "versionName"), text(e, "contentID"),
                  number(e, "size"), number(e, "state")};
            if (a.id.empty()) return fail("2", "an app without id");
            // Type 2 takes the app off the list; any other type stores it.
            if (number(e, "type") == 2) u.apps.erase(a.id);
            else u.apps[a.id] = a;
        }
        return ok();
    }
    if (root == "getAppBackupStatus") {
        std::string list;
        std::size_t n = 0;
        for (xmlNodePtr e : elements(child(in, "apps"), "app")) {
            auto it = u.apps.find(text(e, "id"));
            if (it != u.apps.end()) list += appInfo(it->second), ++n;
        }
        return ok(wrap(acf::getAppBackupStatusRes, el(acf::errormsg, "") + listOf(acf::apps, n, list)));
    }
    if (root == "getAppBackupList") {
        std::string list;
        for (const auto& [id, a] : u.apps) list += appInfo(a);
        return ok(wrap(acf::getAppBackupListRes, el(acf::count, static_cast<std::int64_t>(u.apps.size())) +
                                                  listOf(acf::appLst, u.apps.size(), list)));
    }

    // --- notices and the log
    if (root == "sendNotifySMS" || root == "sendNotifyEmail") {
        auto receivers = items(child(in, root == "sendNotifySMS" ? "recvMSISDN" : "recvEmail"), "item");
        return receivers.empty() ? fail("3", "no receivers") : ok();
    }
    if (root == "recordOprLogEx") {
        for (const auto& entry : items(child(in, "userBehaviorLog"), "item")) u.log.push_back(entry);
        return ok();
    }

    // --- rank, levels and tasks
    const std::int64_t levelSteps[] = {0, 100, 300, 600, 1000};
    auto levelOf = [&](std::int64_t exp) {
        std::int64_t level = 1;
        for (std::int64_t i = 0; i < 5; ++i)
            if (exp >= levelSteps[i]) level = i + 1;
        return level;
    };
    if (root == "getUsrRank") {
        auto level = levelOf(u.exp);
        auto next = level < 5 ? levelSteps[level] : levelSteps[4];
        return ok(wrap(acf::userRankInfo, el(acf::exp, u.exp) + el(acf::level, level) + el(acf::nextExp, next) + el(acf::point, 7)));
    }
    if (root == "getLevel") {
        std::string list;
        for (std::int64_t i = 0; i < 5; ++i) list += wrap(acf::usrLev, el(acf::level, i + 1) + el(acf::exp, levelSteps[i]));
        return ok(wrap(acf::getLevelRes, listOf(acf::levLst, 5, list)));
    }
    if (root == "getUsrTask") {
        auto type = text(in, "type");
        std::string list;
        std::size_t n = 0;
        for (const char* kind : {"daily", "once"}) {
            if (!type.empty() && type != kind) continue;
            list += wrap(acf::taskUserInfo, el(acf::sn, static_cast<std::int64_t>(n + 1)) + el(acf::expVal, 10) +
                                             el(acf::desc, std::string(kind) + " task") + el(acf::type, kind));
            ++n;
        }
        return ok(wrap(acf::getUsrTaskRes, listOf(acf::tasks, n, list)));
    }
    if (root == "reportRankOpr") {
        auto oprs = elements(child(in, "rankOprs"), "rankOpr");
        if (oprs.empty()) return fail("4", "no operations");
        u.exp += 10 * static_cast<std::int64_t>(oprs.size());
        return ok();
    }

    // --- public accounts
    auto pubAccInner = [&](const PubAcc& p) {
        return el(acf::pubaccount, p.id) + el(acf::name, p.name) + el(acf::catalogID, p.catalog) +
               el(acf::subflag, u.subscribed.count(p.id) ? 1 : 0) + el(acf::fansnum, 12);
    };
    if (root == "getPubAcc") {
        auto wanted = text(in, "pubaccount");
        std::optional<std::int64_t> subflag;
        if (child(in, "subflag")) subflag = number(in, "subflag");
        std::string list;
        std::int64_t n = 0;
        for (const auto& p : kPubAccs) {
            if (!wanted.empty() && wanted != p.id) continue;
            if (subflag && *subflag != (u.subscribed.count(p.id) ? 1 : 0)) continue;
            list += wrap(acf::getPubAccRsp, pubAccInner(p));
            ++n;
        }
        return ok(wrap(acf::getPubAccRspList, el(acf::totalNum, n) + listOf(acf::getPubAccListRsp, static_cast<std::size_t>(n), list)));
    }
    if (root == "crtSubPubAcc") {
        auto ids = items(child(in, "pubaccount"), "string");
        if (ids.empty()) return fail("5", "no public accounts");
        auto flag = number(in, "subflag");
        std::string list;
        for (const auto& id : ids) {
            bool known = std::any_of(std::begin(kPubAccs), std::end(kPubAccs), [&](const PubAcc& p) { return id == p.id; });
            if (known && flag == 1) u.subscribed.insert(id);
            if (known && flag == 0) u.subscribed.erase(id);
            list += wrap(acf::pubAccResult, el(acf::pubaccount, id) + el(acf::retCode, known ? "0" : "404"));
        }
        return ok(wrap(acf::crtSubPubAccRsp, listOf(acf::retInfos, ids.size(), list)));
    }
    if (root == "getPubAccModRecord") {
        auto fileNum = std::max<std::int64_t>(number(in, "fileNum"), 0);
        std::string records;
        std::int64_t n = 0;
        for (const auto& p : kPubAccs) {
            auto wanted = text(in, "pubaccount");
            if (!wanted.empty() && wanted != p.id) continue;
            std::string itemList;
            for (std::int64_t i = 0; i < fileNum && i < 2; ++i)
                itemList += wrap(acf::pubAccModRecordItem, el(acf::itemId, std::string(p.id) + "-item-" + std::to_string(i)) +
                                                            el(acf::itemName, "photo" + std::to_string(i) + ".jpg") +
                                                            el(acf::type, 1));
            records += wrap(acf::pubAccModRecord, el(acf::modSeq, n + 1) + el(acf::folderId, p.catalog) +
                                                   el(acf::folderName, p.name) +
                                                   listOf(acf::items, static_cast<std::size_t>(std::min<std::int64_t>(fileNum, 2)), itemList));
            ++n;
        }
        return ok(wrap(acf::getPubAccModRecordRsp, el(acf::totalNum, n) + listOf(acf::records, static_cast<std::size_t>(n), records)));
    }

    // --- the user's profile
    if (root == "queryUserInfos") {
        return ok(wrap(prf::queryUserInfosRes,
                       wrap(prf::profileInfo, el(prf::status, 1) + el(prf::createtime, "20200101000000") + el(prf::extMsisdn, account)) +
                           wrap(prf::netDiskInfo, el(prf::diskTotalSize, std::int64_t{10737418240}) +
                                                   el(prf::freeDiskSize, std::int64_t{8589934592}) + el(prf::largeThan, 0))));
    }

    // --- the application lock
    auto lockState = [&](const std::string& status) {
        return wrap(lkf::appLoginRspInfo, el(lkf::status, status) + el(lkf::appSessionID, u.lock.sessionID.value_or("")) +
                                           el(lkf::pwdValFailNum, u.lock.failures));
    };
    if (root == "getAppLoginStatus") return ok(lockState(u.lock.sessionID ? "0" : "4"));
    if (root == "appLogin") {
        if (!u.lock.password) return fail("3", "no lock password");
        if (text(in, "pwd") != *u.lock.password) {
            ++u.lock.failures;
            return fail("2", "wrong lock password");
        }
        u.lock.failures = 0;
        u.lock.sessionID = sessionIDOf(nextSession_++);
        return ok(lockState("0"));
    }
    if (root == "appLogout") {
        u.lock.sessionID.reset();
        return ok();
    }
    if (root == "setAppPwd") {
        auto password = text(in, "newpwd");
        if (password.empty()) return fail("1", "empty lock password");
        u.lock.password = password;
        u.lock.sessionID.reset();
        return ok(lockState("0"));
    }
    if (root == "getAppPwd") return ok(lockState(u.lock.password ? "0" : "3"));
    if (root == "setPwdForgot") {
        u.lock.question = text(in, "question");
        u.lock.answer = text(in, "answer");
        return u.lock.answer.empty() ? fail("1", "empty answer") : ok();
    }
    if (root == "getPwdQuestion") {
        if (u.lock.question.empty()) return fail("3", "no question");
        return ok(wrap(lkf::getPwdQuestionRes, el(lkf::question, u.lock.question)));
    }
    if (root == "findPwd") {
        if (u.lock.answer.empty() || text(in, "answer") != u.lock.answer) return fail("2", "wrong answer");
        u.lock.password.reset();
        u.lock.sessionID.reset();
        return ok();
    }

    // --- the marketing service
    if (root == "getMissionInfo") {
        std::string list;
        for (const auto& m : kMissions)
            list += wrap(mkf::freeMissionInfo, el(mkf::missionId, m.id) + el(mkf::missionName, m.name) + el(mkf::terminal, "all") +
                                                el(mkf::freeSpace, m.freeSpace) + el(mkf::maxTimes, m.maxTimes) +
                                                el(mkf::finishTimes, u.missionsDone[m.id]));
        return market("0", "ok", el(mkf::inviteCode, inviteCodeOf(account)) + wrap(mkf::freeMissionInfos, list));
    }
    if (root == "rptMission") {
        auto id = text(in, "missionId");
        auto mission = std::find_if(std::begin(kMissions), std::end(kMissions), [&](const Mission& m) { return id == m.id; });
        if (mission == std::end(kMissions)) return market("1", "no such mission");
        auto& done = u.missionsDone[id];
        done = std::min(done + std::max<std::int64_t>(number(in, "finishCount"), 0), mission->maxTimes);
        return market("0", "ok", el(mkf::finishedTimes, done));
    }
    if (root == "rptInvitation") {
        auto code = text(in, "inviteCode");
        if (code.rfind("INV", 0) != 0) return market("1", "no such invitation code");
        if (code == inviteCodeOf(account)) return market("2", "own invitation code");
        if (u.invited) return market("3", "invited already");
        u.invited = true;
        return market("0", "ok");
    }
    if (root == "getPushMsg") {
        std::string list;
        for (const auto& m : kPushMsgs) {
            if (std::find(u.clicks.begin(), u.clicks.end(), m.id) != u.clicks.end()) continue;
            list += wrap(mkf::pushMsgInfo, el(mkf::pushMsgId, m.id) + el(mkf::title, m.title) + el(mkf::terminal, 1));
        }
        return market("0", "ok", wrap(mkf::pushMsgInfos, list));
    }
    if (root == "rptClickMsg") {
        u.clicks.push_back(text(in, "msgInfoId"));
        return market("0", "ok");
    }
    if (root == "getAdvert") {
        if (text(in, "advertPos") != "home") return market("0", "ok", el(mkf::totalCount, 0));
        auto common = [](std::int64_t id, const char* title) {
            return el(mkf::id, id) + el(mkf::title, title) + el(mkf::imgUrl, "https://img.invalid/" + std::to_string(id)) +
                   el(mkf::sort, id);
        };
        return market("0", "ok",
                      el(mkf::totalCount, 3) + wrap(mkf::advertInfos, wrap(mkf::advertInfo, common(1, "Plain"))) +
                          wrap(mkf::webHPAdvertInfos, wrap(mkf::webHPAdvertInfo, common(2, "Web") + el(mkf::bgColour, "#ffffff"))) +
                          wrap(mkf::marketAdvertInfos,
                               wrap(mkf::marketAdvertInfo, common(3, "Market") + el(mkf::enableShare, 1) + el(mkf::isEnd, 0))));
    }
    return fail("1", "not handled");
}

}  // namespace sandbox
