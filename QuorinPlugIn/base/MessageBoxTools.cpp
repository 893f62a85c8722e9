#include "QuorinPlugIn/base/MessageBoxTools.h"

#include "QuorinPlugIn/base/LoadingBox.h"
#include "QuorinPlugIn/base/MessageBoxView.h"
#include "QuorinPlugIn/base/MessageBoxView2.h"
#include "QuorinPlugIn/base/PayDoneBoxView.h"
#include "platform/ui/AlertView.h"

void MessageBoxTools::place(const std::shared_ptr<platform::View>& box, const std::shared_ptr<platform::View>& view) {
    // A box left in a view that is off the screen now (an earlier run's) would never show again.
    if (box->superview() && !box->window()) box->removeFromSuperview();
    if (!box->superview() && view) view->addSubview(box);
}

void MessageBoxTools::showLoadingBoxWithView(const std::string& text, const std::shared_ptr<platform::View>& view) {
    showLoadingBoxWithViewCompletion(text, view, nullptr);
}

void MessageBoxTools::showLoadingBoxWithViewCompletion(const std::string& text,
                                                       const std::shared_ptr<platform::View>& view,
                                                       std::function<void()> completion) {
    auto box = LoadingBox::Instance();
    place(box, view);
    box->ShowCompletion(text, std::move(completion));
}

void MessageBoxTools::dismissLoadingBox() {
    LoadingBox::Instance()->Hide([] {});
}

void MessageBoxTools::showPayDoneBoxWithView(const std::string& text, const std::shared_ptr<platform::View>& view) {
    showPayDoneBoxWithViewCompletion(text, view, nullptr);
}

void MessageBoxTools::showPayDoneBoxWithViewCompletion(const std::string& text,
                                                       const std::shared_ptr<platform::View>& view,
                                                       std::function<void()> completion) {
    auto box = PayDoneBoxView::Instance();
    place(box, view);
    box->ShowCompletion(text, std::move(completion));
}

std::shared_ptr<platform::AlertView> MessageBoxTools::ShowSysMessageBox(const std::string& text) {
    return ShowSysMessageBoxDelegate(text, {});
}

std::shared_ptr<platform::AlertView> MessageBoxTools::ShowSysMessageBoxDelegate(
    const std::string& text, std::weak_ptr<platform::AlertViewDelegate> delegate) {
    auto alert = std::make_shared<platform::AlertView>("", text, std::move(delegate), "确定");
    alert->show();
    return alert;
}

void MessageBoxTools::ShowMessageBoxWithView(const std::string& text, const std::shared_ptr<platform::View>& view) {
    ShowMessageBoxWithViewCompletion(text, view, nullptr);
}

void MessageBoxTools::ShowMessageBoxWithViewCompletion(const std::string& text,
                                                       const std::shared_ptr<platform::View>& view,
                                                       std::function<void()> completion) {
    auto box = MessageBoxView::Instance();
    place(box, view);
    box->ShowCompletion(text, std::move(completion));
}

void MessageBoxTools::ShowMessageBox2TextWithViewCompletion(const std::string& title, const std::string& text,
                                                            const std::shared_ptr<platform::View>& view,
                                                            std::function<void()> completion) {
    auto box = MessageBoxView2::Instance();
    place(box, view);
    box->ShowTextCompletion(title, text, std::move(completion));
}

void MessageBoxTools::removeMessageBoxes() {
    auto titled = MessageBoxView2::Instance();
    if (titled->superview()) titled->removeFromSuperview();
    auto toast = MessageBoxView::Instance();
    if (toast->superview()) toast->removeFromSuperview();
}
