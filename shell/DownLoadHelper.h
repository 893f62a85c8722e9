#pragma once
// The shared single-transfer helper: one whole resource into memory, with an
// optional user name and password, reporting the suggested file name, the
// percentage, the data and failures to its delegate. One transfer at a time.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/net/HttpResponse.h"

namespace platform {
class HttpTask;
}

class DownLoadHelperDelegate {
public:
    virtual ~DownLoadHelperDelegate() = default;
    virtual void didReceiveFilename(const std::string&) {}
    virtual void dataDownloadAtPercent(float) {}
    // The data, or nothing (an empty text) when the helper was busy.
    virtual void didReceiveData(const std::optional<platform::Bytes>&) {}
    virtual void dataDownloadFailed(const std::string&) {}
};

class DownLoadHelper : public std::enable_shared_from_this<DownLoadHelper> {
public:
    static std::shared_ptr<DownLoadHelper> sharedInstance();
    static void download(const std::string& url);
    static void cancel();

    void start();
    void cleanup();

    std::string urlString;
    std::shared_ptr<DownLoadHelperDelegate> delegate;
    std::optional<std::string> username, userpassword;
    bool isDownloading() const { return downloading_; }
    const platform::Bytes& data() const { return data_; }

private:
    DownLoadHelper() = default;
    void fail(const std::string& reason);

    std::shared_ptr<platform::HttpTask> urlconnection_;
    std::optional<platform::HttpResponse> respone_;
    platform::Bytes data_;
    std::atomic<bool> downloading_{false};
};
