#include "SekvoSDK/RSAOperation.h"

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/OpensslUtil.h"
#include "SekvoSDK/OpensslWapper.h"

void RSAOperation::operationDidStart() {
    std::lock_guard guard(lock());
    if (!hasStreamsElseComplete(failureCode())) return;
    auto& crypto = OpensslUtil::sharedOpensslUtil();
    const bool encrypting = this->encrypting();
    const std::size_t segment = encrypting ? kEncryptSegment : kDecryptSegment;
    inputStream_->open();
    outputStream_->open();
    std::uint8_t buffer[kDecryptSegment];
    bool first = true;
    for (;;) {
        long n = inputStream_->read(buffer, segment);
        if (n <= 0) {
            if (n < 0 || inputStream_->streamError()) {
                setError(inputStream_->streamError());
                setResultCodeInfo();
            }
            break;
        }
        platform::Bytes out;
        if (encrypting) {
            platform::Bytes cipher =
                crypto.encryptionByRSADataLength(userPublicKeyRef_, buffer, static_cast<std::uint64_t>(n));
            if (sekvo::OpensslWapper::isRSAError(cipher)) {
                setResultCodeInfo();
                break;
            }
            std::string text = (first ? "" : "$") + sekvo::Base64::encode(cipher);
            out.assign(text.begin(), text.end());
        } else {
            platform::Bytes plain =
                crypto.decryptionByRSADataLength(userPrivateKeyRef_, buffer, static_cast<std::uint64_t>(n));
            if (sekvo::OpensslWapper::isRSAError(plain)) {
                setResultCodeInfo();
                break;
            }
            std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
            out = sekvo::Base64::decodeStrict(text).value_or(platform::Bytes{});
        }
        if (out.empty() || !outputStream_->writeFully(out)) {
            setResultCodeInfo();
            break;
        }
        first = false;
    }
    inputStream_->close();
    outputStream_->close();
    complete();
}
