#pragma once
// The names pages' scripts and the application table call a web page's
// members by, each written once beside the member it reaches. A name that
// arrives from a page and is not here is refused where it arrives.
#include <string_view>

#include "framework/DavedWebAppViewController.h"

namespace daved {

// The one-argument operations a page may invoke.
struct PageOperation {
    std::string_view selector;
    void (DavedWebAppViewController::*member)(const platform::Value&);
};
inline constexpr PageOperation kPageOperations[] = {
    {"goToPage:", &DavedWebAppViewController::goToPage},
    {"davedAlert:", &DavedWebAppViewController::davedAlert},
    {"addImage:", &DavedWebAppViewController::addImage},
};

// The operation of that name, or none.
inline const PageOperation* pageOperationNamed(std::string_view selector) {
    for (const auto& op : kPageOperations)
        if (op.selector == selector) return &op;
    return nullptr;
}

// The name a member is invoked by.
template <auto Member>
constexpr std::string_view pageOperationName() {
    for (const auto& op : kPageOperations)
        if (op.member == Member) return op.selector;
    throw "a page operation without an entry";  // refused at compile time
}

// The properties the application table may set on a page: texts, and the
// request's parameters as a value.
struct PageTextSetter {
    std::string_view selector;
    void (DavedWebAppViewController::*member)(std::string);
};
inline constexpr PageTextSetter kPageTextSetters[] = {
    {"setLoadHtmlFile:", &DavedWebAppViewController::setLoadHtmlFile},
    {"setHtmlTitle:", &DavedWebAppViewController::setHtmlTitle},
    {"setEnableNavigationBar:", &DavedWebAppViewController::setEnableNavigationBar},
};
struct PageValueSetter {
    std::string_view selector;
    void (DavedWebAppViewController::*member)(platform::Value);
};
inline constexpr PageValueSetter kPageValueSetters[] = {
    {"setRequestParam:", &DavedWebAppViewController::setRequestParam},
};

}  // namespace daved
