#include "framework/DavedBeanFactory.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "framework/DavedAppTools.h"
#include "framework/DavedBaseViewController.h"
#include "framework/DavedClassRegistry.h"
#include "framework/detail/FrameworkLog.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using platform::Value;

namespace {

using daved::detail::log;

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Digits beyond the 64-bit range stay at its largest value.
Value number(std::string_view digits) {
    errno = 0;
    long long n = std::strtoll(std::string(digits).c_str(), nullptr, 10);
    if (errno == ERANGE) n = LLONG_MAX;
    return Value(static_cast<std::int64_t>(n));
}

bool systemVersion7OrLater() { return platform::Device::currentDevice().systemVersionNumber() >= 7; }

}  // namespace

std::optional<Value> DavedBeanFactory::getBeanParamsById(const std::string& id) const {
    auto table = allPageParams();
    if (!table || !table->is_object()) return std::nullopt;
    auto beans = table->find("Beans");
    if (beans == table->end() || !beans->is_object()) return std::nullopt;
    std::optional<Value> found;
    for (const auto& group : beans->items()) {
        if (!group.value().is_array()) continue;
        for (const auto& bean : group.value()) {
            if (bean.is_object() && DavedAppTools::textForKey(bean, "Id") == id && bean.contains("Id") && bean["Id"].is_string()) {
                found = bean;  // a later group's match replaces an earlier one
                break;
            }
        }
    }
    return found;
}

DavedValue DavedBeanFactory::getBeanByidParam(const std::string& id, Value* params) {
    auto declaration = getBeanParamsById(id);
    if (!declaration) return {};
    auto bean = getBeanFromDict(*declaration);
    if (params) *params = *declaration;
    return bean;
}

std::shared_ptr<platform::ViewController> DavedBeanFactory::getViewControllerById(const std::string& id) {
    Value declaration;
    auto page = getBeanByidParam(id, &declaration).viewController();
    if (auto base = std::dynamic_pointer_cast<DavedBaseViewController>(page)) {
        base->setPageId(id);
        base->setPageParams(declaration);
        base->setBeanFactory(shared_from_this());
    }
    return page;
}

DavedValue DavedBeanFactory::getObjFromDesc(const std::string& description) {
    std::string_view d = description;
    if (d.size() > 4 && (d.substr(0, 4) == "@Id/" || d.substr(0, 4) == "@id/"))
        return getBeanByidParam(std::string(d.substr(4)));
    if (allDigits(d)) return DavedValue(number(d));
    if (d.size() > 1 && (d.back() == 'L' || d.back() == 'l') && allDigits(d.substr(0, d.size() - 1)))
        return DavedValue(number(d.substr(0, d.size() - 1)));
    if (d.size() >= 3 && d.substr(0, 2) == "@\"" && d.back() == '"' && d.find_first_of("\r\n") == std::string_view::npos)
        return DavedValue(Value(std::string(d.substr(2, d.size() - 3))));
    if (d == "nil") return DavedValue::null();
    return DavedValue(Value(description));
}

namespace {

DavedValue imageBean(const Value& declaration) {
    std::string name = DavedAppTools::textForKey(declaration, "Name");
    if (!name.empty()) return DavedValue(platform::Image::named(name));
    std::string url = DavedAppTools::textForKey(declaration, "Url");
    if (url.empty()) return {};
    platform::HttpRequest request;
    request.url = url;
    request.replyKind = platform::HttpReplyKind::Picture;
    auto result = platform::HttpClient::fetch(std::move(request));
    if (!result.ok() || result.response->status / 100 != 2 || result.response->body.empty()) return {};
    return DavedValue(platform::Image::imageWithData(result.response->body));
}

}  // namespace

