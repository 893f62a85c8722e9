#pragma once
// The sender of the application server's requests: enciphers a serialised
// request message, wraps it in the envelope, posts it to the message port and
// calls its receiver back once, on the main thread. One PostUtil per request;
// while the request is in flight it keeps itself and its receiver alive.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/transport/PostCallBackDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTask.h"

inline constexpr const char* kMessagePortPath = "/interface/MsgPort";

class PostUtil : public std::enable_shared_from_this<PostUtil> {
public:
    // The block form of the receiver: (reply, "1") or (nothing, "0").
    using CallBack = std::function<void(const platform::Value* reply, const std::string& code)>;

    static std::shared_ptr<PostUtil> create();

    // The three sending operations. Each returns the started request (nothing
    // when the envelope could not be made; the receiver then hears (nothing, 0)).
    std::shared_ptr<platform::HttpTask> newMsgTypeContentDelegateWithName(
        const std::string& msgType, const platform::Bytes& content,
        const std::shared_ptr<PostCallBackDelegate>& delegate, const std::string& name);
    std::shared_ptr<platform::HttpTask> newMsgTypeContentDelegate(const std::string& msgType,
                                                                  const platform::Bytes& content,
                                                                  const std::shared_ptr<PostCallBackDelegate>& delegate);
    std::shared_ptr<platform::HttpTask> newMsgTypeContentCallBack(const std::string& msgType,
                                                                  const platform::Bytes& content, CallBack callBack);

    // Building blocks, shared with the other channels.
    std::optional<platform::Bytes> createPostBodyWidthDataMsgType(const platform::Bytes& content,
                                                                  const std::string& msgType);
    platform::HttpRequest createPostRequest();
    std::optional<platform::Value> parseDictFromRequest(const platform::HttpResponse& response);
    static bool checkNeedLogout(const platform::Value* reply);
    static std::string getTime();
    static std::string getVersion();
    void printJson(const platform::Value& object);
    void printMsg(const std::string& text);

    const std::string& msgType() const { return msgType_; }
    bool enableLog() const { return enableLog_; }
    bool enalbeHttps() const { return enalbeHttps_; }

    // The idle time-out of a message type, before the test scale.
    static double timeoutSecondsFor(const std::string& msgType);

protected:
    PostUtil() = default;

    // Who hears the outcome of one send.
    struct Receiver {
        enum class Kind { DelegateWithName, Delegate, Block } kind = Kind::Block;
        std::shared_ptr<PostCallBackDelegate> delegate;
        std::string name;
        CallBack block;

        void deliver(const platform::Value* reply, long code) const;
    };

    std::shared_ptr<platform::HttpTask> send(const std::string& msgType, const platform::Bytes& content,
                                             Receiver receiver);
    // What the completion of a request does: parse, the session-end test, one callback.
    void handleCompletion(const platform::HttpResponse& response, const Receiver& receiver);
    void handleFailure(const platform::Error& error, const Receiver& receiver);

private:
    std::string msgType_;
    bool enableLog_ = true;
    bool enalbeHttps_ = true;
};
