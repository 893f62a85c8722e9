#pragma once
// The sender of the application server's requests: enciphers a serialised
// request message, wraps it in the envelope, posts it to the message port and
// calls its receiver back once, on the main thread. One PostUtil per request;
// while the request is in flight it keeps itself and its receiver alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/transport/PostCallBackDelegate.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTask.h"

namespace platform {
class Image;
}

inline constexpr const char* kMessagePortPath = "/interface/MsgPort";
inline constexpr const char* kTraceRecordPath = "/client/client.evts";
inline constexpr const char* kCoachTicketPath = "/bus/servlet/MsgPortServlet";
inline constexpr const char* kSpeedTestPath = "/qyxxfb/";
inline constexpr const char* kSpeedTestUploadAction = "myinfoAllOpenTestUpload.action";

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

    // The plain-JSON path to the same message port: {"msgType", "createTime",
    // "content"} unenciphered. Nothing is returned, and the receiver hears
    // (nothing, 0) at once, when the content cannot be written as JSON.
    std::shared_ptr<platform::HttpTask> msgTypeContentDelegate(const std::string& msgType, const platform::Value& content,
                                                               const std::shared_ptr<PostCallBackDelegate>& delegate);
    std::shared_ptr<platform::HttpTask> msgTypeContentDelegateWithName(
        const std::string& msgType, const platform::Value& content,
        const std::shared_ptr<PostCallBackDelegate>& delegate, const std::string& name);
    std::shared_ptr<platform::HttpTask> msgTypeContentCallBack(const std::string& msgType, const platform::Value& content,
                                                               CallBack callBack);

    // GET of a portal page: base address + page + "?" + query, joined as given.
    std::shared_ptr<platform::HttpTask> getMsgTypeContentDelegateWithName(
        const std::string& page, const std::string& query, const std::shared_ptr<PostCallBackDelegate>& delegate,
        const std::string& name);

    // One usage trace record to the log server. Fire and forget: the block is never called.
    std::shared_ptr<platform::HttpTask> postRecordStringCallBack(const std::string& record, CallBack callBack);

    // Blocking image downloads (10 s and 2 s without progress); nothing on a
    // transport failure or when the body is not an image.
    std::shared_ptr<platform::Image> downloadImage(const std::string& url);
    std::shared_ptr<platform::Image> downloadLoadingImage(const std::string& url);

    // The coach-ticket service: the inner {"msgType", "content"} enciphered
    // under a key derived from a fresh random text, the reply deciphered under
    // a key derived from the service's. The delegate hears
    // callBackStringErrorCodeAndStatus once with `status`; nothing at all
    // happens when the content cannot be written as JSON.
    void kydpMsgTypeContentDelegateWithStatus(const std::string& msgType, const platform::Value& content,
                                              const std::shared_ptr<PostCallBackDelegate>& delegate, int status);

    // The speed-test server: the content as JSON to <base>/qyxxfb/<action>;
    // the upload action's JSON is escaped over GB18030 and enciphered.
    // Nothing is returned and the block is never called when the content
    // cannot be written as JSON. The block hears (reply, "1") for a reply
    // object, (nothing, "1") for a body that is not JSON, and (nothing, "0")
    // for other JSON and for a failed exchange.
    std::shared_ptr<platform::HttpTask> nettestMsgTypecontentActionCallBack(const platform::Value& content,
                                                                            const std::string& action,
                                                                            CallBack callBack);

    // Building blocks, shared with the other channels.
    std::optional<platform::Bytes> createPostBodyWidthDataMsgType(const platform::Bytes& content,
                                                                  const std::string& msgType);
    platform::HttpRequest createPostRequest();
    std::optional<platform::Bytes> createPostBodyWithDictMsgType(const platform::Value& content,
                                                                 const std::string& msgType);
    platform::HttpRequest createRecordPostRequest();
    std::optional<platform::Value> parseDictFromRequest(const platform::HttpResponse& response);
    static bool checkNeedLogout(const platform::Value* reply);
    // The reply's own words on why it ended the session ("resultMsg"), empty when it gives none.
    static std::string sessionEndedWords(const platform::Value& reply);
    static std::string getTime();
    static std::string getVersion();
    void printJson(const platform::Value& object);
    void printMsg(const std::string& text);

    // The indented JSON text of an object or array, or nothing when it holds
    // what JSON cannot carry (raw bytes, a number that is not finite, text
    // that is not UTF-8).
    static std::optional<std::string> toJson(const platform::Value& object);
    // `count` characters drawn uniformly from the coach-ticket alphabet.
    static std::string getRandomString(std::size_t count);
    // The 12 characters of a key text at the shared pick positions; nothing
    // when the text is too short or the positions are not 12 valid numbers.
    static std::optional<std::string> getTrueRequestkey(const std::string& text);
    static std::optional<std::string> getTrueResponsekey(const std::string& text);

    const std::string& msgType() const { return msgType_; }
    bool enableLog() const { return enableLog_; }
    bool enalbeHttps() const { return enalbeHttps_; }

    // The idle time-out of a message type, before the test scale.
    static double timeoutSecondsFor(const std::string& msgType);

    // The plain-JSON requests' time-out exceptions (the others wait
    // kPlainJsonIdleSeconds, and are sent again once; the enveloped ones'
    // exceptions are their schemas' reply_wait_seconds): each is keyed by how
    // the request is sent, the delegate form by its message type, the named
    // form by the name it is given.
    static constexpr double kPlainJsonIdleSeconds = 5;
    struct PlainJsonWait {
        enum class Sent { ByDelegate, WithName } sent;
        const char* key;
        double idleSeconds;
        bool sentAgain;  // once more after the first time-out
    };
    static const std::vector<PlainJsonWait>& plainJsonWaits();

protected:
    PostUtil() = default;

    // Who hears the outcome of one send.
    struct Receiver {
        enum class Kind { DelegateWithName, Delegate, Block, DelegateWithStatus } kind = Kind::Block;
        std::shared_ptr<PostCallBackDelegate> delegate;
        std::string name;
        CallBack block;
        int status = 0;

        void deliver(const platform::Value* reply, long code) const;
    };

    std::shared_ptr<platform::HttpTask> send(const std::string& msgType, const platform::Bytes& content,
                                             Receiver receiver);
    // What the completion of a request does: parse, the session-end test, one callback.
    void handleCompletion(const platform::HttpResponse& response, const Receiver& receiver);
    void handleFailure(const platform::Error& error, const Receiver& receiver);
    // The failure handler, run on the main loop at once: no request was made.
    void reportAtOnce(const std::string& why, const Receiver& receiver);
    std::shared_ptr<platform::HttpTask> sendPlainJson(const std::string& msgType, const platform::Value& content,
                                                      Receiver receiver);
    void handleCoachTicketReply(const platform::HttpResponse& response, const Receiver& receiver);
    void handleSpeedTestReply(const platform::HttpResponse& response, const CallBack& callBack);
    std::shared_ptr<platform::Image> download(const std::string& url, double seconds, bool loading);

private:
    // The two above, for a caller that has asked the settings for their changes already:
    // a send reads them once for its envelope and its request.
    std::optional<platform::Bytes> envelopeFor(const platform::Bytes& content, const std::string& msgType,
                                               std::uint64_t settingsChanges);
    platform::HttpRequest postRequestFor(std::uint64_t settingsChanges);

    std::string msgType_;
    bool enableLog_ = true;
    bool enalbeHttps_ = true;
};
