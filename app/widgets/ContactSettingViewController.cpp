#include "app/widgets/ContactSettingViewController.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
const RegisterViewController<ContactSettingViewController> registeredContactSettingViewController(
    ContactSettingViewController::kClassName);
}

void ContactSettingViewController::viewDidLoad() {
    setTitle("通讯录权限");
    setEdgesForExtendedLayout(RectEdgeNone);
    view()->setBackgroundColor(Color::white());
    auto text = std::make_shared<Label>(view()->bounds().insetBy(20, 20));
    text->setNumberOfLines(0);
    text->setFont(Font::systemFontOfSize(15));
    text->setText("请在“设置 - 隐私 - 通讯录”中找到本应用并打开开关，允许访问您的通讯录。");
    text->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    text->sizeToFit();
    view()->addSubview(text);
}
