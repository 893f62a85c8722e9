#include "SekvoSDK/CoreAPIManage.h"

#include "SekvoSDK/EncodeSignOperation.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/RSAOperation.h"
#include "SekvoSDK/SignOperation.h"
#include "SekvoSDK/SymmetricOperation.h"
#include "SekvoSDK/SymmetricUtil.h"
#include "platform/foundation/Log.h"

namespace {

SekvoOperation::SuccessBlock succeedWith(const sekvo::SekvoResultBlock& block) {
    return [block](const std::shared_ptr<SekvoOperation>&) {
        if (block) block(sekvo::code::Success);
    };
}

SekvoOperation::FailureBlock failWith(const sekvo::SekvoResultBlock& block) {
    return [block](const std::shared_ptr<SekvoOperation>&, sekvo::ResultCode code) {
        if (block) block(code);
    };
}

// A closed gate answers at once, on the caller's thread, and nothing is queued.
bool gateClosed(sekvo::ResultCode gate, sekvo::ResultCode code, const sekvo::SekvoResultBlock& block) {
    if (gate == 0) return false;
    if (block) block(code);
    return true;
}

template <typename Op>
std::shared_ptr<Op> streamOperation(CoreAPIManage::InStream in, CoreAPIManage::OutStream out) {
    auto op = std::make_shared<Op>();
    op->setInputStream(std::move(in));
    op->setOutputStream(std::move(out));
    return op;
}

}  // namespace

CoreAPIManage& CoreAPIManage::sharedCoreAPIManage() {
    static CoreAPIManage* instance = new CoreAPIManage;  // lives for the process
    return *instance;
}

CoreAPIManage::CoreAPIManage()
    : operationQueue_(std::make_shared<SekvoOperationQueue>()), self_(std::make_shared<CoreAPIManage*>(this)) {
    operationQueue_->setMaxConcurrentOperationCount(kMaxConcurrentOperations);
}

sekvo::ResultCode CoreAPIManage::initSDKUserNameAppIDSekvoEndPointDebugEnableBlock(
    const std::string& accessToken, const std::string& userName, const std::string& appID,
    const std::string& sekvoEndPoint, bool, sekvo::SekvoResultBlock block) {
    std::weak_ptr<CoreAPIManage*> weak = self_;
    InitOperationWithUserNameSekvoEndPointAccessTokenBlock(
        appID, userName, sekvoEndPoint, accessToken,
        [weak, block](const std::shared_ptr<SekvoOperation>&, sekvo::ResultCode code) {
            platform::Log::system().info("core api block code {:x}", code);
            if (auto self = weak.lock()) (*self)->setInitResult(code);
            if (block) block(code);
        });
    checkResult_ = sekvo::code::Success;
    return checkResult_;
}

void CoreAPIManage::protectDataInputStreamOutputStreamBlock(const std::string&, InStream in, OutStream out,
                                                            sekvo::SekvoResultBlock block) {
    if (gateClosed(checkResult_, sekvo::code::NotInitialised, block)) return;
    LocalDataLogic::sharedLocalData().getLocalData();
    RSAEncryptOperationOutputStreamPublicKeySuccessFailure(std::move(in), std::move(out),
                                                           EncodeSignOperation::serverPublicKey(), succeedWith(block),
                                                           failWith(block));
}

void CoreAPIManage::encryptDataInputStreamOutputStreamBlock(const std::string&, InStream in, OutStream out,
                                                            sekvo::SekvoResultBlock block) {
    if (gateClosed(checkResult_, sekvo::code::NotInitialised, block)) return;
    // The local key is made once and kept: a new key for every call would leave
    // everything encrypted before it undecryptable.
    std::string key;
    LocalDataLogic::sharedLocalData().updateLocalData([&](LocalDataModel& m) {
        if (!m.localSymmetricKeyStr || m.localSymmetricKeyStr->empty())
            m.localSymmetricKeyStr = SymmetricUtil::sharedSymmetricUtil().genLocalEncryptKey();
        key = *m.localSymmetricKeyStr;
    });
    symmetricEncryptOperationOutputStreamSymmetricKeySuccessFailure(std::move(in), std::move(out), key,
                                                                    succeedWith(block), failWith(block));
}

void CoreAPIManage::decryptDataInputStreamOutputStreamBlock(const std::string&, InStream in, OutStream out,
                                                            sekvo::SekvoResultBlock block) {
    if (gateClosed(checkResult_, sekvo::code::NotInitialised, block)) return;
    auto model = LocalDataLogic::sharedLocalData().snapshot();
    symmetricDecryptOperationOutputStreamSymmetricKeySuccessFailure(std::move(in), std::move(out),
                                                                    model.localSymmetricKeyStr.value_or(""),
                                                                    succeedWith(block), failWith(block));
}

