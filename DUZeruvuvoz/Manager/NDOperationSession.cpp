/*
 * Keeps one operation's records in a name-to-value map and carries its callbacks and its
 * cancellation. The typed accessors of the header come down to property and setProperty, which
 * lock for one lookup or one store, so a read followed by a store is two separate steps.
 * performCallback shows a summary to the common error handler, then lets the base class deliver
 * the object itself. Cancelling works through two atomic sequence numbers, where 0 stands for
 * nothing in flight.
 */
#include "DUZeruvuvoz/Manager/NDOperationSession.h"

#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/GetUserPresetIDInput.h"
#include "FXCore/X/Common/CommonUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/foundation/Value.h"

// Made for work held to an earlier user's database (a refresh after their
// upload), the session keeps to that database too.
NDOperationSession::NDOperationSession()
    : databaseMark(NDDatabaseManager::TenureHold::current() ? NDDatabaseManager::TenureHold::current()->mark()
                                                             : NDDatabaseManager::shareInstance()->cacheDeletionMark()) {}

bool NDOperationSession::beganUnderAnotherDatabase() const {
    return !NDDatabaseManager::shareInstance()->isCurrentMark(databaseMark);
}

FXId NDOperationSession::property(const std::string& name) const {
    std::lock_guard lock(propertiesLock_);
    auto it = properties_.find(name);
    return it == properties_.end() ? FXId{} : it->second;
}

void NDOperationSession::setProperty(const std::string& name, FXId value) {
    std::lock_guard lock(propertiesLock_);
    if (FXIsNil(value))
        properties_.erase(name);
    else
        properties_[name] = std::move(value);
}

std::shared_ptr<GetUserPresetIDInput> NDOperationSession::getUserPresetIDInput() const {
    return record(ndkey::getUserPresetIDInput);
}

void NDOperationSession::setGetUserPresetIDInput(const std::shared_ptr<GetUserPresetIDInput>& input) {
    setRecord(ndkey::getUserPresetIDInput, input);
}

void NDOperationSession::performCallback(const FXId& object) {
    if (auto handler = CommonUtils::getCommonErrorHandler()) {
        // The handler takes plain values: the result record's outcome and the keys present.
        platform::Value info = platform::Value::object();
        if (auto dict = FXDictionaryOf(object)) {
            for (const auto& key : dict->allKeys()) info["keys"].push_back(key);
            if (auto op = dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO)) {
                info["type"] = op->type;
                info["sequence"] = op->sequence;
                // A result without a code goes out as an empty string, so the field is there
                // whenever a result record is.
                info[kNDNoticeResultCode] = op->resultCode.value_or("");
            }
        }
        // Called even when the object is no dictionary; the handler then gets an empty object.
        handler(info);
    }
    FXSessionBase::performCallback(object);
}

void NDOperationSession::disableCustomSession() {
    // This number is only read, while the inner one is exchanged for 0, so of two cancels racing
    // each other just one passes the inner number on.
    if (auto sent = currentAccessorSequence.load(); sent != 0) NDServiceIFAccessor::defaultAccessor()->cancelOperation(sent);
    // At once and with no context: a resume must not share the inner one's ".temp" or server task.
    if (auto inner = innerOperationSequence.exchange(0); inner != 0)
        if (auto manager = hostManager()) manager->cancelOperation(inner);
}

void NDOperationSession::cleanCustomSession() {
    // The records stored under keys are not touched here.
    userInfo.reset();
    currentOperation.reset();
}
