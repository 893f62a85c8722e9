#pragma once
// One wallet reply: the result code ("000000" is success; "-60001" and
// "-60002" are made on the device for a network failure and an unreadable
// reply), the HEAD's session id, and the BODY's content as a dictionary
// (element name → text, or → a list of record dictionaries).
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class RuvexResponse {
public:
    static constexpr const char* kSuccess = "000000";
    static constexpr const char* kNetworkFailure = "-60001";
    static constexpr const char* kUnreadable = "-60002";

    RuvexResponse() = default;
    // A copy: the same code and session id, and the same entries in a dictionary of its own.
    static RuvexResponse initWithRuvexResp(const RuvexResponse& reply) { return reply; }
    // A reply made on the device: the code, and ERRORINFO as the only value.
    static RuvexResponse localFailure(const std::string& code);

    const std::optional<std::string>& RSPCD() const { return rspcd_; }
    void setRSPCD(std::optional<std::string> code) { rspcd_ = std::move(code); }
    const std::optional<std::string>& SESSIONID() const { return sessionId_; }
    void setSESSIONID(std::optional<std::string> id) { sessionId_ = std::move(id); }
    platform::Value& values() { return values_; }
    const platform::Value& values() const { return values_; }
    // A text value, or nothing.
    std::optional<std::string> text(const std::string& name) const;
    bool isSuccess() const { return rspcd_ && *rspcd_ == kSuccess; }

private:
    std::optional<std::string> rspcd_;
    std::optional<std::string> sessionId_;
    platform::Value values_ = platform::Value::object();
};
