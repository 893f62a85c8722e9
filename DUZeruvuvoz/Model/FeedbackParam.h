#pragma once
// The records of one cloud operation: FeedbackInput, FeedbackOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class FeedbackInput : public NDRequestBase {
public:
    FeedbackInput() = default;

    std::optional<std::string> feedbackURL;
    std::optional<std::string> product = std::string("nimbra");
    std::optional<std::string> clientType;
    std::optional<std::string> clientVersion;
    std::optional<std::string> device;
    std::optional<std::string> os;
    std::optional<std::string> browser;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> fileId;
    std::optional<std::string> tokenType = std::string("chatra");
    std::optional<std::string> token;

    // The token never shows.
    std::string description() const override;
};

class FeedbackOutput : public FXObject {
public:
    FeedbackOutput() = default;

    // As received.
    std::optional<std::string> code;
    std::optional<std::string> msg;

    std::string description() const override;
};
