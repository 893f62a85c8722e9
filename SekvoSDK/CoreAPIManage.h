#pragma once
// The shared manager behind SekvoAPI: gates each request, prepares its keys in
// the local store, queues the matching operation and hands its code back.
#include <atomic>
#include <memory>
#include <string>

#include "SekvoSDK/InitOperation.h"
#include "SekvoSDK/InputStream.h"
#include "SekvoSDK/OutputStream.h"
#include "SekvoSDK/SekvoOperationQueue.h"
#include "SekvoSDK/SekvoTypes.h"

class EncodeSignOperation;
class RSAOperation;
class SignOperation;
class SymmetricOperation;

class CoreAPIManage {
public:
    using InStream = std::shared_ptr<sekvo::InputStream>;
    using OutStream = std::shared_ptr<sekvo::OutputStream>;

    static constexpr std::size_t kMaxConcurrentOperations = 5;

    static CoreAPIManage& sharedCoreAPIManage();
    // A manager of its own (the shared one is made the same way).
    CoreAPIManage();

    sekvo::ResultCode initSDKUserNameAppIDSekvoEndPointDebugEnableBlock(const std::string& accessToken,
                                                                        const std::string& userName,
                                                                        const std::string& appID,
                                                                        const std::string& sekvoEndPoint,
                                                                        bool debugEnable, sekvo::SekvoResultBlock block);
    void protectDataInputStreamOutputStreamBlock(const std::string& unused, InStream in, OutStream out,
                                                 sekvo::SekvoResultBlock block);
    void encryptDataInputStreamOutputStreamBlock(const std::string& unused, InStream in, OutStream out,
                                                 sekvo::SekvoResultBlock block);
    void decryptDataInputStreamOutputStreamBlock(const std::string& unused, InStream in, OutStream out,
                                                 sekvo::SekvoResultBlock block);
    void dataSignInputStreamOutputStreamBlock(const std::string& unused, InStream in, OutStream out,
                                              sekvo::SekvoResultBlock block);
    void encryptDataSignInputStreamOutputStreamBlock(const std::string& unused, InStream in, OutStream out,
                                                     sekvo::SekvoResultBlock block);

    // Operation builders: each sets up its operation, installs the completion
    // and adds it to operationQueue().
    std::shared_ptr<InitOperation> InitOperationWithUserNameSekvoEndPointAccessTokenBlock(
        const std::string& appID, const std::string& userName, const std::string& sekvoEndPoint,
        const std::string& accessToken, InitOperation::CompletionBlock block);
    std::shared_ptr<RSAOperation> RSAEncryptOperationOutputStreamPublicKeySuccessFailure(
        InStream in, OutStream out, const std::string& publicKey, SekvoOperation::SuccessBlock success,
        SekvoOperation::FailureBlock failure);
    std::shared_ptr<RSAOperation> RSADecryptOperationOutputStreamPrivateKeySuccessFailure(
        InStream in, OutStream out, const std::string& privateKey, SekvoOperation::SuccessBlock success,
        SekvoOperation::FailureBlock failure);
    std::shared_ptr<SymmetricOperation> symmetricEncryptOperationOutputStreamSymmetricKeySuccessFailure(
        InStream in, OutStream out, const std::string& symmetricKey, SekvoOperation::SuccessBlock success,
        SekvoOperation::FailureBlock failure);
    std::shared_ptr<SymmetricOperation> symmetricDecryptOperationOutputStreamSymmetricKeySuccessFailure(
        InStream in, OutStream out, const std::string& symmetricKey, SekvoOperation::SuccessBlock success,
        SekvoOperation::FailureBlock failure);
    std::shared_ptr<SignOperation> signOperationOutputStreamSuccessFailure(InStream in, OutStream out,
                                                                           SekvoOperation::SuccessBlock success,
                                                                           SekvoOperation::FailureBlock failure);
    std::shared_ptr<EncodeSignOperation> encodeSignOperationOutputStreamSymmetricKeySuccessFailure(
        InStream in, OutStream out, const std::string& symmetricKey, SekvoOperation::SuccessBlock success,
        SekvoOperation::FailureBlock failure);

    sekvo::ResultCode initResult() const { return initResult_; }
    void setInitResult(sekvo::ResultCode v) { initResult_ = v; }
    sekvo::ResultCode checkResult() const { return checkResult_; }
    void setCheckResult(sekvo::ResultCode v) { checkResult_ = v; }
    const std::shared_ptr<SekvoOperationQueue>& operationQueue() const { return operationQueue_; }

private:
    template <typename Op>
    std::shared_ptr<Op> enqueue(std::shared_ptr<Op> op, SekvoOperation::SuccessBlock success,
                                SekvoOperation::FailureBlock failure) {
        op->setCompletionBlockWithsuccessFailure(std::move(success), std::move(failure));
        operationQueue_->addOperation(op);
        return op;
    }

    std::atomic<sekvo::ResultCode> initResult_{sekvo::code::NotReady};
    std::atomic<sekvo::ResultCode> checkResult_{sekvo::code::NotInitialised};
    std::shared_ptr<SekvoOperationQueue> operationQueue_;
    // Lives as long as the manager; the initialisation's completion holds it weakly.
    std::shared_ptr<CoreAPIManage*> self_;
};
