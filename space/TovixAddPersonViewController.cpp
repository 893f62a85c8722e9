#include "space/TovixAddPersonViewController.h"

#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/People.h"
#include "shell/AppManager.h"
#include "shell/UserContactsViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "space/SpaceViews.h"

using namespace platform;

namespace {
const RegisterViewController<TovixAddPersonViewController> registeredTovixAddPersonViewController(
    TovixAddPersonViewController::kClassName);
constexpr const char* kPersonCellIdentifier = "cell_identifiter";

// The picker keeps its delegate: this one holds the screen weakly.
class PickedMembers : public UserContactsDelegate {
public:
    explicit PickedMembers(std::weak_ptr<TovixAddPersonViewController> screen) : screen_(std::move(screen)) {}
    void userContacts(const std::shared_ptr<std::vector<People>>& contacts) override {
        if (auto screen = screen_.lock()) screen->userContacts(contacts);
    }

private:
    std::weak_ptr<TovixAddPersonViewController> screen_;
};
}  // namespace

void TovixAddPersonViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("添加成员");
    userContext = UserContext::getInstance();
    personArray.clear();
    initViews();
}

void TovixAddPersonViewController::initViews() {
    const double W = width(), H = height();
    view()->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    const Rect tableFrame{0, 0, W, H - 64 - buttonHeight() - 2 * buttonMargin()};
    mTableview = std::make_shared<TableView>(tableFrame, TableViewStyle::Plain);
    mTableview->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    mTableview->setTableFooterView(std::make_shared<View>(Rect{}));
    auto self = sharedAs<TovixAddPersonViewController>();
    mTableview->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableview->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(mTableview);

    addButton = Button::buttonWithType(ButtonType::Custom);
    addButton->setFrame({buttonMargin(), H - 64 - buttonMargin() - buttonHeight(), W - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*addButton, "1", "添加成员", 1);
    addButton->addTargetActionForControlEvents(std::weak_ptr<TovixAddPersonViewController>(self),
                                               &TovixAddPersonViewController::buttonTouch, ControlEventTouchUpInside);
    view()->addSubview(addButton);

    noneView = std::make_shared<View>(tableFrame);
    noneView->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    noneView->setHidden(true);
    auto image = std::make_shared<ImageView>(Rect{0, 0, 65, 63});
    image->setImage(Image::named("家庭相册"));
    image->setCenter({tableFrame.width() / 2, tableFrame.height() / 2});
    noneView->addSubview(image);
    auto label = spaceui::label({0, image->frame().maxY() + 20, W, 40}, "您已创建家庭相册\n请添加家庭成员共同分享", 16,
                                "757575", TextAlignment::Center);
    label->setNumberOfLines(0);
    noneView->addSubview(label);
    view()->addSubview(noneView);
}

TableViewCellPtr TovixAddPersonViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kPersonCellIdentifier);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kPersonCellIdentifier);
    cell->textLabel()->setText(personArray[std::size_t(path.row)]);
    return cell;
}

void TovixAddPersonViewController::buttonTouch(Control& sender) {
    if (sender.tag() != 1) return;
    if (!AppManager::defaultManager()->CheckAddressBookAuthorization(sharedAs<ViewController>())) return;
    auto picker = std::make_shared<UserContactsViewController>();
    picker->setDelegate(std::make_shared<PickedMembers>(weakSelf<TovixAddPersonViewController>()));
    picker->setMAX_SELECT_NUM(20);
    picker->setSelectArray(std::make_shared<std::vector<People>>());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(picker, true);
}

// The family album's members are not kept by this screen: the choice adds nobody.
void TovixAddPersonViewController::userContacts(const std::shared_ptr<std::vector<People>>&) {}
