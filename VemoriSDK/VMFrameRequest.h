#pragma once
// One command to the voice assistant's translation service: an XML request
// (command, the fixed base fields, the parameters), coded with the request's
// own time stamp, posted, and the coded reply read back into a dictionary.
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class VMFrameRequest {
public:
    static constexpr const char* kTranslationPath = "/VoiceAssistantServer/do";
    static constexpr const char* kLogPath = "/log.aspx";
    static constexpr const char* kTranslateCommand = "text_search_new";
    static constexpr const char* kTranslateCode = "9994";

    // The reply as a dictionary, or nothing when it does not decode.
    using Success = std::function<void(const std::optional<platform::Value>& reply)>;
    using Fail = std::function<void(const platform::Error& error)>;

    // Sends and returns at once; exactly one callback runs, on the main thread.
    // `url` holds the path and the command code ("...?c=9994").
    static void requestDataWithUrlCmdParamSuccessFail(const std::string& url, const std::string& cmd,
                                                     const platform::Value& param, Success success, Fail fail);
    // With the time stamp given (tests pin it).
    static void requestDataWithUrlCmdParamStamp(const std::string& url, const std::string& cmd,
                                                const platform::Value& param, const std::string& t, Success success,
                                                Fail fail);
    static platform::Bytes buildRequestXmlWithCmdParam(const std::string& cmd, const platform::Value& param);
    // The hardware model identifier (the machine field of uname).
    static std::string deviceVersion();
    static platform::Value serverBaseDicForParmWithCmdParam(const std::optional<std::string>& cmd,
                                                           const std::optional<platform::Value>& param);
    // The translation service's URL for a command code: "<address>?c=<code>".
    static std::string translationUrl(const std::string& code = kTranslateCode);
    static void uploadLog();
};
