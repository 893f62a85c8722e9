#pragma once
// The security component's front door; every operation forwards to the shared
// CoreAPIManage. Each result block runs once: on the main thread for a queued
// job, at once on the caller's thread when the component cannot serve yet
// (6: initSDK never called; 0xFFFF: no initialisation has succeeded).
#include <memory>
#include <string>

#include "SekvoSDK/InputStream.h"
#include "SekvoSDK/OutputStream.h"
#include "SekvoSDK/SekvoTypes.h"

class SekvoAPI {
public:
    SekvoAPI() = delete;
    using InStream = std::shared_ptr<sekvo::InputStream>;
    using OutStream = std::shared_ptr<sekvo::OutputStream>;

    // Queues an initialisation (key pair, certificate check and enrolment) and
    // returns 0; `block` later gets its code on the main thread.
    static sekvo::ResultCode initSDKUserNameAppIDSekvoEndPointDebugEnableBlock(const std::string& accessToken,
                                                                               const std::string& userName,
                                                                               const std::string& appID,
                                                                               const std::string& sekvoEndPoint,
                                                                               bool debugEnable,
                                                                               sekvo::SekvoResultBlock block);
    // The first argument is not used. Streams are handed over unopened.
    static void protectDataInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                        sekvo::SekvoResultBlock block);
    static void encryptDataInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                        sekvo::SekvoResultBlock block);
    static void decryptDataInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                        sekvo::SekvoResultBlock block);
    static void dataSignInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                     sekvo::SekvoResultBlock block);
    static void encryptDataSignInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                            sekvo::SekvoResultBlock block);
};
