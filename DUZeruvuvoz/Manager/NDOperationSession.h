#pragma once
// The session of one cloud-disk operation: the caller's input, the inner
// steps' outputs, counters and flags, the result record of the step now
// running and the service request in flight.
//
// Each operation keeps its input, and its steps their outputs and counts, as
// records under typed keys (NDSessionKeys.h): a key names a record with its
// type, so that a wrong key or type fails to compile. The records' classes
// live with their subsystems, so the session itself keeps them by name.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Manager/NDSessionKey.h"
#include "FXSchedule/X/Manager/FXSessionBase.h"
#include "platform/foundation/Date.h"

class FXDictionary;
class NDManagerOperation;
class NDRequestBase;
class GetUserPresetIDInput;
class NDContentInfo;

class NDOperationSession : public FXSessionBase {
public:
    NDOperationSession();

    // --- records by typed key; storing nothing removes the record
    template <class T>
    std::shared_ptr<T> record(NDSessionKey<T> key) const {
        return FXCast<T>(property(key.name));
    }
    template <class T>
    void setRecord(NDSessionKey<T> key, const std::shared_ptr<T>& value) {
        setProperty(key.name, FXWrap(value));
    }
    // The record as it travels in callbacks and requests.
    FXId recordObject(NDAnySessionKey key) const { return property(key.name()); }
    template <class T>
    std::optional<T> value(NDSessionValueKey<T> key) const {
        const FXId held = property(key.name);
        const T* value = FXCast<T>(held);
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    template <class T>
    void setValue(NDSessionValueKey<T> key, T value) {
        setProperty(key.name, FXId(std::move(value)));
    }

    std::shared_ptr<FXDictionary> userInfo;
    std::shared_ptr<NDManagerOperation> currentOperation;
    // Set by the step on its thread, read by a cancel on the caller's.
    std::atomic<std::uint32_t> currentAccessorSequence{0};
    // The caller's input of a composite operation.
    std::shared_ptr<NDRequestBase> requestBaseData;
    std::shared_ptr<FXDictionary> remotepathDic;
    bool isForceSync = false;
    // The cloud database's mark when the operation began
    // (NDDatabaseManager::cacheDeletionMark): once it is stale, the user the
    // operation was started for has signed out, and what it brings back is
    // not theirs to write into the database open now.
    std::uint64_t databaseMark = 0;
    bool beganUnderAnotherDatabase() const;
    bool isFromCache = false;
    std::int64_t llLocalOffset = 0;
    std::int64_t llCurrntSize = 0;
    std::int64_t llTotalSize = 0;
    std::int64_t retryTimes = 0;
    std::int64_t upDownloadType = 0;
    bool isUploadFilesFail = false;
    bool isDownloadFilesFail = false;
    std::int64_t finishByte = 0;
    std::int64_t totalCount = 0;
    std::int64_t finishFilesCount = 0;
    std::int64_t totalFilesCount = 0;
    std::int64_t totalNum = 0;
    std::int64_t currntNum = 0;
    // The contacts backup's files still to handle, the next one first: local
    // paths to upload, names and then content IDs to delete, the names the
    // pre-list step collects to download and then the cloud files themselves.
    // One step of an operation touches them at a time.
    std::vector<std::string> uploadFilesArr;
    std::vector<std::string> deleteFilesArr;
    std::vector<std::string> downloadFileNames;
    std::vector<std::shared_ptr<NDContentInfo>> downloadFilesArr;
    std::vector<std::shared_ptr<NDContentInfo>> fileOnNetDiskArray;
    // Time of the last progress callback let through.
    std::optional<platform::Date> timestamp;
    bool isFirstStageSuccess = false;
    // The inner operation a retrying transfer runs now; cancelled with this session.
    std::atomic<std::uint32_t> innerOperationSequence{0};

    std::shared_ptr<GetUserPresetIDInput> getUserPresetIDInput() const;
    void setGetUserPresetIDInput(const std::shared_ptr<GetUserPresetIDInput>& input);

    // The common error handler sees every callback first.
    void performCallback(const FXId& object) override;
    // Cancels the service request and the inner operation in flight.
    void disableCustomSession() override;
    void cleanCustomSession() override;

private:
    // The manager stores an operation's input under the key its typed start
    // checked the input's type against.
    friend class NDManager;
    FXId property(const std::string& name) const;
    void setProperty(const std::string& name, FXId value);

    mutable std::mutex propertiesLock_;
    std::map<std::string, FXId> properties_;
};
