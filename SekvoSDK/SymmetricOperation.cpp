/*
 * Pumps the input stream through the shared cipher in OpensslUtil and writes what comes out. The
 * cipher is initialised once, fed one piece per read and finished at the end of input, when its
 * last block appears. A failure on the way sets the job's failure code and ends the loop. Past the
 * check for missing streams, both streams are closed before complete() on success and failure
 * alike.
 */
#include "SekvoSDK/SymmetricOperation.h"

#include "SekvoSDK/OpensslUtil.h"
#include "platform/foundation/Log.h"

void SymmetricOperation::operationDidStart() {
    std::lock_guard guard(lock());
    if (!hasStreamsElseComplete(failureCode())) return;
    auto& cipher = OpensslUtil::sharedOpensslUtil();
    const bool encrypting = this->encrypting();
    inputStream_->open();
    outputStream_->open();
    cipher.symmetricOperationInitEncryptFlag(symmetricKey_, encrypting);
    if (!cipher.symmetricOperationIsRunning()) {
        // A refused key text: nothing may reach an unstarted cipher.
        setResultCodeInfo();
    } else {
        std::uint8_t buffer[sekvo::kChunk];
        std::size_t chunks = 0, totalRead = 0, totalWritten = 0;
        for (;;) {
            long n = inputStream_->read(buffer, sizeof buffer);
            if (n > 0) {
                ++chunks;
                totalRead += static_cast<std::size_t>(n);
                bool ok = false;
                platform::Bytes piece =
                    cipher.symmetricOperationUpdateLengthEncryptFlag(buffer, static_cast<std::uint64_t>(n), encrypting, &ok);
                // An update may give no bytes while the cipher holds back a partial block, so an
                // empty piece is not written and ok alone tells a cipher failure.
                if (!ok || (!piece.empty() && !outputStream_->writeFully(piece))) {
                    setResultCodeInfo();
                    break;
                }
                totalWritten += piece.size();
                platform::Log::system().debug("sekvo: chunk {} read {} written {}", chunks, totalRead, totalWritten);
                continue;
            }
            if (n < 0 || inputStream_->streamError()) {
                setError(inputStream_->streamError());
                setResultCodeInfo();
                cipher.symmetricOperationFinishe(encrypting);  // leaves the shared cipher idle
                break;
            }
            // End of input. A decryption of whole blocks ends with an empty last
            // piece after a good padding check: that is success, not a failure.
            bool ok = false;
            platform::Bytes last = cipher.symmetricOperationFinishe(encrypting, &ok);
            // Pieces written before a failure stay in the output, so the result code decides
            // whether it can be used.
            if (!ok || (!last.empty() && !outputStream_->writeFully(last))) setResultCodeInfo();
            break;
        }
        // A failed update or write leaves the loop without a finish; the cipher is shared, so it
        // is ended here before another job needs it.
        if (cipher.symmetricOperationIsRunning()) cipher.symmetricOperationFinishe(encrypting);
    }
    inputStream_->close();
    outputStream_->close();
    complete();
}
