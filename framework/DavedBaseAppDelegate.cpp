#include "framework/DavedBaseAppDelegate.h"

#include <any>
#include <cctype>
#include <vector>

#include "framework/DavedBaseViewController.h"
#include "framework/DavedBeanFactory.h"
#include "framework/DavedService.h"
#include "framework/detail/FrameworkLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/NavigationController.h"

using platform::Value;

namespace {

using daved::detail::log;

// "@id/" in any case, followed by at least one character.
bool isBeanReference(const std::string& target) {
    if (target.size() <= 4) return false;
    std::string prefix = target.substr(0, 4);
    for (auto& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return prefix == "@id/";
}

const std::string* textIn(const std::any& object) {
    if (auto text = std::any_cast<std::string>(&object)) return text;
    if (auto value = std::any_cast<Value>(&object); value && value->is_string()) return value->get_ptr<const std::string*>();
    return nullptr;
}

std::shared_ptr<const Value> readApplicationTable() {
    auto path = platform::Bundle::main()->pathForResource(DavedBeanFactory::kApplicationTable, "plist");
    if (!path) return nullptr;
    auto table = platform::PropertyList::load(*path);
    return table ? std::make_shared<const Value>(std::move(*table)) : nullptr;
}

}  // namespace

DavedBaseAppDelegate::DavedBaseAppDelegate() = default;

DavedBaseAppDelegate::~DavedBaseAppDelegate() { platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

bool DavedBaseAppDelegate::applicationDidFinishLaunchingWithOptions(platform::Application&, const Value&) {
    davedPageParams_ = readApplicationTable();
    beanFactory_ = std::make_shared<DavedBeanFactory>();
    beanFactory_->setAllPageParams(davedPageParams_);
    log().info("启动DavedService ...");
    davedService_ = std::make_shared<DavedService>();
    davedService_->startService();

    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(this);
    std::weak_ptr<DavedBaseAppDelegate> weak = sharedAs<DavedBaseAppDelegate>();
    center.addObserver(
        kDavedGoToPageNotification,
        [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->goToCtl(n);
        },
        this);
    center.addObserver(
        kDavedBackToPageNotification,
        [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->backToCtl(n);
        },
        this);
    return true;
}

void DavedBaseAppDelegate::applicationDidEnterBackground(platform::Application&) {
    log().info("停止DavedService ...");
    if (davedService_) davedService_->endService();
}

void DavedBaseAppDelegate::applicationWillEnterForeground(platform::Application&) {
    log().info("启动DavedService ...");
    if (davedService_) davedService_->startService();
}

void DavedBaseAppDelegate::goToCtl(const platform::Notification& notification) {
    const std::any& object = notification.object;
    if (auto text = textIn(object)) return goToPageRequest(*text, nullptr);
    if (auto page = std::any_cast<std::shared_ptr<platform::ViewController>>(&object)) {
        if (mMainNav_ && *page) mMainNav_->pushViewControllerAnimated(*page, true);
        return;
    }
    if (auto list = std::any_cast<Value>(&object); list && list->is_array()) {
        if (list->empty() || !(*list)[0].is_string()) return;
        Value params = list->size() > 1 && (*list)[1].is_object() ? (*list)[1] : Value(nullptr);
        return goToPageRequest((*list)[0].get<std::string>(), params);
    }
    if (auto list = std::any_cast<std::vector<std::any>>(&object)) {
        auto target = list->empty() ? nullptr : textIn((*list)[0]);
        if (!target) return;
        Value params = nullptr;
        if (list->size() > 1)
            if (auto dict = std::any_cast<Value>(&(*list)[1]); dict && dict->is_object()) params = *dict;
        return goToPageRequest(*target, params);
    }
}

void DavedBaseAppDelegate::goToPageRequest(const std::string& target, const Value& params) {
    std::shared_ptr<platform::ViewController> page;
    if (isBeanReference(target)) {
        if (beanFactory_) page = beanFactory_->getViewControllerById(target.substr(4));
    } else {
        page = platform::ClassRegistry::shared().makeViewController(target);
        // The interface file of the same name, where there is one; a page
        // without one builds its views itself.
        auto nib = std::dynamic_pointer_cast<platform::NibViewController>(page);
        if (nib && platform::InterfaceFile::exists(target)) nib->initWithNibNameBundle(target, nullptr);
    }
    if (!page) return;
    if (auto base = std::dynamic_pointer_cast<DavedBaseViewController>(page)) base->setRequestParams(params);
    if (mMainNav_) mMainNav_->pushViewControllerAnimated(page, true);
}

void DavedBaseAppDelegate::goToPage(const platform::Notification& notification) {
    std::string id;
    Value params = nullptr;
    if (auto text = textIn(notification.object)) {
        id = *text;
    } else if (auto list = std::any_cast<Value>(&notification.object); list && list->is_array() && !list->empty()) {
        if (!(*list)[0].is_string()) return;
        id = (*list)[0].get<std::string>();
        if (list->size() > 1 && (*list)[1].is_object()) params = (*list)[1];
    } else {
        return;
    }
    if (!beanFactory_) return;
    auto page = beanFactory_->getViewControllerById(id);
    if (!page) return;
    if (auto base = std::dynamic_pointer_cast<DavedBaseViewController>(page); base && !params.is_null())
        base->setRequestParams(params);
    if (mMainNav_) mMainNav_->pushViewControllerAnimated(page, true);
}

void DavedBaseAppDelegate::backToCtl(const platform::Notification& notification) {
    auto text = textIn(notification.object);
    if (!text) return;
    std::string className = *text;
    if (isBeanReference(className)) {
        auto declaration = beanFactory_ ? beanFactory_->getBeanParamsById(className.substr(4)) : std::nullopt;
        if (!declaration || !(*declaration)["Type"].is_string()) return;
        className = (*declaration)["Type"].get<std::string>();
    }
    if (!mMainNav_) return;
    auto& classes = platform::ClassRegistry::shared();
    for (const auto& page : mMainNav_->viewControllers()) {
        if (page && classes.isKindOfClass(*page, className)) {
            mMainNav_->popToViewControllerAnimated(page, true);
            return;
        }
    }
}
