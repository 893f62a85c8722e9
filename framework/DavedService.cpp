#include "framework/DavedService.h"

#include <exception>

#include "framework/DavedActionHandler.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponse.h"
#include "framework/DavedActionResult.h"
#include "framework/DavedClassRegistry.h"
#include "framework/detail/FrameworkLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Shutdown.h"
#include "platform/foundation/Value.h"

namespace {

using daved::detail::log;

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Calls the target on the main thread; whatever the target raises is logged
// and goes no further.
void refreshOnMain(const std::shared_ptr<DavedActionResult>& target, const std::string& actionName, int result,
                   const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr& error,
                   int progress) {
    platform::Dispatch::main().async([=] {
        try {
            target->refreshUIWithResultWithActionResponseWithErrorAtProgress(actionName, result, response, error,
                                                                             progress);
        } catch (...) {
            log().error("刷新UI时发生异常！{}", describe(std::current_exception()));
        }
    });
}

// A handler's progress reaches the poster of its own action, even when other
// actions were taken after it.
class ActionReporter : public DavedNotifyUIProgress {
public:
    explicit ActionReporter(std::shared_ptr<DavedActionResult> target) : target_(std::move(target)) {}
    void notifyProgressWithRespAtPercent(const std::string& actionName,
                                         const std::shared_ptr<DavedActionResponse>& response,
                                         int percent) override {
        if (target_) refreshOnMain(target_, actionName, 1, response, nullptr, percent);
    }

private:
    std::shared_ptr<DavedActionResult> target_;
};

}  // namespace

DavedService::DavedService(std::shared_ptr<platform::Bundle> bundle) : bundle_(std::move(bundle)) {
    pending_.reserve(10);
}

DavedService::~DavedService() {
    platform::Shutdown::remove(stop_);
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    condition_.notify_all();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
}

void DavedService::startService() {
    std::thread previous;
    unsigned generation;
    {
        std::lock_guard lock(mutex_);
        if (running_) return;
        running_ = true;
        generation = ++generation_;
        previous = std::move(thread_);
    }
    // A thread told to end by endService ends as soon as it wakes.
    condition_.notify_all();
    if (previous.joinable()) previous.join();
    std::thread started([this, generation] { run(generation); });
    {
        std::lock_guard lock(mutex_);
        thread_ = std::move(started);
    }
    // At exit the thread ends before the statics it uses (the log, the queues).
    if (!stop_) stop_ = platform::Shutdown::add("the action service", [this] {
        endService();
        std::thread ending;
        {
            std::lock_guard lock(mutex_);
            ending = std::move(thread_);
        }
        platform::Shutdown::join(ending);
    });
}

void DavedService::endService() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    condition_.notify_all();
}

bool DavedService::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void DavedService::handleActionRefreshUI(const std::shared_ptr<DavedActionRequest>& request,
                                         const std::shared_ptr<DavedActionResult>& target) {
    if (!request) return;
    {
        std::lock_guard lock(mutex_);
        pending_.emplace_back(request, target);
        log().info("##  ##  接收到新的Action代处理.... ## ##");
    }
    condition_.notify_all();
}

void DavedService::run(unsigned generation) {
    log().info("运行DavedService .... ");
    for (;;) {
        std::vector<Pair> batch;
        {
            std::unique_lock lock(mutex_);
            while (running_ && generation_ == generation && pending_.empty()) {
                log().info("进入等待...");
                condition_.wait(lock);
            }
            if (!running_ || generation_ != generation) break;
            log().info("开始执行...");
            batch.swap(pending_);
            pending_.reserve(10);
        }
        auto self = weak_from_this().lock();
        if (!self) break;  // the service is going away
        for (const Pair& pair : batch) {
            setResultHandler(pair.second);
            platform::Dispatch::global().async([self, pair] { self->runOnWorker(pair); });
        }
        // This thread must never hold the last reference: the destructor would then run here
        // and free the service under the loop. A worker lets go of it instead.
        platform::Dispatch::global().async([last = std::move(self)] {});
    }
    log().info("结束DavedService .... ");
}