void CoreAPIManage::dataSignInputStreamOutputStreamBlock(const std::string&, InStream in, OutStream out,
                                                         sekvo::SekvoResultBlock block) {
    if (gateClosed(initResult_, sekvo::code::NotReady, block)) return;
    LocalDataLogic::sharedLocalData().getLocalData();
    signOperationOutputStreamSuccessFailure(std::move(in), std::move(out), succeedWith(block), failWith(block));
}

void CoreAPIManage::encryptDataSignInputStreamOutputStreamBlock(const std::string&, InStream in, OutStream out,
                                                                sekvo::SekvoResultBlock block) {
    if (gateClosed(initResult_, sekvo::code::NotReady, block)) return;
    std::string key = SymmetricUtil::sharedSymmetricUtil().genSignAESKey();
    LocalDataLogic::sharedLocalData().updateLocalData([&](LocalDataModel& m) { m.signSymmetricKeyStr = key; });
    encodeSignOperationOutputStreamSymmetricKeySuccessFailure(std::move(in), std::move(out), key, succeedWith(block),
                                                              failWith(block));
}

std::shared_ptr<InitOperation> CoreAPIManage::InitOperationWithUserNameSekvoEndPointAccessTokenBlock(
    const std::string& appID, const std::string& userName, const std::string& sekvoEndPoint,
    const std::string& accessToken, InitOperation::CompletionBlock block) {
    auto op = std::make_shared<InitOperation>();
    op->setAppID(appID);
    op->setUserName(userName);
    op->setSekvoEndPoint(sekvoEndPoint);
    op->setAccessToken(accessToken);
    op->setCompletionWithBlock(std::move(block));
    op->setRequestBlock();
    operationQueue_->addOperation(op);
    return op;
}

std::shared_ptr<RSAOperation> CoreAPIManage::RSAEncryptOperationOutputStreamPublicKeySuccessFailure(
    InStream in, OutStream out, const std::string& publicKey, SekvoOperation::SuccessBlock success,
    SekvoOperation::FailureBlock failure) {
    auto op = streamOperation<RSAOperation>(std::move(in), std::move(out));
    op->setModel(1);
    op->setUserPublicKeyRef(publicKey);
    return enqueue(op, std::move(success), std::move(failure));
}

std::shared_ptr<RSAOperation> CoreAPIManage::RSADecryptOperationOutputStreamPrivateKeySuccessFailure(
    InStream in, OutStream out, const std::string& privateKey, SekvoOperation::SuccessBlock success,
    SekvoOperation::FailureBlock failure) {
    auto op = streamOperation<RSAOperation>(std::move(in), std::move(out));
    op->setModel(2);
    op->setUserPrivateKeyRef(privateKey);
    return enqueue(op, std::move(success), std::move(failure));
}

std::shared_ptr<SymmetricOperation> CoreAPIManage::symmetricEncryptOperationOutputStreamSymmetricKeySuccessFailure(
    InStream in, OutStream out, const std::string& symmetricKey, SekvoOperation::SuccessBlock success,
    SekvoOperation::FailureBlock failure) {
    auto op = streamOperation<SymmetricOperation>(std::move(in), std::move(out));
    op->setModel(1);
    op->setSymmetricKey(symmetricKey);
    return enqueue(op, std::move(success), std::move(failure));
}

std::shared_ptr<SymmetricOperation> CoreAPIManage::symmetricDecryptOperationOutputStreamSymmetricKeySuccessFailure(
    InStream in, OutStream out, const std::string& symmetricKey, SekvoOperation::SuccessBlock success,
    SekvoOperation::FailureBlock failure) {
    auto op = streamOperation<SymmetricOperation>(std::move(in), std::move(out));
    op->setModel(2);
    op->setSymmetricKey(symmetricKey);
    return enqueue(op, std::move(success), std::move(failure));
}

std::shared_ptr<SignOperation> CoreAPIManage::signOperationOutputStreamSuccessFailure(
    InStream in, OutStream out, SekvoOperation::SuccessBlock success, SekvoOperation::FailureBlock failure) {
    return enqueue(streamOperation<SignOperation>(std::move(in), std::move(out)), std::move(success),
                   std::move(failure));
}

std::shared_ptr<EncodeSignOperation> CoreAPIManage::encodeSignOperationOutputStreamSymmetricKeySuccessFailure(
    InStream in, OutStream out, const std::string& symmetricKey, SekvoOperation::SuccessBlock success,
    SekvoOperation::FailureBlock failure) {
    auto op = streamOperation<EncodeSignOperation>(std::move(in), std::move(out));
    op->setSymmetricKey(symmetricKey);
    return enqueue(op, std::move(success), std::move(failure));
}
