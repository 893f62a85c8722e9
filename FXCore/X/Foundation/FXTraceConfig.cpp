/*
 * Writes trace lines to a current file, renames that file once it reaches the size limit and keeps
 * a bounded list of the renamed ones. outputMessage drives this: prepare the folder, open, switch
 * if full, write, flush. Paths, handle and list share the recursive fileMutex_, so public methods
 * can call one another; methods ending in Locked expect it to be held. Setters do nothing while a
 * key locks the configuration. A terminate handler can also store the last uncaught exception with
 * a call stack.
 */
#include "FXCore/X/Foundation/FXTraceConfig.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"

namespace fs = std::filesystem;

namespace {
std::atomic<int> gSwitchCounter{0};  // 00 to 99, shared by the process
std::terminate_handler gPreviousTerminate = nullptr;

// std::current_exception() is null when terminate was called without an exception, and then no
// snapshot is written. A terminate handler must not return, hence the abort in case the previous
// handler is absent or comes back.
void uncaughtExceptionHandler() {
    if (auto e = std::current_exception()) FXTraceConfig::config()->writeExceptionSnapshot(e);
    if (gPreviousTerminate) gPreviousTerminate();
    std::abort();
}
}  // namespace

std::shared_ptr<FXTraceConfig> FXTraceConfig::config() {
    // Lines may still be written while statics are torn down, so it is never freed.
    static auto* instance = new std::shared_ptr<FXTraceConfig>(std::make_shared<FXTraceConfig>(FXUtils::documentPath()));
    return *instance;
}

FXTraceConfig::FXTraceConfig(std::string documentsDir)
    : documentsDir_(std::move(documentsDir)), currentPid_(static_cast<std::int32_t>(::getpid())) {
    sillyDirMockName_ = kFXTraceDefaultDirName;
    traceLogDirPath_ = (fs::path(documentsDir_) / sillyDirMockName_).string();
    currentFilePath_ = (fs::path(traceLogDirPath_) / kFXTraceCurrentFileName).string();
    exceptionFilePath_ = (fs::path(traceLogDirPath_) / kFXTraceSnapshotFileName).string();
    // Has to precede the scan below, which returns at once while dirPrepared_ is false.
    dirPrepared_ = FXUtils::makeSurePathExisted(traceLogDirPath_);
    prepareSwitchedTraceFileList();
}

FXTraceConfig::~FXTraceConfig() { closeTraceFile(); }

bool FXTraceConfig::isLocked() const {
    std::lock_guard lock(lockMutex_);
    return lockConfigKey_.has_value();
}

void FXTraceConfig::setTraceLevel(std::int32_t level) {
    if (!isLocked()) traceLevel_ = level;
}

void FXTraceConfig::setTraceLevelForCategory(std::int32_t level, const std::string& category) {
    if (isLocked()) return;
    std::lock_guard lock(categoryMutex_);
    categoryTraceLevel_[category] = level;
}

// A category without a level of its own follows the general one: with the default of 3 and one
// category set to 4, that category gets 4 and the others 3.
std::int32_t FXTraceConfig::traceLevelForCategory(const std::string& category) const {
    std::lock_guard lock(categoryMutex_);
    auto it = categoryTraceLevel_.find(category);
    return it == categoryTraceLevel_.end() ? traceLevel_.load() : it->second;
}

void FXTraceConfig::setOutputConsole(bool on) {
    if (!isLocked()) outputConsole_ = on;
}

void FXTraceConfig::setSwitchFileSize(std::int64_t bytes) {
    if (!isLocked()) switchFileSize_ = bytes;
}

void FXTraceConfig::setMaxTraceLogCount(std::int64_t count) {
    if (!isLocked()) maxTraceLogCount_ = count;
}

std::string FXTraceConfig::traceDirMockName() const {
    std::lock_guard lock(fileMutex_);
    return sillyDirMockName_;
}

void FXTraceConfig::setTraceDirMockName(const std::string& name) {
    if (isLocked()) return;
    std::lock_guard lock(fileMutex_);
    if (name == sillyDirMockName_) return;
    // The handle is closed before the old folder is deleted with its logs. If the deletion fails,
    // the paths stay as they were and the next line opens the current file there again.
    closeTraceFileLocked();
    if (!FXUtils::removeItemAtPath(traceLogDirPath_)) return;
    switchedFileList_.clear();
    traceLogDirPath_ = (fs::path(documentsDir_) / name).string();
    currentFilePath_ = (fs::path(traceLogDirPath_) / kFXTraceCurrentFileName).string();
    exceptionFilePath_ = (fs::path(traceLogDirPath_) / kFXTraceSnapshotFileName).string();
    dirPrepared_ = FXUtils::makeSurePathExisted(traceLogDirPath_);
    prepareSwitchedTraceFileListLocked();
    sillyDirMockName_ = name;
}

