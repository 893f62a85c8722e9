#pragma once
// The base of the application delegate. At launch it reads the application
// table ("cyberapp" in the bundle), creates the bean factory, starts the
// action service and opens pages on "GO_TO_PAGE" and pops to them on
// "BACK_TO_PAGE". It makes no window and no root screen: that is the
// subclass's business.
#include <memory>
#include <string>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/Application.h"

namespace platform {
class NavigationController;
struct Notification;
}  // namespace platform
class DavedBeanFactory;
class DavedService;

inline constexpr const char* kDavedGoToPageNotification = "GO_TO_PAGE";
inline constexpr const char* kDavedBackToPageNotification = "BACK_TO_PAGE";

class DavedBaseAppDelegate : public platform::ApplicationDelegate {
public:
    DavedBaseAppDelegate();
    ~DavedBaseAppDelegate() override;

    bool applicationDidFinishLaunchingWithOptions(platform::Application& application,
                                                  const platform::Value& options) override;
    // End and start the action service again.
    void applicationDidEnterBackground(platform::Application& application) override;
    void applicationWillEnterForeground(platform::Application& application) override;

    // "GO_TO_PAGE": the object is a text (the target), an array of a target
    // and a parameter dictionary (a platform::Value, or a
    // std::vector<std::any> of a std::string and a platform::Value), or a
    // std::shared_ptr<platform::ViewController> to push.
    void goToCtl(const platform::Notification& notification);
    // "BACK_TO_PAGE": the object is a class name or "@id/" and a bean id.
    void backToCtl(const platform::Notification& notification);
    // The target is "@id/" and a bean id (the prefix in any case), or a class name.
    void goToPageRequest(const std::string& target, const platform::Value& params);
    // A bean id without prefix, or an array of one and a parameter dictionary.
    void goToPage(const platform::Notification& notification);

    std::shared_ptr<DavedService> davedService() const { return davedService_; }
    void setDavedService(std::shared_ptr<DavedService> service) { davedService_ = std::move(service); }
    // Where framework pages are pushed; empty until the start-up page sets it.
    std::shared_ptr<platform::NavigationController> mMainNav() const { return mMainNav_; }
    void setMMainNav(std::shared_ptr<platform::NavigationController> nav) { mMainNav_ = std::move(nav); }
    // The application table; null when it could not be read.
    std::shared_ptr<const platform::Value> davedPageParams() const { return davedPageParams_; }
    void setDavedPageParams(std::shared_ptr<const platform::Value> table) { davedPageParams_ = std::move(table); }
    std::shared_ptr<DavedBeanFactory> beanFactory() const { return beanFactory_; }
    void setBeanFactory(std::shared_ptr<DavedBeanFactory> factory) { beanFactory_ = std::move(factory); }

private:
    std::shared_ptr<DavedService> davedService_;
    std::shared_ptr<platform::NavigationController> mMainNav_;
    std::shared_ptr<const platform::Value> davedPageParams_;
    std::shared_ptr<DavedBeanFactory> beanFactory_;
};
