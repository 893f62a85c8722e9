/*
 * Checks how a declaration table turns into objects, pages and navigation styling, and how an app
 * delegate uses that table to move between pages. One JSON table serves both fixtures: BeanFactory
 * gives it straight to a factory, while Delegate launches a delegate and then puts the table into
 * its factory. The Widget and page classes register themselves by name during static
 * initialisation, so the names in the table can be resolved. Delegate tests act through posted
 * notifications and read the result from the navigation stack. A separate test covers the colour,
 * text and byte helpers.
 */
#include <gtest/gtest.h>

#include "framework/DavedAppTools.h"
#include "framework/DavedBaseAppDelegate.h"
#include "framework/DavedBaseViewController.h"
#include "framework/DavedBeanFactory.h"
#include "framework/DavedClassRegistry.h"
#include "framework/DavedService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

// Shows afterwards how it was built: title comes through the setter, the other three fields
// through the initialiser.
class Widget : public DavedObject {
public:
    std::string title;
    DavedValue first, second;
    bool initialised = false;
};

class ListPage : public DavedBaseViewController {};
class DetailPage : public DavedBaseViewController {};
class SpecialDetailPage : public DetailPage {};

const RegisterDavedClass<Widget> widgetClass("Widget");
const RegisterViewController<ListPage> listPage("ListPage");
const RegisterViewController<DetailPage> detailPage("DetailPage");
const RegisterViewController<SpecialDetailPage> specialPage("SpecialDetailPage");
// A constant's initialiser is used to run these registrations before the tests start. It stands
// after widgetClass, so the class itself is registered first.
const bool widgetSelectors = [] {
    auto& classes = DavedClassRegistry::shared();
    // The table's property title reaches this selector. A value without text leaves the title as
    // it was.
    classes.registerSetter<Widget>("setTitle:", [](Widget& w, const DavedValue& v) {
        if (auto text = v.text()) w.title = *text;
    });
    // Takes two values however many the declaration lists: a missing one arrives as nothing, and a
    // surplus one is dropped.
    classes.registerInitialiser<Widget>("initWithFirst:second:", [](Widget& w, const DavedValue& a, const DavedValue& b) {
        w.initialised = true;
        w.first = a;
        w.second = b;
    });
    return true;
}();

// Mixes declarations that build with entries that do not, such as the unregistered NoSuchClass and
// the bare string in widgets, which must not disturb their neighbours.
std::shared_ptr<const Value> table() {
    return std::make_shared<const Value>(Value::parse(R"({
      "Beans": {
        "widgets": [
          {"Id": "plain", "Type": "Widget"},
          {"Id": "titled", "Type": "Widget", "Properties": {"title": "@\"a,b\"", "colour": "#fff", "skipped": "nil"}},
          {"Id": "pair", "Type": "Widget", "-initWithFirst:second:": "7l,nil"},
          {"Id": "nullFirst", "Type": "Widget", "-initWithFirst:second:": "nil,007"},
          {"Id": "three", "Type": "Widget", "-initWithFirst:second:": "1,2,3"},
          {"Id": "lone", "Type": "Widget", "-initWithFirst:second:": "nil"},
          {"Id": "nested", "Type": "Widget", "-initWithFirst:second:": "@id/plain,@Id/plain"},
          {"Id": "unknownInit", "Type": "Widget", "-initWithNothing:": "1"},
          {"Id": "ghost", "Type": "NoSuchClass"},
          "not a declaration"
        ],
        "pages": [
          {"Id": "list", "Type": "ListPage", "rightButton": "更多"},
          {"Id": "detail", "Type": "DetailPage"},
          {"Id": "notAPage", "Type": "Widget"}
        ]
      },
      "NavigationBar": {"TitleColor": "#00FF00", "TintColor": {"ios7": "", "ios6": "#ff8000"}}
    })"));
}

class BeanFactory : public ::testing::Test {
protected:
    void SetUp() override {
        table_ = table();
        factory = std::make_shared<DavedBeanFactory>();
        factory->setAllPageParams(table_);
    }
    std::shared_ptr<Widget> widget(const std::string& id) {
        return std::dynamic_pointer_cast<Widget>(factory->getBeanByidParam(id).object());
    }
    std::shared_ptr<const Value> table_;
    std::shared_ptr<DavedBeanFactory> factory;
};