DavedValue DavedBeanFactory::getBeanFromDict(const Value& declaration) {
    if (!declaration.is_object()) return {};
    std::string type = DavedAppTools::textForKey(declaration, "Type");
    if (type == "UIImage") return imageBean(declaration);

    std::optional<std::string> initKey;
    for (const auto& entry : declaration.items()) {
        const std::string& key = entry.key();
        if (key.size() > 5 && key.compare(0, 5, "-init") == 0) {
            initKey = key;
            break;
        }
    }
    std::vector<DavedValue> args;
    if (initKey && declaration[*initKey].is_string()) {
        auto text = declaration[*initKey].get<std::string>();
        auto pieces = DavedAppTools::split(text, ',');
        if (pieces.size() > 2) pieces.resize(2);
        for (const auto& piece : pieces) {
            auto arg = getObjFromDesc(piece);
            if (!arg) break;
            args.push_back(std::move(arg));
        }
    }

    auto& classes = DavedClassRegistry::shared();
    DavedValue object = classes.makeObject(type);
    if (!object) return {};
    if (initKey) {
        std::string selector = initKey->substr(1);
        if (!classes.respondsToInitialiser(object, selector)) {
            log().warn("对象[{}]不支持初始化方法-{}，调用默认init", type, selector);
        } else if (args.size() == 2 && args[1].isNull()) {
            log().info("执行初始化方法:{}", selector);
            classes.performInitialiser(object, selector, args[0], {});
        } else {
            classes.performInitialiser(object, selector, args.empty() ? DavedValue() : args[0],
                                       args.size() < 2 ? DavedValue() : args[1]);
        }
    }

    auto properties = declaration.find("Properties");
    if (properties != declaration.end() && properties->is_object()) {
        for (const auto& property : properties->items()) {
            const std::string& name = property.key();
            DavedValue value = property.value().is_string() ? getObjFromDesc(property.value().get<std::string>())
                                                            : DavedValue(property.value());
            if (!value || value.isNull() || name.empty()) continue;
            std::string setter = "set" + name;
            setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
            setter += ":";
            if (classes.respondsToSetter(object, setter)) {
                log().info("对象{}支持属性设置方法{}", type, setter);
                classes.performSetter(object, setter, value);
            } else {
                log().info("对象{}不支持属性设置方法{}!", type, setter);
            }
        }
    }
    return object;
}

std::shared_ptr<platform::NavigationController> DavedBeanFactory::getNavigationController() {
    auto nav = std::make_shared<platform::NavigationController>();
    auto table = allPageParams();
    if (!table || !table->is_object() || !table->contains("NavigationBar")) return nav;
    const Value& style = (*table)["NavigationBar"];
    if (!style.is_object()) return nav;
    auto bar = nav->navigationBar();
    bool seven = systemVersion7OrLater();

    auto background = style.find("BackgroundImage");
    if (background != style.end() && background->is_object()) {
        std::shared_ptr<platform::Image> image;
        std::string ios7 = DavedAppTools::textForKey(*background, "ios7");
        if (seven && background->contains("ios7")) {
            image = getObjFromDesc(ios7).image();
            if (image) bar->setBackgroundImageForBarMetrics(image);
        } else {
            std::string ios6 = DavedAppTools::textForKey(*background, "ios6");
            if (!ios6.empty()) bar->setBackgroundImageForBarMetrics(platform::Image::named(ios6));
        }
    }
    std::string titleColor = DavedAppTools::textForKey(style, "TitleColor");
    if (!titleColor.empty()) {
        auto attributes = bar->titleTextAttributes();
        attributes.foregroundColor = DavedAppTools::parseColor(titleColor);
        bar->setTitleTextAttributes(attributes);
    }
    auto tint = style.find("TintColor");
    if (tint != style.end() && tint->is_object()) {
        std::string ios7 = DavedAppTools::textForKey(*tint, "ios7"), ios6 = DavedAppTools::textForKey(*tint, "ios6");
        std::string chosen = seven && !ios7.empty() ? ios7 : ios6;
        if (!chosen.empty()) bar->setBarTintColor(DavedAppTools::parseColor(chosen));
    }
    return nav;
}