void FXTraceConfig::setCatchUncatchedException(bool on) {
    if (isLocked()) return;
    bool was = catchUncatchedExp_.load();
    // Installed just on a change from off to on: a second installation would save this handler as
    // its own predecessor, and it would then call itself without end.
    if (on && !was) {
        gPreviousTerminate = std::set_terminate(uncaughtExceptionHandler);
    } else if (!on && was) {
        std::set_terminate(gPreviousTerminate);
        gPreviousTerminate = nullptr;
    }
    catchUncatchedExp_ = on;
}

bool FXTraceConfig::lockConfig(const std::optional<std::string>& key) {
    std::lock_guard lock(lockMutex_);
    // An existing lock can't be replaced, not even with the same key.
    if (lockConfigKey_ || !key) return false;
    lockConfigKey_ = *key;
    return true;
}

bool FXTraceConfig::unlockConfig(const std::optional<std::string>& key) {
    std::lock_guard lock(lockMutex_);
    if (!lockConfigKey_) return true;
    if (!key || *key != *lockConfigKey_) return false;
    lockConfigKey_.reset();
    return true;
}

std::optional<std::string> FXTraceConfig::lockConfigKey() const {
    std::lock_guard lock(lockMutex_);
    return lockConfigKey_;
}

std::string FXTraceConfig::currentFilePath() const {
    std::lock_guard lock(fileMutex_);
    return currentFilePath_;
}

std::string FXTraceConfig::exceptionFilePath() const {
    std::lock_guard lock(fileMutex_);
    return exceptionFilePath_;
}

std::string FXTraceConfig::traceLogDirPath() const {
    std::lock_guard lock(fileMutex_);
    return traceLogDirPath_;
}

std::int64_t FXTraceConfig::currentFileSize() const {
    std::lock_guard lock(fileMutex_);
    return currentFileSize_;
}

std::vector<std::string> FXTraceConfig::switchedFileList() const {
    std::lock_guard lock(fileMutex_);
    return switchedFileList_;
}

void FXTraceConfig::outputMessage(const std::string& line) {
    std::lock_guard lock(fileMutex_);
    if (!prepareTraceFileHandle()) return;
    // A write a full disk refused may have left part of its line: the next
    // line written starts on a line of its own.
    if (lineCut_) std::fputc('\n', traceFileHandle_);
    currentFileSize_ += static_cast<std::int64_t>(line.size());
    std::fwrite(line.data(), 1, line.size(), traceFileHandle_);
    // The flush makes a failed write show up at this very line. The error flag is cleared
    // afterwards, or it would stick and mark later good lines as cut.
    lineCut_ = std::fflush(traceFileHandle_) != 0 || std::ferror(traceFileHandle_);
    std::clearerr(traceFileHandle_);
}

bool FXTraceConfig::prepareTraceFileHandle() {
    std::lock_guard lock(fileMutex_);
    openTraceFileLocked();
    // The size is checked before a line is written, so a file can pass the limit by its last line:
    // with 2097152, a file of 2097100 bytes takes 200 more, reaches 2097300 and is switched at the
    // next line.
    if (needSwitchFile()) switchTraceFileLocked();
    return traceFileHandle_ != nullptr;
}

void FXTraceConfig::excludeFromBackup(const std::string& path) { FXUtils::addSkipBackupAttributeToItemAtPath(path); }

void FXTraceConfig::openTraceFile() {
    std::lock_guard lock(fileMutex_);
    openTraceFileLocked();
}

bool FXTraceConfig::dirPrepared() {
    if (dirPrepared_.load()) return true;
    std::lock_guard lock(fileMutex_);
    return prepareDirLocked();
}

bool FXTraceConfig::prepareDirLocked() {
    if (dirPrepared_) return true;
    if (!FXUtils::makeSurePathExisted(traceLogDirPath_)) return false;
    dirPrepared_ = true;
    // Reached just when the flag turns true, so the scan, which appends to the list, does not
    // enter the same files twice.
    prepareSwitchedTraceFileListLocked();
    return true;
}

void FXTraceConfig::openTraceFileLocked() {
    if (traceFileHandle_ || !prepareDirLocked()) return;
    std::error_code ec;
    // Asked before fopen, since "a+" creates a missing file. The size of an old file counts
    // towards the limit; a new file is marked to stay out of backups.
    bool existed = fs::exists(currentFilePath_, ec);
    traceFileHandle_ = std::fopen(currentFilePath_.c_str(), "a+");
    if (!traceFileHandle_) return;
    if (existed) {
        auto size = fs::file_size(currentFilePath_, ec);
        currentFileSize_ = ec ? 0 : static_cast<std::int64_t>(size);
    } else {
        currentFileSize_ = 0;
        excludeFromBackup(currentFilePath_);
    }
}

void FXTraceConfig::closeTraceFile() {
    std::lock_guard lock(fileMutex_);
    closeTraceFileLocked();
}

void FXTraceConfig::closeTraceFileLocked() {
    if (traceFileHandle_) std::fclose(traceFileHandle_);
    traceFileHandle_ = nullptr;
    currentFileSize_ = 0;
    lineCut_ = false;
}

bool FXTraceConfig::needSwitchFile() const {
    std::lock_guard lock(fileMutex_);
    return traceFileHandle_ && currentFileSize_ >= switchFileSize_.load();
}