TEST_F(BeanFactory, ValueDescriptions) {
    struct Case {
        const char* description;
        Value expected;
    };
    // Digits with an optional l or L become a number: 007 gives 7, and 5000000000 shows that the
    // value is not cut to 32 bits. Quoting as @"007" keeps it text. What fits no form comes back
    // unchanged as text, including -7, 12ab, a lone l, NIL in capitals and @id/ without an id.
    for (const Case& c : {Case{"7l", 7}, Case{"7L", 7}, Case{"007", 7}, Case{"5000000000", 5000000000LL},
                          Case{"@\"a,b\"", "a,b"}, Case{"@\"007\"", "007"}, Case{"NIL", "NIL"}, Case{"nil", nullptr},
                          Case{"@id/", "@id/"}, Case{"@ID/plain", "@ID/plain"}, Case{"l", "l"}, Case{"-7", "-7"},
                          Case{"12ab", "12ab"}, Case{"", ""}}) {
        SCOPED_TRACE(c.description);
        auto value = factory->getObjFromDesc(c.description);
        // nil passes this check too: it yields a value that holds null, unlike the nothing that a
        // missing bean gives below.
        ASSERT_TRUE(value.value());
        EXPECT_EQ(*value.value(), c.expected);
    }
    // The prefix works as @Id/ and @id/, while @ID/ came back as plain text above.
    auto a = factory->getObjFromDesc("@Id/plain").object();
    auto b = factory->getObjFromDesc("@id/plain").object();
    ASSERT_TRUE(std::dynamic_pointer_cast<Widget>(a));
    ASSERT_TRUE(std::dynamic_pointer_cast<Widget>(b));
    EXPECT_NE(a, b);  // every reference builds a new bean
    EXPECT_TRUE(factory->getObjFromDesc("@id/missing").isNothing());
}

TEST_F(BeanFactory, InitialisersAndProperties) {
    auto titled = widget("titled");
    ASSERT_TRUE(titled);
    // The comma inside the quotes does not split the text, and neither colour, which has no setter
    // registered here, nor skipped keeps the bean from being built.
    EXPECT_EQ(titled->title, "a,b");
    EXPECT_FALSE(titled->initialised);

    auto pair = widget("pair");  // a value, a comma and "nil": a missing second argument
    ASSERT_TRUE(pair && pair->initialised);
    EXPECT_EQ(*pair->first.value(), 7);
    EXPECT_TRUE(pair->second.isNothing());

    auto nullFirst = widget("nullFirst");  // the null marker object, then the value
    EXPECT_TRUE(nullFirst->first.isNull());
    EXPECT_EQ(*nullFirst->second.value(), 7);

    auto three = widget("three");
    EXPECT_EQ(*three->first.value(), 1);
    // The 3 of "1,2,3" has no parameter left and is dropped.
    EXPECT_EQ(*three->second.value(), 2);

    auto lone = widget("lone");
    // nil in first place becomes the null marker, as in nullFirst. The second argument was not
    // given at all, so it is nothing.
    EXPECT_TRUE(lone->first.isNull());
    EXPECT_TRUE(lone->second.isNothing());

    auto nested = widget("nested");
    EXPECT_TRUE(std::dynamic_pointer_cast<Widget>(nested->first.object()));
    EXPECT_NE(nested->first.object(), nested->second.object());

    auto unknown = widget("unknownInit");  // falls back to the plain object
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->initialised);

    // The first id is declared with an unregistered class, the second is not declared at all; both
    // give nothing.
    EXPECT_TRUE(factory->getBeanByidParam("ghost").isNothing());
    EXPECT_TRUE(factory->getBeanByidParam("nowhere").isNothing());
    EXPECT_FALSE(factory->getBeanParamsById("nowhere"));
}

