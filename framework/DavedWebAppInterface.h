#pragma once
// What the page controller of a framework web page offers its view: the
// requests for the actions the page asks for, the script values of their
// results, and the operations a page may call by name.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class DavedActionRequest;
class DavedActionResponse;
class DavedWebAppView;

class DavedWebAppInterface {
public:
    virtual ~DavedWebAppInterface() = default;
    virtual std::shared_ptr<DavedActionRequest> requestFromWebActionContent(DavedWebAppView& view,
                                                                           const std::string& action,
                                                                           const platform::Value& content) = 0;
    // The script value handed to the page, or nothing (null).
    virtual std::optional<std::string> respToWebWithReponse(const std::string& action,
                                                            const std::shared_ptr<DavedActionResponse>& response) = 0;
    virtual void davedWebViewDidFinishLoad(DavedWebAppView&) {}
    // The one-argument operations ("goToPage:") pages may call; a text
    // result is answered to the page.
    virtual bool respondsToPageOperation(const std::string& /*selector*/) const { return false; }
    virtual std::optional<std::string> performPageOperation(const std::string& /*selector*/,
                                                            const platform::Value& /*parameters*/) {
        return std::nullopt;
    }
};
