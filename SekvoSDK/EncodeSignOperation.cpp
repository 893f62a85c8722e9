#include "SekvoSDK/EncodeSignOperation.h"

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/HashTool.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/OpensslWapper.h"
#include "SekvoSDK/SignOperation.h"
#include "platform/foundation/Settings.h"

std::string EncodeSignOperation::serverPublicKey() {
    return platform::Settings::shared().string("sekvo.server_public_key");
}

bool EncodeSignOperation::writeToSteam(const platform::Bytes& bytes) { return outputStream_->writeFully(bytes); }

std::optional<std::string> EncodeSignOperation::sign(const std::string& contentDigest) {
    return SignOperation::signTextForContentDigest(LocalDataLogic::sharedLocalData().snapshot(), contentDigest, "md5");
}

void EncodeSignOperation::fail(sekvo::ResultCode code, bool closeStreams) {
    setResultCode(code);
    if (closeStreams) {
        inputStream_->close();
        outputStream_->close();
    }
    complete();
}

void EncodeSignOperation::operationDidStart() {
    std::lock_guard guard(lock());
    setResultCode(sekvo::code::Success);
    if (!hasStreamsElseComplete(sekvo::code::WriteFailed)) return;
    auto& crypto = OpensslUtil::sharedOpensslUtil();
    inputStream_->open();
    outputStream_->open();

    // Key part. An RSA failure must not travel as a key part.
    platform::Bytes keyCipher = crypto.encryptionByRSADataLength(
        serverPublicKey(), reinterpret_cast<const std::uint8_t*>(symmetricKey_.data()), symmetricKey_.size());
    if (sekvo::OpensslWapper::isRSAError(keyCipher)) return fail(sekvo::code::EncryptFailed, true);
    if (!writeToSteam(platform::toBytes(sekvo::Base64::encode(keyCipher)))) return fail(sekvo::code::WriteFailed, false);
    if (!writeToSteam(platform::toBytes("$"))) return fail(sekvo::code::WriteFailed, false);

    crypto.symmetricOperationInitEncryptFlag(symmetricKey_, true);
    if (!crypto.symmetricOperationIsRunning()) return fail(sekvo::code::EncryptFailed, true);
    auto& md5 = HashTool::sharedHashTool();
    md5.md5Init();
    platform::Bytes content;
    std::size_t total = 0;
    std::string contentDigest;
    std::uint8_t buffer[sekvo::kChunk];
    for (;;) {
        long n = inputStream_->read(buffer, sizeof buffer);
        if (n > 0) total += static_cast<std::size_t>(n);
        if (total > sekvo::kMaxSignInput) {
            crypto.symmetricOperationFinishe(true);
            md5.md5Final();
            return fail(sekvo::code::InputTooLong, true);
        }
        if (n > 0) {
            bool ok = false;
            platform::Bytes piece = crypto.symmetricOperationUpdateLengthEncryptFlag(buffer, static_cast<std::uint64_t>(n), true, &ok);
            if (!ok) {
                md5.md5Final();
                return fail(sekvo::code::EncryptFailed, true);
            }
            content.insert(content.end(), piece.begin(), piece.end());
            md5.md5UpdateWithBufferLength(buffer, static_cast<std::uint64_t>(n));
            continue;
        }
        if (n < 0 || inputStream_->streamError()) {
            // Nothing more is written: a content part of half the input would be taken for the whole.
            setError(inputStream_->streamError());
            crypto.symmetricOperationFinishe(true);
            md5.md5Final();
            return fail(sekvo::code::EncryptFailed, true);
        }
        bool ok = false;
        platform::Bytes last = crypto.symmetricOperationFinishe(true, &ok);
        contentDigest = md5.md5Final();
        if (!ok) return fail(sekvo::code::EncryptFailed, true);
        content.insert(content.end(), last.begin(), last.end());
        break;
    }

    if (!writeToSteam(platform::toBytes(sekvo::Base64::encode(content)))) return fail(sekvo::code::WriteFailed, false);
    if (!writeToSteam(platform::toBytes("$"))) return fail(sekvo::code::WriteFailed, false);
    auto signText = sign(contentDigest);
    // Without a signature the server could not tell who sent the request.
    if (!signText) return fail(sekvo::code::WriteFailed, false);
    if (!writeToSteam(platform::toBytes(*signText))) return fail(sekvo::code::WriteFailed, false);
    inputStream_->close();
    outputStream_->close();
    complete();
}
