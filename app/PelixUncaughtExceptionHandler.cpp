#include "app/PelixUncaughtExceptionHandler.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <regex>

#include "app/NSStringUtils.h"
#include "app/UserContext.h"
#include "app/Util.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Device.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string localNow(const char* pattern) {
    return DateFormatter(pattern, TimeZone::device(), Locale::posix()).stringFromDate(Clock::now());
}

// Record files are named by their 14-digit time stamp; anything else in the
// folder (a damaged record moved aside, a half-written temporary) is not one.
bool isRecordName(const fs::path& path) {
    static const std::regex stamp("[0-9]{14}");
    return std::regex_match(path.filename().string(), stamp);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// The upload message, or nothing when the record has no JSON form.
std::optional<std::string> uploadMessage(const Value& record) {
    try {
        return messages::plainRequest(PelixUncaughtExceptionHandler::kMessageType, PelixUncaughtExceptionHandler::getTime(),
                                      record)
            .dump();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool acknowledged(const HttpResponse& response) {
    const Value reply = Value::parse(response.text(), nullptr, false);
    return messages::replySucceeded(&reply, messages::TextRule::TextOnly);
}

}  // namespace

std::shared_ptr<PelixUncaughtExceptionHandler> PelixUncaughtExceptionHandler::create() {
    return std::shared_ptr<PelixUncaughtExceptionHandler>(new PelixUncaughtExceptionHandler());
}

fs::path PelixUncaughtExceptionHandler::crashLogDirectory() { return Files::documentsDir() / kFolderName; }

std::string PelixUncaughtExceptionHandler::getTime() { return localNow("yyyy-MM-dd HH:mm:ss"); }

Value PelixUncaughtExceptionHandler::crashRecord(const UncaughtException& exception, const std::string& timeStamp) {
    std::vector<std::string> stack = exception.callStackSymbols;
    if (exception.name == UncaughtExceptionHandlerSignalExceptionName) {
        stack.clear();
        const Value& addresses = exception.userInfo.value(UncaughtExceptionHandlerAddressesKey, Value());
        if (addresses.is_array())
            for (const auto& line : addresses)
                if (line.is_string()) stack.push_back(line.get<std::string>());
    }
    std::string info = NSStringUtils::isEmpty(exception.reason) ? "" : exception.reason + "\n";
    info += joined(stack);
    auto version = Bundle::main()->infoValue("CFBundleShortVersionString");
    return Value{
        {"cellphone", UserContext::getInstance()->userTelNumber()},
        {"versionCode", version && version->is_string() ? version->get<std::string>() : ""},
        {"fingerPrint", Util::getCurrentDeviceModel()},
        {"systemOS", Device::currentDevice().systemVersion()},
        {"exceptionInfo", info},
        {"exceptionClass", exception.name},
        {"exceptionTime", timeStamp},
        {"cpuAbi", ""},
        {"versionName", ""},
    };
}

void PelixUncaughtExceptionHandler::handleCrash(const UncaughtException& exception) { saveCrashLog(exception); }

std::optional<fs::path> PelixUncaughtExceptionHandler::saveCrashLog(const UncaughtException& exception) {
    std::string stamp = localNow("yyyyMMddHHmmss");
    Value record = crashRecord(exception, stamp);
    Log::system().error("crash!!!\n{}", record["exceptionInfo"].get<std::string>());
    std::error_code ec;
    fs::create_directories(crashLogDirectory(), ec);
    fs::path file = crashLogDirectory() / stamp;
    if (!PropertyList::save(record, file)) return std::nullopt;  // the process ends all the same
    return file;
}

void PelixUncaughtExceptionHandler::uploadCrashLog() {
    if (uploading_) return;
    if (UserContext::getInstance()->isUploadException() != "1") return;
    std::error_code ec;
    logs_.clear();
    for (fs::directory_iterator it(crashLogDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !isRecordName(it->path())) continue;
        logs_.push_back(it->path());
        if (logs_.size() == kRecordsPerRun) break;
    }
    if (logs_.empty()) return;
    uploading_ = true;
    uploadNextLog();
}

void PelixUncaughtExceptionHandler::uploadNextLog() {
    std::optional<std::string> body;
    while (!logs_.empty() && !body) {
        auto record = PropertyList::load(logs_.front());
        if (record && record->is_object()) body = uploadMessage(*record);
        if (body) break;
        // A record that cannot be read or sent would stop every later pass:
        // it is kept aside for inspection and the others go on.
        auto aside = Files::moveAside(logs_.front());
        Log::system().error("uploadExceptionLog: unreadable record {} moved aside to {}", logs_.front().string(),
                            aside ? aside->string() : std::string("(failed)"));
        logs_.erase(logs_.begin());
    }
    if (!body) return endPass();

    HttpRequest request;
    request.method = "POST";
    request.url = Settings::shared().string("transport.server_base_url") + "/interface/MsgPort";
    request.replyKind = HttpReplyKind::Message;
    request.body = toBytes(*body);
    auto self = shared_from_this();
    request.onCompletion = [self](const HttpResponse& response) {
        if (!acknowledged(response)) return self->endPass();
        Log::system().info("uploadExceptionLog ok");
        std::error_code ec;
        fs::remove(self->logs_.front(), ec);
        self->logs_.erase(self->logs_.begin());
        self->uploadNextLog();
    };
    request.onFailure = [self](const Error&) {
        Log::system().error("uploadExceptionLog failed");
        self->endPass();
    };
    HttpClient::shared().start(std::move(request));
}

void InstallCrashLogHandler() {
    UncaughtExceptions::setHandler(CrashLogCallback);
    auto handler = PelixUncaughtExceptionHandler::create();
    Dispatch::main().sync([handler] { handler->uploadCrashLog(); });
}

void CrashLogCallback(const UncaughtException& exception) {
    auto handler = PelixUncaughtExceptionHandler::create();
    UncaughtExceptions::runOnMainThread([handler, exception] { handler->handleCrash(exception); });
}
