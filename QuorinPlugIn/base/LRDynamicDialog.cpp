#include "QuorinPlugIn/base/LRDynamicDialog.h"

#include "QuorinPlugIn/base/BaseSelectorRegistry.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"

std::shared_ptr<LRDynamicDialog> LRDynamicDialog::Instance() {
    static const std::shared_ptr<LRDynamicDialog> dialog = loadBundleNib<LRDynamicDialog>("LRDynamicDialog");
    return dialog;
}

void LRDynamicDialog::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblTitle", lblTitle_);
    c.outlet("lblContentText", lblContentText_);
    c.outlet("btnOK", btnOK_);
    c.outlet("constraintDialogHeigh", constraintDialogHeigh_);
    c.outlet("constraintDialogWidth", constraintDialogWidth_);
    c.outlet("viewContainer", viewContainer_);
    c.action<&LRDynamicDialog::CloseAction>(this);
}

void LRDynamicDialog::awakeFromNib() {
    setAlpha(0);
    if (auto container = viewContainer_.lock()) container->layer()->setCornerRadius(6);
    setBackgroundColor(platform::Color(0, 0, 0, 0.5));
    if (auto ok = btnOK_.lock()) {
        ok->setClipsToBounds(true);
        ok->layer()->setCornerRadius(5);
        ok->setBackgroundImageForState(ImageTools::createImageWithColor(platform::Color::clear()),
                                       platform::ControlStateHighlighted);
    }
}

double LRDynamicDialog::dialogHeight() const {
    auto c = constraintDialogHeigh_.lock();
    return c ? c->constant() : 0;
}

void LRDynamicDialog::showText(const std::string& title, const std::string& text) {
    showTextWithViewCompletion(title, text, nullptr, nullptr);
}

void LRDynamicDialog::showTextWithViewCompletion(const std::string& title, const std::string& text,
                                                 const std::shared_ptr<platform::View>& view, std::function<void()>) {
    setFrame(platform::Screen::mainScreen().bounds());
    setAlpha(1);
    if (auto label = lblTitle_.lock()) label->setText(title);
    const auto font = platform::Font::systemFontOfSize(14);
    const double h = platform::TextLayout::sizeWithFontConstrainedToSize(text, font, {kTextWidth, 0}).height;
    if (auto c = constraintDialogHeigh_.lock()) c->setConstant(h + 119);
    if (auto label = lblContentText_.lock()) {
        label->setFont(font);
        label->setBackgroundColor(platform::Color::clear());
        label->setNumberOfLines(0);
        label->setTextAlignment(platform::TextAlignment::Left);
        label->setText(text);
    }
    std::shared_ptr<platform::View> host = view;
    if (!host) {
        auto& app = platform::Application::sharedApplication();
        if (auto delegate = app.delegate()) host = delegate->window();
        if (!host) host = app.keyWindow();
    }
    if (host) host->addSubview(sharedView());
}

void LRDynamicDialog::CloseAction(platform::Control&) {
    std::weak_ptr<platform::View> weak = sharedView();
    animateWithDurationAnimations(0.5, [weak] {
        if (auto self = weak.lock()) {
            self->setAlpha(0);
            self->removeFromSuperview();
        }
    });
}

namespace {
const platform::RegisterView<LRDynamicDialog> registeredLRDynamicDialog("LRDynamicDialog");
}
