#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"

#include <filesystem>

#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"
#include "platform/foundation/Files.h"

namespace ndcontact {

std::shared_ptr<NDManagerOperation> record(std::int32_t type, const std::shared_ptr<NDOperationSession>& session,
                                           bool success, const char* resultCode) {
    auto operation = NDManagerOperation::operationWithTypeAndSequence(type, session ? session->mainOpSequence() : 0);
    operation->isSuccess = success;
    operation->resultCode = std::string(resultCode);
    return operation;
}

void callBack(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<NDManagerOperation>& operation,
              const FXId& input, const FXId& output) {
    ndtransfer::performCallback(session, operation, input, output);
}

void fail(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session, const char* domain,
          long code) {
    action.hostManager()->actionExecuteFailWithError(session, platform::Error{domain, code, ""});
}

void failQuietly(FXGeneralActionBase& action, const std::shared_ptr<NDOperationSession>& session) {
    action.hostManager()->actionExecuteFailWithError(session, std::nullopt);
}

std::string joined(const std::optional<std::string>& folder, const std::optional<std::string>& name) {
    return folder.value_or("") + "/" + name.value_or("");
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::map<std::string, std::string> readIndex(const std::string& path) {
    auto text = platform::Files::readText(path);
    return text ? NDUtils::parseVcardConfigXML(*text) : std::map<std::string, std::string>{};
}

std::int64_t sizeOfEntry(const std::map<std::string, std::string>& index, const std::string& name) {
    auto it = index.find(name);
    if (it == index.end()) return 0;
    try {
        return std::stoll(it->second);
    } catch (...) {
        return 0;
    }
}

std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

std::string volumeKey(const std::string& stamp) {
    return NDUtils::getConfigInfo()->strUserID.value_or("") + stamp;
}

std::string stampOfVolume(const std::string& name) {
    auto first = name.find('_');
    if (first == std::string::npos) return {};
    auto second = name.find('_', first + 1);
    if (second == std::string::npos) return {};
    return name.substr(first + 1, second - first - 1);
}

std::string withEnding(const std::string& name, const std::string& from, const std::string& to) {
    if (name.size() >= from.size() && name.compare(name.size() - from.size(), from.size(), from) == 0)
        return name.substr(0, name.size() - from.size()) + to;
    return name;
}

std::shared_ptr<NDOperationSession> sessionOfCallback(FXGeneralActionBase& action, const FXId& callback,
                                                      std::int32_t type, std::shared_ptr<NDManagerOperation>* inner,
                                                      bool* gone) {
    *gone = false;
    auto d = FXDictionaryOf(callback);
    auto operation = d ? d->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    if (!operation || operation->type != type) return nullptr;
    if (inner) *inner = operation;
    auto request = d->objectForKeyAs<NDRequestBase>(ND_COMPONET_KEY_REQUEST_INFO);
    auto sequence = request ? FXCancellationProcessor::sequenceFromNumber(request->callbackContext) : 0;
    auto session = sequence ? ndtransfer::useSessionBySequence(action, sequence) : nullptr;
    if (!session) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "session被取消");
        *gone = true;
    }
    return session;
}

}  // namespace ndcontact
