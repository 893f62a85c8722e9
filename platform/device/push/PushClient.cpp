#include "platform/device/push/PushClient.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/LocalNotification.h"

namespace platform {

namespace {
fs::path stateFile() { return Files::libraryDir() / "Push" / "state.json"; }
}

PushClient& PushClient::shared() {
    static PushClient client;
    return client;
}

PushClient::PushClient() = default;

void PushClient::load() {
    if (loaded_) {
        if (unsaved_) save();  // a state that could not be kept (a full disk) is written at the next use
        return;
    }
    loaded_ = true;
    auto text = Files::readText(stateFile());
    if (!text) return;
    Value v = Value::parse(*text, nullptr, false);
    if (!v.is_object()) {
        Files::moveAside(stateFile());
        return;
    }
    unregistered_ = v.value("unregistered", false);
    account_ = v.value("account", "");
    if (v.contains("token") && v["token"].is_string()) token_ = v["token"].get<std::string>();
}

void PushClient::save() {
    Value v = {{"unregistered", unregistered_}, {"account", account_}, {"accessId", accessId_}};
    if (token_) v["token"] = *token_;
    std::error_code ec;
    fs::create_directories(stateFile().parent_path(), ec);
    const bool kept = Files::writeAtomically(stateFile(), v.dump());
    if (!kept && !unsaved_) Log::system().warn("push: the client's state could not be kept; tried again at the next use");
    unsaved_ = !kept;
}

bool PushClient::succeeds() const {
    return outcome_.value_or(Settings::shared().string("device.push_registration") != "failure");
}

std::string PushClient::deviceTokenText(const Bytes& token) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (auto b : token) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

void PushClient::startAppAppKey(std::uint64_t accessId, const std::string& appKey) {
    std::lock_guard lock(mutex_);
    load();
    if (accessId == 0 || appKey.empty()) {
        Log::system().warn("push: not started: no access id or application key");
        return;
    }
    accessId_ = accessId;
    started_ = true;
    Log::system().info("push: started for access id {}", accessId);
}

bool PushClient::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void PushClient::handleLaunching(const Value&) {
    std::lock_guard lock(mutex_);
    ++launches_;
}

void PushClient::initForReregister(std::function<void(bool)> completion) {
    bool unregistered;
    {
        std::lock_guard lock(mutex_);
        load();
        unregistered = unregistered_;
    }
    if (completion) Dispatch::main().async([completion, unregistered] { completion(unregistered); });
}

bool PushClient::isUnRegisterStatus() const {
    std::lock_guard lock(mutex_);
    const_cast<PushClient*>(this)->load();
    return unregistered_;
}

void PushClient::setAccount(const std::string& account) {
    std::lock_guard lock(mutex_);
    load();
    account_ = account;
    save();
}

std::string PushClient::account() const {
    std::lock_guard lock(mutex_);
    return account_;
}

void PushClient::registerDevice(const Bytes& deviceToken, Success success, Failure failure) {
    std::optional<Error> error;
    std::string text = deviceTokenText(deviceToken);
    {
        std::lock_guard lock(mutex_);
        load();
        if (!started_)
            error = Error{kPushErrorDomain, 1, "the push client has not been started"};
        else if (deviceToken.empty())
            error = Error{kPushErrorDomain, 2, "no device token"};
        else if (!succeeds())
            error = Error{kPushErrorDomain, 3, "the push service refused the registration"};
        if (!error) {
            token_ = text;
            unregistered_ = false;
            save();
        }
    }
    Dispatch::main().async([success = std::move(success), failure = std::move(failure), error, text] {
        if (error) {
            if (failure) failure(*error);
        } else if (success) {
            success(text);
        }
    });
}

void PushClient::unRegisterDevice(std::function<void()> success, Failure failure) {
    bool ok;
    {
        std::lock_guard lock(mutex_);
        load();
        ok = succeeds();
        if (ok) {
            unregistered_ = true;
            token_.reset();
            save();
        }
    }
    Dispatch::main().async([success = std::move(success), failure = std::move(failure), ok] {
        if (ok) {
            if (success) success();
        } else if (failure) {
            failure(Error{kPushErrorDomain, 3, "the push service could not be reached"});
        }
    });
}

std::optional<std::string> PushClient::registeredToken() const {
    std::lock_guard lock(mutex_);
    return token_;
}

void PushClient::handleReceiveNotification(const Value&) {
    std::lock_guard lock(mutex_);
    ++received_;
}

std::size_t PushClient::receivedNotificationCount() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void PushClient::localNotificationAtFrontEnd(const Value& userInfo, const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (userInfo.is_object() && userInfo.value(key, Value()) == value) frontEnd_.push_back(userInfo);
}

void PushClient::delLocalNotification(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    std::erase_if(frontEnd_, [&](const Value& v) { return v.value(key, Value()) == value; });
}

std::vector<Value> PushClient::frontEndNotifications() const {
    std::lock_guard lock(mutex_);
    return frontEnd_;
}

void PushClient::setRegistrationOutcome(std::optional<bool> succeeds) {
    std::lock_guard lock(mutex_);
    outcome_ = succeeds;
}

void PushClient::reset() {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    fs::remove(stateFile(), ec);
    loaded_ = started_ = unregistered_ = unsaved_ = false;
    accessId_ = 0;
    account_.clear();
    token_.reset();
    received_ = launches_ = 0;
    frontEnd_.clear();
    outcome_.reset();
}

}  // namespace platform
