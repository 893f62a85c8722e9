#pragma once
// A JSON-RPC reply: its id and version and its error. An empty reply reads as
// error -2 with the network-failure text; a server error without a usable
// message reads as "error_message". Engines derive their replies from it.
#include <memory>
#include <string>

#include "SyncLibary/Model/CVNetworkDataModel.h"
#include "SyncLibary/Model/CVNetworkError.h"

inline constexpr const char* kCVNetworkFailureText = "对不起，网络异常，请稍候重试";
inline constexpr const char* kCVCheckNetworkText = "请检查网络连接";

class CVNetworkDataRootNode : public CVNetworkDataModel {
public:
    void parse(const platform::Value& dictionary) override;

    std::string id_;
    std::string jsonrpc;
    // Made empty on first read.
    std::shared_ptr<CVNetworkError> error();
    void setError(std::shared_ptr<CVNetworkError> error) { error_ = std::move(error); }

private:
    std::shared_ptr<CVNetworkError> error_;
};
