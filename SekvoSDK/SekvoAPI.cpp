#include "SekvoSDK/SekvoAPI.h"

#include "SekvoSDK/CoreAPIManage.h"
#include "platform/foundation/Log.h"

namespace {
sekvo::SekvoResultBlock wrap(sekvo::SekvoResultBlock block) {
    return [block = std::move(block)](sekvo::ResultCode code) {
        if (block) block(code);
    };
}
}  // namespace

sekvo::ResultCode SekvoAPI::initSDKUserNameAppIDSekvoEndPointDebugEnableBlock(
    const std::string& accessToken, const std::string& userName, const std::string& appID,
    const std::string& sekvoEndPoint, bool debugEnable, sekvo::SekvoResultBlock block) {
    return CoreAPIManage::sharedCoreAPIManage().initSDKUserNameAppIDSekvoEndPointDebugEnableBlock(
        accessToken, userName, appID, sekvoEndPoint, debugEnable, [block = std::move(block)](sekvo::ResultCode code) {
            platform::Log::system().info(" api block {:x}", code);
            if (block) block(code);
        });
}

void SekvoAPI::protectDataInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                       sekvo::SekvoResultBlock block) {
    CoreAPIManage::sharedCoreAPIManage().protectDataInputStreamOutputStreamBlock(object, std::move(in), std::move(out),
                                                                                 wrap(std::move(block)));
}

void SekvoAPI::encryptDataInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                       sekvo::SekvoResultBlock block) {
    CoreAPIManage::sharedCoreAPIManage().encryptDataInputStreamOutputStreamBlock(object, std::move(in), std::move(out),
                                                                                 wrap(std::move(block)));
}

void SekvoAPI::decryptDataInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                       sekvo::SekvoResultBlock block) {
    CoreAPIManage::sharedCoreAPIManage().decryptDataInputStreamOutputStreamBlock(object, std::move(in), std::move(out),
                                                                                 wrap(std::move(block)));
}

void SekvoAPI::dataSignInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                    sekvo::SekvoResultBlock block) {
    CoreAPIManage::sharedCoreAPIManage().dataSignInputStreamOutputStreamBlock(object, std::move(in), std::move(out),
                                                                              wrap(std::move(block)));
}

void SekvoAPI::encryptDataSignInputStreamOutputStreamBlock(const std::string& object, InStream in, OutStream out,
                                                           sekvo::SekvoResultBlock block) {
    CoreAPIManage::sharedCoreAPIManage().encryptDataSignInputStreamOutputStreamBlock(
        object, std::move(in), std::move(out), wrap(std::move(block)));
}
