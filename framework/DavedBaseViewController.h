#pragma once
// The framework's base page: it carries the page's bean id and declaration
// from the application table and the parameters of the request that opened
// it, and moves the edited text field out of the keyboard's way. A page
// made by class name loads the interface file of the same name.
#include <memory>
#include <string>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NibViewController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace platform {
struct Notification;
}
class DavedBeanFactory;

class DavedBaseViewController : public platform::NibViewController,
                                public platform::AlertViewDelegate,
                                public platform::TextFieldDelegate,
                                public platform::TextViewDelegate {
public:
    DavedBaseViewController();
    ~DavedBaseViewController() override;
    const char* className() const override { return "DavedBaseViewController"; }

    const std::string& pageId() const { return pageId_; }
    void setPageId(std::string id) { pageId_ = std::move(id); }
    // The page's bean declaration; null when it was not built from one.
    const platform::Value& pageParams() const { return *pageParams_; }
    void setPageParams(platform::Value params);
    // The parameters of the navigation request that opened the page.
    const platform::Value& requestParams() const { return *requestParams_; }
    void setRequestParams(platform::Value params);
    std::shared_ptr<platform::View> movedView() const { return movedView_.lock(); }
    void setMovedView(const std::shared_ptr<platform::View>& view) { movedView_ = view; }
    std::shared_ptr<DavedBeanFactory> beanFactory() const { return beanFactory_.lock(); }
    void setBeanFactory(const std::shared_ptr<DavedBeanFactory>& factory) { beanFactory_ = factory; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField&) override {}

    void keyboardDidShow(const platform::Notification& notification);
    void keyboardDidHide(const platform::Notification& notification);
    // The sum of the vertical frame origins of the view and its ancestors.
    static double getAbsoluteY(const std::shared_ptr<platform::View>& view);
    // The topmost ancestor, or the view itself.
    static std::shared_ptr<platform::View> getBaseView(const std::shared_ptr<platform::View>& view);

    // The keyboard size at its last appearance; the tag of the field that
    // caused the last move (-1: no move needed); how far movedView moved.
    platform::Size keyboardSize() const { return keyboardSize_; }
    long movedTag() const { return movedTag_; }
    float movedDistance() const { return movedDistance_; }

private:
    std::string pageId_;
    // Behind pointers so that the pages built on this one do not compile the
    // value header.
    std::unique_ptr<platform::Value> pageParams_;
    std::unique_ptr<platform::Value> requestParams_;
    std::weak_ptr<platform::View> movedView_;
    std::weak_ptr<DavedBeanFactory> beanFactory_;
    std::weak_ptr<platform::TextField> editedField_;
    platform::Size keyboardSize_{};
    long movedTag_ = -1;
    float movedDistance_ = 0;
};