std::optional<std::string> DavedService::handlerClassFor(const std::string& actionName) {
    std::lock_guard lock(tableMutex_);
    if (!actionTable_) {
        std::optional<platform::Value> table;
        auto bundle = bundle_ ? bundle_ : platform::Bundle::main();
        if (auto path = bundle->pathForResource(kActionTable, "plist"))
            table = platform::PropertyList::load(*path);
        actionTable_ = std::make_unique<platform::Value>(table && table->is_object() ? std::move(*table)
                                                                                 : platform::Value::object());
    }
    auto it = actionTable_->find(actionName);
    if (it == actionTable_->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::shared_ptr<DavedActionResponse> DavedService::processActionRequest(
    const std::shared_ptr<DavedActionRequest>& request) {
    return processWith(request, *this);
}

std::shared_ptr<DavedActionResponse> DavedService::processWith(const std::shared_ptr<DavedActionRequest>& request,
                                                               DavedNotifyUIProgress& reporter) {
    const std::string& name = request->actionName();
    log().info("正在执行Action：[{}]", name);
    auto className = handlerClassFor(name);
    std::string shown = className.value_or("(null)");
    log().info("Action[{}]对应的处理模块名称为[{}]", name, shown);
    std::shared_ptr<DavedActionHandler> handler;
    if (className) {
        std::lock_guard lock(handlersMutex_);
        auto it = handlers_.find(*className);
        if (it != handlers_.end()) {
            log().info("使用已有的处理模块的实例[{}]", *className);
            handler = it->second;
        } else {
            log().info("新创建处理模块的实例[{}]", *className);
            handler = std::dynamic_pointer_cast<DavedActionHandler>(
                DavedClassRegistry::shared().makeObject(*className).object());
        }
        if (handler) {
            handlers_[*className] = handler;
            runningTable_[std::to_string(request->actionId())] = handler;
        }
    }
    if (!handler) {
        log().warn("没有找到处理模块[{}]！", shown);
        return nullptr;
    }
    auto response = handler->handleDavedActionWithNotifyProgress(request, reporter);
    log().info("处理Action[{}]完成！", name);
    return response;
}

void DavedService::runOnWorker(const Pair& pair) {
    const auto& request = pair.first;
    const auto& target = pair.second;
    try {
        ActionReporter reporter(target);
        auto response = processWith(request, reporter);
        if (target) refreshOnMain(target, request->actionName(), response ? 0 : -1, response, nullptr, 100);
    } catch (...) {
        auto error = std::current_exception();
        log().error("执行请求[{}]处理时发生异常！{}", request->actionName(), describe(error));
        if (target) refreshOnMain(target, request->actionName(), -1, nullptr, error, 0);
    }
    // Every action leaves the running table when it ends, delivered or not.
    removeRunning(request->actionId());
}

void DavedService::removeRunning(int actionId) {
    std::lock_guard lock(handlersMutex_);
    runningTable_.erase(std::to_string(actionId));
}

void DavedService::cancelAction(int actionId) {
    std::shared_ptr<DavedActionHandler> handler;
    {
        std::lock_guard lock(handlersMutex_);
        auto it = runningTable_.find(std::to_string(actionId));
        if (it != runningTable_.end()) handler = it->second;
    }
    if (!handler) {
        log().info("未找到actionId[{}]对应的处理对象！", actionId);
    } else if (!handler->respondsToOnActionCancel()) {
        log().info("actionId[{}]对应的处理对象不支持取消操作！", actionId);
    } else {
        handler->onActionCancel();
    }
}

void DavedService::notifyProgressWithRespAtPercent(const std::string& actionName,
                                                   const std::shared_ptr<DavedActionResponse>& response,
                                                   int percent) {
    if (auto target = resultHandler()) refreshOnMain(target, actionName, 1, response, nullptr, percent);
}

std::shared_ptr<DavedActionResult> DavedService::resultHandler() const {
    std::lock_guard lock(resultMutex_);
    return resultHandler_;
}

void DavedService::setResultHandler(std::shared_ptr<DavedActionResult> target) {
    std::lock_guard lock(resultMutex_);
    resultHandler_ = std::move(target);
}

std::size_t DavedService::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::size_t DavedService::runningCount() const {
    std::lock_guard lock(handlersMutex_);
    return runningTable_.size();
}
