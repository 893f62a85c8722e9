#pragma once
// The base of the range downloaders: where from, where to, how far, and who
// hears the progress. The downloading flag is set by subclasses only.
#include <cstdint>
#include <functional>
#include <string>

class FileDownload {
public:
    using ProgressHandler = std::function<void(double, std::int64_t)>;
    virtual ~FileDownload() = default;

    const std::string& url() const { return url_; }
    void setUrl(const std::string& u) { url_ = u; }
    const std::string& destPath() const { return destPath_; }
    void setDestPath(const std::string& p) { destPath_ = p; }
    std::int64_t currentRead() const { return currentRead_; }
    void setCurrentRead(std::int64_t n) { currentRead_ = n; }
    bool isDownloading() const { return downloading_; }
    const ProgressHandler& progressHandler() const { return progressHandler_; }
    void setProgressHandler(ProgressHandler h) { progressHandler_ = std::move(h); }

protected:
    void setDownloading(bool d) { downloading_ = d; }

private:
    std::string url_, destPath_;
    std::int64_t currentRead_ = 0;
    bool downloading_ = false;
    ProgressHandler progressHandler_;
};
