/*
 * Brings the store up to date for the given user and, where needed, fetches a certificate before
 * reporting one result code. On start the record is changed in a single store update, which also
 * decides whether a request is due; the request then reads the public key back from the store.
 * Replies arrive later through callbacks that hold the operation weakly, store the certificate and
 * finish the operation. The request block is a second way to send the same request, with its own
 * retry.
 */
#include "SekvoSDK/InitOperation.h"

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/HTTPSTool.h"
#include "SekvoSDK/InitLogic.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/Reply/SekvoReplySchema.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

void InitOperation::setCompletionWithBlock(CompletionBlock block) {
    installMainThreadCompletion([block = std::move(block)](const std::shared_ptr<SekvoOperation>& op) {
        if (block) block(op, op->resultCode());
    });
}

InitOperation::RequestBlock InitOperation::requestBlock() const {
    std::lock_guard lock(requestMutex_);
    return requestBlock_;
}

// The code is set before completing, because the completion block reads it from the operation.
void InitOperation::finishWith(sekvo::ResultCode code) {
    setResultCode(code);
    complete();
}

void InitOperation::send(long oprCode, std::function<void(const platform::Value&)> succeed,
                         std::function<void(sekvo::ResultCode)> failed) {
    // The public key comes from the store, not from the caller, so a new pair must be saved before
    // a request is sent. Without a stored key an empty text goes out.
    auto model = LocalDataLogic::sharedLocalData().snapshot();
    HTTPSTool::applyForCertificateWithURLAppIDTokenVersionOprCodePhoneNumberDynamicCodePublicKeySucceedBlockFailedBlock(
        sekvoEndPoint_, appID_, accessToken_, kVersion, oprCode, userName_, "", model.userPublicKeyStr.value_or(""),
        std::move(succeed), std::move(failed));
}

// Whatever the reply holds replaces the stored certificate: a missing or undecodable one clears
// the old data, and a missing id is stored as an empty text. A certificate that decodes but has no
// readable date stays stored, yet the caller hears NoCertificate; the next start finds it Expired
// and asks again.
sekvo::ResultCode InitOperation::storeCertificate(const platform::Value& result) {
    std::optional<platform::Bytes> cert;
    namespace key = sekvoreply::result;
    if (result.contains(key::cert) && result[key::cert].is_string())
        cert = sekvo::Base64::decodeStrict(result[key::cert].get<std::string>());
    // Empty data is turned into no data, so the record never holds a certificate of zero bytes.
    if (cert && cert->empty()) cert.reset();
    LocalDataLogic::sharedLocalData().updateLocalData([&](LocalDataModel& m) {
        m.cerID = result.value(key::certID, std::string());
        m.x509CerData = cert;
    });
    // Without a readable certificate the user cannot sign: that is no success.
    if (!cert || !OpensslUtil::sharedOpensslUtil().checkCertExpire(*cert)) {
        platform::Log::system().error("sekvo: the certificate reply holds no readable certificate");
        return sekvo::code::NoCertificate;
    }
    return sekvo::code::Success;
}

namespace {
// A refused or failed request: the store (and any new key pair) is kept, the caller hears the code.
std::function<void(sekvo::ResultCode)> failureHandler(std::weak_ptr<SekvoOperation> weak) {
    // If the operation is gone by the time the reply comes, there is nobody to tell and nothing is
    // done. Otherwise the save gives a record that an earlier write left unsaved another chance.
    return [weak](sekvo::ResultCode code) {
        auto op = std::static_pointer_cast<InitOperation>(weak.lock());
        if (!op) return;
        LocalDataLogic::sharedLocalData().saveLocalData();
        op->finishWith(code);
    };
}
}  // namespace

void InitOperation::requestForCertificate(long oprCode) {
    // The operation must already be owned by a shared_ptr; otherwise this pointer is empty and the
    // replies are dropped without finishing.
    std::weak_ptr<SekvoOperation> weak = weak_from_this();
    send(
        oprCode,
        [weak](const platform::Value& result) {
            auto self = std::static_pointer_cast<InitOperation>(weak.lock());
            if (!self) return;
            self->finishWith(storeCertificate(result));
        },
        failureHandler(weak));
}

void InitOperation::setRequestBlock() {
    // The block is stored in the operation itself, so a strong pointer in it would form a cycle
    // and keep the operation alive for good.
    std::weak_ptr<SekvoOperation> weak = weak_from_this();
    std::lock_guard lock(requestMutex_);
    requestBlock_ = [weak](long oprCode) {
        auto self = std::static_pointer_cast<InitOperation>(weak.lock());
        if (!self) return;
        self->send(
            oprCode,
            [weak, oprCode](const platform::Value& result) {
                auto op = std::static_pointer_cast<InitOperation>(weak.lock());
                if (!op) return;
                // A success reply without an id does not finish the operation; the block is
                // fetched again and run with the same oprCode after the pause. requestBlock()
                // returns a copy, so the mutex is free again while the block runs.
                if (result.value(sekvoreply::result::certID, std::string()).empty()) {
                    platform::RunLoop::main().schedule(std::chrono::seconds(3), [weak, oprCode] {
                        if (auto again = std::static_pointer_cast<InitOperation>(weak.lock()))
                            if (auto block = again->requestBlock()) block(oprCode);
                    });
                    return;
                }
                op->finishWith(storeCertificate(result));
            },
            failureHandler(weak));
    };
}

void InitOperation::operationDidStart() {
    std::lock_guard guard(lock());
    auto& store = LocalDataLogic::sharedLocalData();
    bool userChanged = false;
    bool needPair = false;
    sekvo::ResultCode certificate = sekvo::certstatus::Missing;
    store.updateLocalData([&](LocalDataModel& m) {
        // Compared before the new name is written below. A record that has no user name yet also
        // counts as changed.
        userChanged = !m.userName || *m.userName != userName_;
        if (userChanged) {
            // The certificate is the previous user's: it must never answer for
            // this one, even when the request below fails. The key pair stays.
            m.x509Cer.reset();
            m.x509CerData.reset();
            m.cerID.reset();
        }
        m.appID = appID_;
        m.userName = userName_;
        // Checked on the record being changed, so the pair is made and stored within the same
        // update.
        needPair = !InitLogic::checkKeyIsExist(&m);
        if (needPair) {
            // Saved at once, so a failed certificate request keeps the new pair.
            OpensslUtil::sharedOpensslUtil().generateKeyPairRSABlock(
                kKeyBits, [&](const std::string& publicKey, const std::string& privateKey) {
                    // A failed generation stores nothing, so the next initialisation tries again.
                    if (publicKey.empty() || privateKey.empty()) return;
                    m.userPublicKeyStr = publicKey;
                    m.userPrivateKeyStr = privateKey;
                });
        }
        // Comes after the reset above, so a changed user gets Missing here, not the state of the
        // previous certificate.
        certificate = InitLogic::checkCertificateIsExist(&m);
    });
    if (needPair || certificate != sekvo::certstatus::Current || userChanged) {
        requestForCertificate(kOprCode);
        return;
    }
    finishWith(sekvo::code::Success);
}