TEST_F(BeanFactory, PagesCarryTheirIdDeclarationAndFactory) {
    auto page = std::dynamic_pointer_cast<ListPage>(factory->getViewControllerById("list"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageId(), "list");
    EXPECT_EQ(page->pageParams()["rightButton"], "更多");
    EXPECT_EQ(page->beanFactory(), factory);
    // This id builds a Widget, which is not a view controller, so the caller gets null and not an
    // object of the wrong kind.
    EXPECT_FALSE(factory->getViewControllerById("notAPage"));
    EXPECT_FALSE(factory->getViewControllerById("nowhere"));

    auto empty = std::make_shared<DavedBeanFactory>();
    EXPECT_FALSE(empty->getViewControllerById("list"));  // no table: nothing
}

TEST_F(BeanFactory, NavigationControllerTakesTheTableStyle) {
    auto nav = factory->getNavigationController();
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->titleTextAttributes().foregroundColor, Color::rgb(0, 255, 0));
    // "ios7" is empty, so the "ios6" tint is used.
    EXPECT_EQ(bar->barTintColor(), Color::rgb(255, 128, 0));
}

TEST(DavedAppTools, ColoursHexAndTexts) {
    EXPECT_EQ(DavedAppTools::parseColor("#00FF00"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(DavedAppTools::parseColor("#ff8000"), Color::rgb(255, 128, 0));
    // No # sign, three digits, letters beyond F, seven digits and empty text: each falls back to
    // black instead of failing.
    for (const char* black : {"00FF00", "#0F0", "#00GG00", "#00FF001", ""})
        EXPECT_EQ(DavedAppTools::parseColor(black), Color::black()) << black;
    EXPECT_EQ(DavedAppTools::hex2Int("ff"), 255u);
    EXPECT_EQ(DavedAppTools::hex2Int("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_TRUE(DavedAppTools::matchStrWithRegex("138", "\\d+"));
    // The pattern has to cover the whole text; finding 138 inside 138a is not enough.
    EXPECT_FALSE(DavedAppTools::matchStrWithRegex("138a", "\\d+"));
    // A missing text is matched like an empty one, which \d* accepts.
    EXPECT_TRUE(DavedAppTools::matchStrWithRegex(std::nullopt, "\\d*"));
    // The space between the letters goes too, not just those at the ends.
    EXPECT_EQ(DavedAppTools::getTrimString(" a b "), "ab");
    EXPECT_EQ(DavedAppTools::getTrimString(std::nullopt), "");
    EXPECT_EQ(DavedAppTools::getNoNilString(std::nullopt), "");
    EXPECT_EQ(DavedAppTools::getNow().size(), 19u);
    EXPECT_EQ(DavedAppTools::createUUID().size(), 36u);

    // Zero bytes make the output show the key bytes mixed in. Counting from 0, b a c fill
    // positions 0 to 2, b a follow at 4 and 5, and c b at 7 and 8, so the key resumes after each
    // gap where it stopped.
    Bytes data(10, 0);
    auto scrambled = DavedAppTools::encryptBytesDataWith("abc", data);
    ASSERT_EQ(scrambled.size(), data.size());
    // Swapped key "bac"; positions 3, 6 and 9 pass unchanged and take no key byte.
    EXPECT_EQ(scrambled, (Bytes{'b', 'a', 'c', 0, 'b', 'a', 0, 'c', 'b', 0}));
    EXPECT_EQ(DavedAppTools::encryptBytesDataWith("abc", scrambled), data);
}

// Gives each test a launched delegate with a navigation stack whose root is a ListPage, so page
// counts start at 1.
class Delegate : public ::testing::Test {
protected:
    void SetUp() override {
        delegate = std::make_shared<DavedBaseAppDelegate>();
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(Application::sharedApplication(), nullptr));
        // Has to follow the launch, which hands the factory the table that the delegate read
        // itself.
        delegate->beanFactory()->setAllPageParams(table_);
        nav = std::make_shared<NavigationController>(std::make_shared<ListPage>());
        delegate->setMMainNav(nav);
    }
    void TearDown() override { delegate->davedService()->endService(); }
    void post(const char* name, std::any object) {
        NotificationCenter::defaultCenter().post(name, nullptr, nullptr, std::move(object));
        // Gives the main loop a turn, so that work queued there by the notification can run before
        // the caller looks at the stack.
        RunLoop::main().runFor(std::chrono::milliseconds(0));
    }
    std::shared_ptr<const Value> table_ = table();
    std::shared_ptr<DavedBaseAppDelegate> delegate;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(Delegate, LaunchReadsTheTableAndStartsTheService) {
    // A delegate of its own, since SetUp has already replaced the launch table in the fixture's
    // factory.
    auto fresh = std::make_shared<DavedBaseAppDelegate>();
    fresh->applicationDidFinishLaunchingWithOptions(Application::sharedApplication(), nullptr);
    ASSERT_TRUE(fresh->davedPageParams());
    EXPECT_TRUE(fresh->davedPageParams()->contains("NavigationBar"));
    EXPECT_EQ(fresh->beanFactory()->allPageParams(), fresh->davedPageParams());
    EXPECT_TRUE(fresh->davedService()->isRunning());
    EXPECT_FALSE(fresh->mMainNav());
    fresh->applicationDidEnterBackground(Application::sharedApplication());
    EXPECT_FALSE(fresh->davedService()->isRunning());
    fresh->applicationWillEnterForeground(Application::sharedApplication());
    EXPECT_TRUE(fresh->davedService()->isRunning());
    // TearDown stops the service of the fixture's delegate, not this one.
    fresh->davedService()->endService();
}

TEST_F(Delegate, GoToPageOpensPagesByClassOrBean) {
    post(kDavedGoToPageNotification, std::string("DetailPage"));
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    auto detail = std::dynamic_pointer_cast<DetailPage>(nav->viewControllers().back());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->requestParams().is_null());

    // An array carries the page first and its request parameters second. The prefix @ID/ is
    // accepted here, although getObjFromDesc leaves it as text.
    post(kDavedGoToPageNotification, Value::array({"@ID/list", {{"from", "test"}}}));
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    auto list = std::dynamic_pointer_cast<ListPage>(nav->viewControllers().back());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->pageId(), "list");
    EXPECT_EQ(list->requestParams()["from"], "test");

    // Parameters that are not a dictionary are dropped, and the page opens all the same.
    post(kDavedGoToPageNotification, Value::array({"SpecialDetailPage", "not a dictionary"}));
    ASSERT_EQ(nav->viewControllers().size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<DavedBaseViewController>(nav->viewControllers().back())->requestParams().is_null());

    // None of these leads to a page: an array that starts with a number, an unknown class, a bean
    // that is no page, a plain number and an empty object. The stack stays at 4.
    for (std::any nothing : {std::any(Value::array({1, "DetailPage"})), std::any(std::string("NoSuchPage")),
                             std::any(std::string("@id/notAPage")), std::any(42), std::any()})
        post(kDavedGoToPageNotification, nothing);
    EXPECT_EQ(nav->viewControllers().size(), 4u);

    // Declared as a pointer to ViewController because std::any matches the exact stored type; a
    // pointer to DetailPage would be a different type to the receiver.
    std::shared_ptr<ViewController> ready = std::make_shared<DetailPage>();
    post(kDavedGoToPageNotification, ready);
    EXPECT_EQ(nav->viewControllers().back(), ready);
}

TEST_F(Delegate, BackToPagePopsToTheFirstPageOfTheClassOrASubclass) {
    // With the root, the stack becomes ListPage, SpecialDetailPage, ListPage, DetailPage,
    // ListPage.
    for (const char* page : {"SpecialDetailPage", "ListPage", "DetailPage", "ListPage"})
        post(kDavedGoToPageNotification, std::string(page));
    ASSERT_EQ(nav->viewControllers().size(), 5u);
    post(kDavedBackToPageNotification, std::string("NoSuchPage"));
    post(kDavedBackToPageNotification, std::string("@id/nowhere"));
    EXPECT_EQ(nav->viewControllers().size(), 5u);
    // DetailPage: the subclass instance nearer the root is the first match.
    post(kDavedBackToPageNotification, std::string("@id/detail"));
    // The match is the second of the five pages, so three are popped, the exact DetailPage among
    // them.
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SpecialDetailPage>(nav->viewControllers().back()));
    post(kDavedBackToPageNotification, std::string("ListPage"));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
