#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/Offline.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/UpdateOffLineTask.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

namespace {

// "yyyyMMddHHmmss" read strictly: fourteen digits naming a real date and time.
bool isTimeText(const std::optional<std::string>& text) {
    if (!text || text->size() != 14) return false;
    for (char c : *text)
        if (c < '0' || c > '9') return false;
    auto field = [&](std::size_t at, std::size_t n) { return std::stoi(text->substr(at, n)); };
    int year = field(0, 4), month = field(4, 2), day = field(6, 2);
    int hour = field(8, 2), minute = field(10, 2), second = field(12, 2);
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = days[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last && hour < 24 && minute < 60 && second < 60;
}

}  // namespace

bool Offline::isInputValid() const {
    using namespace ndtransfer;
    if (!lengthIn(contentID, 1, 32) || !lengthIn(ctnName, 1, 128) || NDUtils::isContainsIllegalChar(ctnName) ||
        length(dlUrl) > 1024 || length(decodeUrl) > 1024 || length(urlHash) > 32) {
        traceIllegal(description());
        return false;
    }
    const std::pair<const std::optional<std::string>*, const char*> times[] = {
        {&createTime, "createTime:%@ is Illegal!"}, {&startTime, "startTime:%@ is Illegal!"},
        {&endTime, "endTime:%@ is Illegal!"}};
    for (const auto& [time, trace] : times) {
        if (!isTimeText(*time)) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, trace, *time);
            return false;
        }
    }
    return true;
}

std::string Offline::description() const {
    return FXFormat(
        "Offline<%p>{contentID:%@, ctnName:%@, dlUrl:%@, decodeUrl:%@, urlHash:%@,             state:%ld, "
        "totalSize:%lld, revSize:%lld, priority:%ld, createTime:%@, startTime:%@, endTime:%@}",
        static_cast<const void*>(this), contentID, ctnName, dlUrl, decodeUrl, urlHash, state,
        static_cast<std::int64_t>(totalSize), static_cast<std::int64_t>(revSize), priority, createTime, startTime,
        endTime);
}

bool AddOffLineTaskInput::isInputValid() const {
    using namespace ndtransfer;
    if (!lengthIn(msisdn, 1, 128) || !lengthIn(url, 1, 1024) || length(catalogID) > 32) {
        traceIllegal(description());
        return false;
    }
    return true;
}

std::string AddOffLineTaskInput::description() const {
    return FXFormat("AddOffLineTaskInput<%p>{MSISDN:%@, url:%@, catalogID:%@}", static_cast<const void*>(this), msisdn,
                    url, catalogID);
}

std::string AddOffLineTaskOutput::description() const {
    return FXFormat("AddOffLineTaskOutput<%p>{}", static_cast<const void*>(this));
}

bool GetOffLineTaskInput::isInputValid() const {
    if (!ndtransfer::lengthIn(msisdn, 1, 128) || status > 9 || startNumber < 1 || startNumber > 99999 ||
        endNumber < 1 || endNumber > 99999 || endNumber < startNumber) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    return true;
}

std::string GetOffLineTaskInput::description() const {
    return FXFormat("GetOffLineTaskInput<%p>{MSISDN:%@, status:%ld, startNumber:%ld, endNumber:%ld}",
                    static_cast<const void*>(this), msisdn, status, startNumber, endNumber);
}

std::string GetOffLineTaskOutput::description() const {
    return FXFormat("GetOffLineTaskOutput<%p>{offline:%@}", static_cast<const void*>(this),
                    ndtransfer::listDescription(offline));
}

bool UpdateOffLineTaskInput::isInputValid() const {
    if (!ndtransfer::lengthIn(msisdn, 1, 128)) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    if (offLine.empty()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "offLine nil!");
        return false;
    }
    for (const auto& entry : offLine) {
        if (!entry || !entry->isInputValid()) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "offlineInfo IllegalInputParam!");
            return false;
        }
    }
    return true;
}

std::string UpdateOffLineTaskInput::description() const {
    return FXFormat("UpdateOffLineTaskInput<%p>{msisdn:%@, offLine:%@, state:%ld}", static_cast<const void*>(this),
                    msisdn, ndtransfer::listDescription(offLine), state);
}

std::string UpdateOffLineTaskOutput::description() const {
    return FXFormat("UpdateOffLineTaskOutput<%p>{}", static_cast<const void*>(this));
}
