#include "SyncLibary/CVDeleteContactEngine.h"

#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVOwner.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "platform/foundation/Exception.h"

namespace {
constexpr const char* kDeleteFailed = "删除联系人失败";
}

std::shared_ptr<CVDeleteContactEngine> CVDeleteContactEngine::create() {
    return std::shared_ptr<CVDeleteContactEngine>(new CVDeleteContactEngine());
}

CVDeleteContactEngine::~CVDeleteContactEngine() {
    if (request) request->cancel();
}

std::string CVDeleteContactEngine::bodyForJson(const std::string& json) {
    auto& owner = CVOwner::share();
    const std::string user = owner.user_id();
    return "BEGIN[[\nuser_id_Ostra=" + user + "\nuser_id=" + user + "\nuser=" + owner.phonenumber() +
           "\npass=\naction=deleteNimbra\ntype=iphone_beta\ncmd=send_data\nsession_last=" + owner.session().value_or("") +
           "\n\nBEGIN:JSON\n" + ("BEGIN:JSON\n" + json + "\nEND:JSON") + "\nEND:JSON\n]]END";
}

void CVDeleteContactEngine::startWithJsonStr(const std::optional<std::string>& json) {
    if (!json) throw platform::Exception(kCVInvalidArgumentException, "jsonStr could not be nil");
    if (request) request->cancel();
    auto r = CVHttpRequest::create();
    r->setURL(CVBasicManager::model()->sdkServerURL());
    r->setHTTPMethod("POST");
    r->setValueForHTTPHeaderField("Text", "Content-Type");
    r->setHTTPBody(platform::toBytes(bodyForJson(*json)));
    request = r;
    r->startWithDelegate(std::static_pointer_cast<CVHttpRequestDelegate>(shared_from_this()));
}

std::optional<std::string> CVDeleteContactEngine::jsonSection(const std::string& reply) {
    const auto end = reply.find("END:JSON");
    if (end == std::string::npos) return std::nullopt;
    const std::string before = reply.substr(0, end);
    static const std::string begin = "BEGIN:JSON\n";
    const auto start = before.find(begin);
    if (start == std::string::npos) return std::nullopt;  // never read outside the text
    return before.substr(start + begin.size());
}

void CVDeleteContactEngine::httpRequestFinish(const std::optional<platform::Bytes>& data) {
    auto keep = shared_from_this();
    auto section = jsonSection(data ? platform::toString(*data) : std::string());
    auto d = delegate.lock();
    if (!d) return;
    if (section) d->deleteContactSuccess(*section);
    else d->deleteContactFailErrorMsg(-2, kDeleteFailed);
}

void CVDeleteContactEngine::httpRequestFail(long long code) {
    if (auto d = delegate.lock()) d->deleteContactFailErrorMsg(code, kCVCheckNetworkText);
}
