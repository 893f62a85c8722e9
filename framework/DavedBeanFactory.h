#pragma once
// Builds objects from their declarations in the application table ("Beans":
// group → array of declarations with "Id", "Type", an optional initialiser
// key "-init..." and "Properties"). No bean is cached: every call builds a
// new object.
#include <memory>
#include <optional>
#include <string>

#include "framework/DavedValue.h"
#include "platform/foundation/Value.h"

namespace platform {
class NavigationController;
class ViewController;
}  // namespace platform

class DavedBeanFactory : public std::enable_shared_from_this<DavedBeanFactory> {
public:
    static constexpr const char* kApplicationTable = "cyberapp";

    // The application table, held weakly: the delegate owns it.
    std::shared_ptr<const platform::Value> allPageParams() const { return allPageParams_.lock(); }
    void setAllPageParams(const std::shared_ptr<const platform::Value>& table) { allPageParams_ = table; }

    std::shared_ptr<platform::ViewController> getViewControllerById(const std::string& id);
    // The declaration, or nothing.
    std::optional<platform::Value> getBeanParamsById(const std::string& id) const;
    DavedValue getBeanByidParam(const std::string& id, platform::Value* params = nullptr);
    DavedValue getBeanFromDict(const platform::Value& declaration);
    // Numbers, texts, the null marker and beans from their descriptions.
    DavedValue getObjFromDesc(const std::string& description);
    std::shared_ptr<platform::NavigationController> getNavigationController();

private:
    std::weak_ptr<const platform::Value> allPageParams_;
};
