#pragma once
// The input records of one cloud operation: GetMultiCtnThbnlURLsInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetMultiCtnThbnlURLsInput : public NDRequestBase {
public:
    GetMultiCtnThbnlURLsInput() = default;

    std::optional<std::string> msisdn;
    std::vector<std::string> contentID;
    std::vector<std::string> picSize;
    std::int64_t cutType = 0;
    std::int64_t filterType = 0;
    std::optional<std::string> suffix;
    std::int64_t needType = 0;
};

// The thumbnail addresses of one content (no operation builds one).
class ThbnlURL : public FXObject {
public:
    ThbnlURL() = default;
    std::optional<std::string> contentID;
    std::optional<std::vector<std::string>> url;
};

class GetMultiCtnThbnlURLsOutput : public FXObject {
public:
    GetMultiCtnThbnlURLsOutput() = default;
    std::optional<std::vector<std::string>> thbnlURL;
};
