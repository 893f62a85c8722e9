#pragma once
// One HTTP exchange that blocks the calling worker thread until the reply
// has arrived, the transfer has failed or another thread has cancelled it.
// One object serves one exchange. The server certificate and host name are
// validated as for every connection.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"

namespace platform {
class HttpTask;
}
class DavedHttpProgress;

class ZoridOzodOreraverad {
public:
    enum State { Idle = 0, Connecting = 1, Finished = 2, Cancelled = 3, Failed = -1 };

    ZoridOzodOreraverad() = default;

    // The body of a 2xx reply that arrived whole, or nothing.
    std::optional<platform::Bytes> doGet(const std::string& url);
    std::optional<platform::Bytes> doGetNotifyProgress(const std::string& url, DavedHttpProgress* progress);
    std::optional<platform::Bytes> doPostWithDataNotifyProgress(const std::string& url, const platform::Bytes& data,
                                                                DavedHttpProgress* progress);
    std::optional<platform::Bytes> doHttpMethodPostDataNotifyProgress(const std::string& url,
                                                                      const std::string& method,
                                                                      const std::optional<platform::Bytes>& data,
                                                                      DavedHttpProgress* progress);
    // From another thread: wakes the waiting caller, who gets nothing.
    void cancelConn();

    const std::optional<platform::Error>& m_error() const { return error_; }
    long long timeout() const { return timeout_; }
    void setTimeout(long long seconds) { timeout_ = seconds; }
    // Header fields added to the request.
    std::map<std::string, std::string>& headerTable() { return headers_; }

    int statusCode() const;
    int state() const;
    long long contentLength() const;

private:
    void didReceiveResponse(int status, long long expectedLength);
    void didReceiveData(const platform::Bytes& chunk);

    mutable std::mutex mutex_;
    platform::Bytes received_;
    std::shared_ptr<platform::HttpTask> connection_;
    int statusCode_ = 0;
    int state_ = Idle;
    long long contentLength_ = 0;
    bool lengthAnnounced_ = false;
    DavedHttpProgress* progress_ = nullptr;
    long long lastPercent_ = 0;
    std::map<std::string, std::string> headers_;
    std::optional<platform::Error> error_;
    long long timeout_ = 30;
};
