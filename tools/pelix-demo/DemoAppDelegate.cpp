/*
 * Builds a two-tab shell in code: the launch method wraps a home screen and a plain second screen
 * in navigation controllers and shows them in a window. The home screen is data source and
 * delegate of its own table, whose header is the form. Typing goes from a keypad button to the
 * text field; the submit button reads the field back and answers with an alert. Selecting a row
 * pushes a detail screen made from that row's text. The button callbacks hold weak pointers, so
 * they do not keep the screen or the field alive.
 */
#include "DemoAppDelegate.h"

#include <algorithm>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace demo {
namespace {

const Color Blue = Color::rgb(0, 145, 234);

// Digits only, at most eleven: a mobile number.
class PhoneNumberRule : public TextFieldDelegate {
public:
    // Judges the length the text would have after the edit, so a full field can still be changed:
    // 11 present, 3 replaced and 2 inserted gives 10, which is accepted. An empty replacement, as
    // in a deletion, passes the digit test.
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField& f, Range r, const std::string& s) override {
        if (!std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        return utf16::length(f.text()) - r.length + utf16::length(s) <= 11;
    }
};

// The number keypad that replaces the system keyboard of the field.
std::shared_ptr<View> makeKeypad(const std::shared_ptr<TextField>& field) {
    double w = Screen::mainScreen().bounds().width();
    auto pad = std::make_shared<View>(Rect{0, 0, w, 216});
    pad->setBackgroundColor(Color::rgb(210, 213, 219));
    pad->setAccessibilityLabel("数字键盘");
    // The caller installs this pad as the field's input view, so a strong pointer in the button
    // actions could make field and pad hold each other.
    std::weak_ptr<TextField> target = field;
    const char* keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "完成", "0", "⌫"};
    for (int i = 0; i < 12; ++i) {
        // Fills the pad row by row, three across and four down. Index 10, the "0", lands in column
        // 10 % 3 = 1 and row 10 / 3 = 3, at y = 162; four rows of 54 make up the pad's height of
        // 216.
        auto key = std::make_shared<Button>(Rect{(i % 3) * w / 3, (i / 3) * 54.0, w / 3, 54});
        key->setTitleForState(keys[i]);
        key->setTitleColorForState(Color::black());
        key->titleLabel()->setFont(Font::boldSystemFontOfSize(20));
        key->setBackgroundColor(i == 9 || i == 11 ? Color::rgb(203, 207, 214) : Color::white());
        key->layer()->setBorderWidth(0.5);
        key->layer()->setBorderColor(Color::rgb(203, 207, 214));
        // A string and not the bare pointer, so that the comparisons in the action go by content
        // and not by address.
        std::string k = keys[i];
        key->addTargetActionForControlEvents([target, k](Control&) {
            auto f = target.lock();
            if (!f) return;
            if (k == "⌫") f->deleteBackward();
            else if (k == "完成") f->resignFirstResponder();
            else f->insertText(k);
        }, ControlEventTouchUpInside);
        pad->addSubview(key);
    }
    return pad;
}

class DetailScreen : public ViewController {
public:
    explicit DetailScreen(std::string item) : item_(std::move(item)) {}
    const char* className() const override { return "DetailScreen"; }
    void viewDidLoad() override {
        setTitle(item_);
        setEdgesForExtendedLayout(RectEdgeNone);
        view()->setBackgroundColor(Color::white());
        auto label = std::make_shared<Label>(Rect{15, 30, view()->bounds().width() - 30, 60});
        label->setNumberOfLines(0);
        label->setText("这里是“" + item_ + "”的详情。");
        view()->addSubview(label);
    }

private:
    std::string item_;
};

class HomeScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    const char* className() const override { return "HomeScreen"; }
    void viewDidLoad() override {
        navigationItem()->setTitle("演示");
        view()->setBackgroundColor(Color::white());
        // Works because the screen is already owned by a shared_ptr: the launch method creates it
        // with make_shared, before its view loads.
        auto self = std::static_pointer_cast<HomeScreen>(shared_from_this());
        table_ = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
        table_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
        // makeForm() also sets field_, which submit() reads later.
        table_->setTableHeaderView(makeForm());
        table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
        table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
        view()->addSubview(table_);
    }

    std::shared_ptr<View> makeForm() {
        double w = Screen::mainScreen().bounds().width();
        auto form = std::make_shared<View>(Rect{0, 0, w, 120});
        form->setBackgroundColor(Color::rgb(239, 239, 244));
        field_ = std::make_shared<TextField>(Rect{15, 15, w - 30, 40});
        field_->setBorderStyle(TextBorderStyle::RoundedRect);
        field_->setPlaceholder("请输入手机号");
        field_->setAccessibilityLabel("手机号");
        field_->setKeyboardType(KeyboardType::NumberPad);
        field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
        field_->setDelegate(rule_);
        field_->setInputView(makeKeypad(field_));
        form->addSubview(field_);
        auto submit = std::make_shared<Button>(Rect{15, 65, w - 30, 44});
        submit->setTitleForState("提交");
        submit->setBackgroundColor(Blue);
        submit->layer()->setCornerRadius(5);
        std::weak_ptr<HomeScreen> weak = std::static_pointer_cast<HomeScreen>(shared_from_this());
        submit->addTargetActionForControlEvents([weak](Control&) {
            if (auto s = weak.lock()) s->submit();
        }, ControlEventTouchUpInside);
        form->addSubview(submit);
        return form;
    }

    void submit() {
        // Editing ends first, so the keypad is dismissed before the alert is shown.
        view()->endEditing(true);
        std::string number = field_->text();
        // Counts bytes. The field's rule admits ASCII digits alone, so 11 bytes are 11 digits.
        bool ok = number.size() == 11;
        auto alert = std::make_shared<AlertView>(ok ? "提交成功" : "提示",
                                                 ok ? "号码 " + number + " 已提交。" : "请输入 11 位手机号。",
                                                 std::weak_ptr<AlertViewDelegate>(), std::string("好"));
        alert->show();
    }

    long numberOfSectionsInTableView(TableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(TableView&, long s) override { return static_cast<long>(items(s).size()); }
    std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, long s) override {
        return s == 0 ? "账户" : "服务";
    }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& p) override {
        // A reused cell may still carry another row's content, so both texts are set again below,
        // the second one even when it is empty.
        auto cell = t.dequeueReusableCellWithIdentifier("item");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "item");
        cell->textLabel()->setText(items(p.section)[p.row]);
        cell->detailTextLabel()->setText(p.section == 0 ? "查看" : "");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView& t, const IndexPath& p) override {
        // Deselecting before the push keeps the row from staying highlighted when the user comes
        // back.
        t.deselectRowAtIndexPathAnimated(p, true);
        navigationController()->pushViewControllerAnimated(std::make_shared<DetailScreen>(items(p.section)[p.row]), true);
    }

private:
    // Section 0 gets the account list and other values the services. The vectors are static, so
    // the returned references stay valid after the call.
    static const std::vector<std::string>& items(long section) {
        static const std::vector<std::string> account{"余额查询", "话费充值", "流量查询"};
        static const std::vector<std::string> services{"套餐办理", "积分兑换", "营业厅", "宽带报修", "国际漫游"};
        return section == 0 ? account : services;
    }
    std::shared_ptr<TableView> table_;
    std::shared_ptr<TextField> field_;
    // Held by the screen, so the rule lives at least as long as the screen whose field consults
    // it.
    std::shared_ptr<PhoneNumberRule> rule_ = std::make_shared<PhoneNumberRule>();
};

class MeScreen : public ViewController {
public:
    const char* className() const override { return "MeScreen"; }
    void viewDidLoad() override {
        setTitle("我的");
        setEdgesForExtendedLayout(RectEdgeNone);
        view()->setBackgroundColor(Color::white());
        auto label = std::make_shared<Label>(Rect{15, 20, view()->bounds().width() - 30, 30});
        label->setText("Pelix 演示 0.1");
        view()->addSubview(label);
    }
};

// A small one-colour icon drawn in code; the tab bar tints it.
ImagePtr icon(bool round) {
    // Draws in solid black on a 26-point square; as a template image it contributes its shape,
    // while the colour comes from the tint.
    auto ctx = GraphicsContext::makeBitmap({26, 26}, 0);
    ctx->setFillColor(Color::black());
    if (round) ctx->fillEllipseInRect({3, 3, 20, 20});
    else {
        ctx->addPath(BezierPath::bezierPathWithRoundedRectCornerRadius({4, 4, 18, 18}, 4));
        ctx->fillPath();
    }
    return ctx->makeImage()->imageWithRenderingMode(ImageRenderingMode::AlwaysTemplate);
}

// Gives a tab its own navigation controller in the common colours, so what is pushed in one tab
// leaves the other tab's stack alone.
std::shared_ptr<NavigationController> styled(std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>(root);
    auto bar = nav->navigationBar();
    bar->setBarTintColor(Blue);
    bar->setTranslucent(false);
    TextAttributes title;
    title.foregroundColor = Color::white();
    title.font = Font::systemFontOfSize(20);
    bar->setTitleTextAttributes(title);
    bar->setTintColor(Color::white());
    return nav;
}

}  // namespace

bool DemoAppDelegate::applicationDidFinishLaunchingWithOptions(Application&, const Value&) {
    auto window = std::make_shared<Window>();
    auto home = std::make_shared<HomeScreen>();
    home->tabBarItem()->setTitle("首页");
    home->tabBarItem()->setImage(icon(true));
    auto me = std::make_shared<MeScreen>();
    me->tabBarItem()->setTitle("我的");
    me->tabBarItem()->setImage(icon(false));
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({styled(home), styled(me)});
    tabs->tabBar()->setTintColor(Blue);
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Hands the window to the delegate, because the local pointer ends with this method.
    setWindow(window);
    return true;
}

}  // namespace demo