void FXTraceConfig::switchTraceFile() {
    std::lock_guard lock(fileMutex_);
    switchTraceFileLocked();
}

void FXTraceConfig::switchTraceFileLocked() {
    auto path = generateSwitchedFilePathLocked();
    // The name is taken: the current file stays in use, and the next line tries again with another
    // counter.
    if (!path) return;
    closeTraceFileLocked();
    std::error_code ec;
    fs::rename(currentFilePath_, *path, ec);
    switchedFileList_.push_back(*path);
    traceFileHandle_ = std::fopen(currentFilePath_.c_str(), "a+");
    currentFileSize_ = 0;
    if (traceFileHandle_) excludeFromBackup(currentFilePath_);
    // The current file is not counted. With a limit of 5, a sixth entry removes the front one; 0
    // removes even the file just switched. The unsigned cast turns a negative limit into a huge
    // one, so nothing is removed.
    while (static_cast<std::uint64_t>(switchedFileList_.size()) > static_cast<std::uint64_t>(maxTraceLogCount_.load())) {
        fs::remove(switchedFileList_.front(), ec);
        switchedFileList_.erase(switchedFileList_.begin());
    }
}

std::string FXTraceConfig::switchedFileName(const std::tm& t, int counter) {
    // tm_year counts from 1900 and tm_mon from 0, so 99 and 0 give 1999 and 01. Zero padding makes
    // the names sort by time.
    std::string stamp = FXFormat("FXTrace%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                                 t.tm_hour, t.tm_min, t.tm_sec);
    return FXFormat("%s%02d.log", stamp, counter);
}

std::optional<std::string> FXTraceConfig::generateSwitchedFilePath() {
    std::lock_guard lock(fileMutex_);
    return generateSwitchedFilePathLocked();
}

std::optional<std::string> FXTraceConfig::generateSwitchedFilePathLocked() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    int counter = gSwitchCounter.load();
    // Advances even if the name turns out to be taken, so a retry gets a different one; after 99
    // it returns to 0, which keeps the counter at two digits.
    gSwitchCounter = counter >= 99 ? 0 : counter + 1;
    auto path = (fs::path(traceLogDirPath_) / switchedFileName(local, counter)).string();
    std::error_code ec;
    if (fs::exists(path, ec)) return std::nullopt;
    return path;
}

void FXTraceConfig::prepareSwitchedTraceFileList() {
    std::lock_guard lock(fileMutex_);
    prepareSwitchedTraceFileListLocked();
}

void FXTraceConfig::prepareSwitchedTraceFileListLocked() {
    if (!dirPrepared_) return;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(traceLogDirPath_, ec)) {
        auto name = entry.path().filename().string();
        if (name != kFXTraceCurrentFileName) names.push_back(name);
    }
    // Directory order is unspecified; sorting puts the earliest stamp first, and
    // switchTraceFileLocked removes from the front.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) switchedFileList_.push_back((fs::path(traceLogDirPath_) / name).string());
}

std::string FXTraceConfig::timeText() { return FXUtils::getCurrentStandardTimeStamp(); }

void FXTraceConfig::writeExceptionSnapshot(std::exception_ptr exception) {
    if (!exception) return;
    // Taken before fileMutex_, which dirPrepared() and exceptionFilePath() lock; code holding
    // fileMutex_ must not call in here, or two threads could block each other.
    std::lock_guard snapLock(snapshotMutex_);
    // Equal pointers mean the same exception object. lastSnapshot_ keeps that object alive, so a
    // later exception can't reuse its address and be mistaken for it.
    if (lastSnapshot_ == exception) return;
    if (!dirPrepared()) return;
    std::string name = "std::exception", description;
    try {
        std::rethrow_exception(exception);
    } catch (const platform::Exception& e) {
        name = e.name();
        description = e.reason();
    } catch (const std::exception& e) {
        name = typeid(e).name();
        description = e.what();
    } catch (...) {
        name = "unknown";
    }
    void* frames[64];
    // The stack is taken here, where the snapshot is written, and holds at most 64 frames.
    int count = ::backtrace(frames, 64);
    std::string stack;
    if (char** symbols = ::backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i) {
            if (i) stack += "\n";
            stack += symbols[i];
        }
        // backtrace_symbols allocates one block for the array and its strings, so one free is
        // enough; when it returns null the stack text stays empty.
        std::free(symbols);
    }
    std::string text = FXFormat(
        "Last exception catched date:%@, device:%@, system:%@, process:%d, thread:%x\nException name:%@, "
        "description:%@\n\nCall stack:\n%@\n",
        timeText(), FXUtils::getDeviceName(), FXUtils::getSystemVersion(), currentPid_, FXCurrentOsThreadId(), name,
        description, stack);
    std::FILE* file = std::fopen(exceptionFilePath().c_str(), "w");
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    if (outputConsole_) platform::Log::system().info("FXTrace:\n{}", text);
    std::fclose(file);
    // Set after the writing, so an attempt that returned early can be repeated for the same
    // exception.
    lastSnapshot_ = exception;
}
