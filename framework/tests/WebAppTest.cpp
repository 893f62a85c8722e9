/*
 * Loads web pages in a navigation stack and checks the traffic between their scripts and the
 * application. A script's navigation to a cyberaction or cyberactions address becomes requests
 * that the service passes to a handler, whose responses return to the page through
 * daved_refreshUI; a cyberinvoke address calls an operation of the page's controller. The fixture
 * writes the pages and the action table to a folder and names it as the resources before the
 * delegate launches. A gate can hold the handler, so that the loading bar can be checked while an
 * action is running. The last test checks the name tables without a window.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "framework/DavedActionHandler.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponse.h"
#include "framework/DavedBaseAppDelegate.h"
#include "framework/DavedClassRegistry.h"
#include "framework/DavedLoadingBar.h"
#include "framework/DavedService.h"
#include "framework/DavedWebAppSelectorRegistry.h"
#include "framework/DavedWebAppView.h"
#include "framework/DavedWebAppViewController.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/UiTest.h"
#include "sandbox/StandInServer.h"

using namespace platform;

namespace {

// What the page's handler was asked, by action name.
std::map<std::string, Value>& asked() {
    // Lives as long as the process, so SetUp clears it. It needs no lock: the handler queues its
    // entries to the main thread, where the tests read them.
    static std::map<std::string, Value> requests;
    return requests;
}

// Holds the actions while closed, so that the test can look at the screen meanwhile.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool closed = false;
    void close() {
        std::lock_guard lock(mutex);
        closed = true;
    }
    void open() {
        std::lock_guard lock(mutex);
        closed = false;
        // Wakes every waiting handler, since a multiple action can have two of them held at once.
        opened.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex);
        // An open gate lets the caller through at once; the condition also sends a thread that
        // woke without cause back to waiting.
        opened.wait(lock, [&] { return !closed; });
    }
};
// One gate for all, because handlers are named by class in the action table and the test never
// holds an instance to give one to.
Gate& actionGate() {
    static Gate gate;
    return gate;
}

// Answers every action in the table with a fixed latitude and the request's own parameters, so the
// page can show what was parsed.
class EchoHandler : public DavedObject, public DavedActionHandler {
public:
    std::shared_ptr<DavedActionResponse> handleDavedActionWithNotifyProgress(
        const std::shared_ptr<DavedActionRequest>& request, DavedNotifyUIProgress&) override {
        // The cast throws if the request carries anything other than a Value.
        auto content = std::any_cast<Value>(request->requestData());
        // Held before the response exists, so a closed gate keeps the action unfinished and the
        // loading bar up.
        actionGate().pass();
        auto response = std::make_shared<DavedActionResponse>();
        response->setActionName(request->actionName());
        response->setResponseData(Value{{"lat", 30.25}, {"asked", content}});
        // Name and content are copied, since the block may run after this method has returned. It
        // is queued before the response goes back, ahead of what the response sets off on the main
        // queue.
        Dispatch::main().async([name = request->actionName(), content] { asked()[name] = content; });
        return response;
    }
};
// Registered during static initialisation, before any test runs. The string has to equal the class
// name written to action.plist.
const RegisterDavedClass<EchoHandler> echo("EchoHandler");

// The page records each call from the application in an array, and the tests poll the array
// lengths. Loads and results are kept as JSON text to compare whole; returned keeps the objects,
// so their fields can be read one by one.
const char* kPage = R"(<html><head><title>page</title><script>
var results = [];
var loads = [];
var returned = [];
function daved_page_on_load(p) { loads.push(JSON.stringify(p)); }
function daved_refreshUI(name, value) { results.push(name + '=' + JSON.stringify(value)); }
function return_addImage(o) { returned.push(o); }
</script></head><body>page</body></html>)";

class WebApp : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        asked().clear();
        folder = platform::testing::testHome() / "webapp-bundle";
        std::filesystem::create_directories(folder / "pages");
        Files::writeAtomically(folder / "pages" / "index.html", std::string_view(kPage));
        // The same page at the top of the folder and in a subfolder, so that file names with and
        // without a directory are both loaded.
        Files::writeAtomically(folder / "inline.html", std::string_view(kPage));
        Value table = {{"getLocation", "EchoHandler"}, {"other", "EchoHandler"}, {"third", "EchoHandler"}};
        PropertyList::save(table, folder / "action.plist");
        // Has to be in place before the delegate launches, so that the table and the pages are
        // found in this folder.
        resources = std::make_unique<platform::testing::ScopedEnvironment>("PELIX_RESOURCES", folder.string());

        app = std::make_shared<DavedBaseAppDelegate>();
        Application::sharedApplication().setDelegate(app);
        app->applicationDidFinishLaunchingWithOptions(Application::sharedApplication(), nullptr);
    }
    void TearDown() override {
        app->davedService()->endService();
        Application::sharedApplication().setDelegate(nullptr);
        // Ends the environment override only after the service has stopped.
        resources.reset();
        UiTest::TearDown();
    }
    // A page in a navigation stack in the window, loaded.
    std::shared_ptr<DavedWebAppViewController> open(const std::string& file, Value requestParam = nullptr) {
        auto page = std::make_shared<DavedWebAppViewController>();
        // File and parameters are set before the push, because showing the page loads it.
        page->setLoadHtmlFile(file);
        page->setRequestParam(std::move(requestParam));
        // A plain controller lies at the root, so the stack holds two entries once the page is
        // pushed.
        nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window->setRootViewController(nav);
        nav->pushViewControllerAnimated(page, false);
        settle();
        // The length becomes 1 when the application calls daved_page_on_load, so from here on the
        // page has had its parameters. Script results arrive as text, hence "1".
        EXPECT_TRUE(platform::testing::waitFor([&] { return script(page, "loads.length") == "1"; }));
        return page;
    }
    static std::string script(const std::shared_ptr<DavedWebAppViewController>& page, const std::string& js) {
        return page->webview()->stringByEvaluatingJavaScriptFromString(js);
    }
    // A navigation the page's script starts; it reaches the view once the loop turns.
    static void go(const std::shared_ptr<DavedWebAppViewController>& page, const std::string& url) {
        // The address goes between single quotes, so it must not contain one itself; double
        // quotes, as in JSON, are fine.
        page->webview()->stringByEvaluatingJavaScriptFromString("location.href = '" + url + "';");
        settle();
    }
    std::filesystem::path folder;
    std::unique_ptr<platform::testing::ScopedEnvironment> resources;
    std::shared_ptr<DavedBaseAppDelegate> app;
};

TEST_F(WebApp, FirstLoadGetsTheRequestParametersAndActionsAnswerThePage) {
    auto page = open("pages/index.html?tab=2", Value{{"from", "home"}});
    // The tab=2 in the file name's query is not mixed into the parameters.
    EXPECT_EQ(script(page, "loads[0]"), R"({"from":"home"})");
    EXPECT_TRUE(page->requestParam().is_null());  // only the first load sees them
    auto bar = page->webview()->loadingBar();
    EXPECT_EQ(bar->showCount(), 0);

    // Closed before the navigation, otherwise the action could finish before the bar is looked at.
    actionGate().close();
    go(page, "cyberaction://getLocation?city=%E6%9D%AD%E5%B7%9E%20A&x=a=b&lone");
    EXPECT_EQ(bar->showCount(), 1);
    EXPECT_FALSE(window->isUserInteractionEnabled());  // the overlay covers the window
    actionGate().open();
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(page, "results.length") == "1"; }));
    // The city is percent-decoded, with %20 as the space. The value of x ends at its second equals
    // sign, and lone, which has no equals sign, is left out.
    EXPECT_EQ(asked()["getLocation"], (Value{{"city", "杭州 A"}, {"x", "a"}}));
    EXPECT_EQ(script(page, "results[0]"), R"(getLocation={"lat":30.25,"asked":{"city":"杭州 A","x":"a"}})");
    EXPECT_EQ(bar->showCount(), 0);
    EXPECT_TRUE(window->isUserInteractionEnabled());

    go(page, "cyberaction://other?no_lock_screen=yes");
    // With no_lock_screen=yes the action runs without a show, so the count is 0 both before and
    // after its result.
    EXPECT_EQ(bar->showCount(), 0);
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(page, "results.length") == "2"; }));
    EXPECT_EQ(script(page, "results[1]"), "other=null");  // only getLocation has a value for the page
    EXPECT_EQ(bar->showCount(), 0);

    // Two objects and a part that is no object: two actions, two shows, gone after both.
    actionGate().close();
    // Each name is an action and its value the JSON request: the first decodes to {"a":1}, the
    // second is written plainly. The array [1] and the bare name start nothing.
    go(page, "cyberactions://multiAction?other=%7B%22a%22%3A1%7D&third={\"b\":2}&junk=[1]&bare");
    EXPECT_EQ(bar->showCount(), 2);
    actionGate().open();
    // Two results were there already, and these two actions bring them to four.
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(page, "results.length") == "4"; }));
    EXPECT_EQ(bar->showCount(), 0);
    EXPECT_EQ(asked()["third"], (Value{{"b", 2}}));
}

TEST_F(WebApp, CommandAddressesWithoutANameAndOrdinaryAddresses) {
    auto page = open("inline.html");
    auto web = page->webview();
    // The delegate method is called directly. True lets the web view go on with the load; false
    // stops it, which happens here for a command that has a query but no name.
    EXPECT_TRUE(web->webViewShouldStartLoadWithRequestNavigationType(URLRequest::requestWithURL("cyberaction://")));
    EXPECT_FALSE(web->webViewShouldStartLoadWithRequestNavigationType(URLRequest::requestWithURL("cyberaction://?a=1")));
    EXPECT_FALSE(web->webViewShouldStartLoadWithRequestNavigationType(URLRequest::requestWithURL("cyberinvoke://?a=1")));
    EXPECT_TRUE(web->webViewShouldStartLoadWithRequestNavigationType(URLRequest::requestWithURL("cyberactions://multiAction?")));
    EXPECT_TRUE(web->webViewShouldStartLoadWithRequestNavigationType(URLRequest::requestWithURL("file:///x.html")));
    EXPECT_EQ(web->loadingBar()->showCount(), 0);
    // Whichever way they were answered, none of these addresses left an action waiting.
    EXPECT_EQ(app->davedService()->pendingCount(), 0u);

    platform::testing::LogCapture log;
    go(page, "cyberinvoke://noSuchOperation?a=1");
    // A colon is added to the name from the address before the lookup, which is the form operation
    // names are listed in.
    EXPECT_NE(log.text().find("没有找到对应的方法:[noSuchOperation:]"), std::string::npos);
    go(page, "cyberinvoke://davedAlert?title=&msg=%E4%BD%A0%E5%A5%BD");
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "温馨提示");
    // The message arrives percent-decoded, and the title falls back to the same default the
    // startup alerts use.
    EXPECT_EQ(alerts[0]->message(), "你好");
    EXPECT_EQ(alerts[0]->tag(), 1);
    EXPECT_TRUE(Driver().answerAlert("确定"));
}

TEST_F(WebApp, CommandsFromPagesOutsideTheBundleAreRefusedUnlessTheirHostIsListed) {
    sandbox::StandInServer::Options options;
    options.scheme = sandbox::StandInServer::Scheme::Http;
    sandbox::StandInServer server(options);
    auto html = sandbox::Reply::text(200, kPage);
    html.contentType = "text/html; charset=utf-8";
    server.reply("GET", "/page.html", html);
    server.start();
    auto page = open("inline.html");
    auto web = page->webview();
    web->loadRequest(URLRequest::requestWithURL(server.url("/page.html")));
    // The address is awaited first: isLoading() alone could still be false for the old page,
    // before the new load has begun.
    ASSERT_TRUE(platform::testing::waitFor([&] { return web->engine()->currentURL() == server.url("/page.html"); }));
    ASSERT_TRUE(platform::testing::waitFor([&] { return !web->isLoading(); }));

    go(page, "cyberaction://other");
    // One more turn of the loop, so that a wrongly accepted command would have shown its effect
    // before the checks below.
    RunLoop::main().runFor(std::chrono::milliseconds(0));
    EXPECT_FALSE(web->commandsAllowed());
    EXPECT_EQ(web->loadingBar()->showCount(), 0);
    // Pending and running are added, because an accepted action might already have left the queue.
    EXPECT_EQ(app->davedService()->pendingCount() + app->davedService()->runningCount(), 0u);

    // The settings are shared by the whole process, so the earlier value is kept and put back at
    // the end.
    auto previous = Settings::shared().value("webapp.command_hosts");
    Settings::shared().set("webapp.command_hosts", Value::array({"127.0.0.1"}));
    // The host list is consulted at the time of the question, so the loaded page is allowed
    // without a reload.
    EXPECT_TRUE(web->commandsAllowed());
    go(page, "cyberaction://other?no_lock_screen=yes");
    // The length is 1 and not 2, so the command refused earlier was dropped and not held back for
    // later.
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(page, "results.length") == "1"; }));
    Settings::shared().set("webapp.command_hosts", previous);
    server.stop();
}

TEST_F(WebApp, GoToPageReplacesOrStacksThePage) {
    auto page = open("inline.html");
    go(page, "cyberinvoke://goToPage?daved_page_url=pages%2Findex.html&daved_page_title=%E8%AF%A6%E6%83%85");
    settle();
    ASSERT_EQ(nav->viewControllers().size(), 2u);  // under the root, the new page replaced the old
    // The stack holds plain view controllers, so the cast also proves that the new entry is a web
    // page.
    auto second = std::dynamic_pointer_cast<DavedWebAppViewController>(nav->viewControllers().back());
    ASSERT_TRUE(second);
    EXPECT_NE(second, page);
    EXPECT_EQ(second->htmlTitle(), "详情");
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(second, "loads.length") == "1"; }));
    // The parameters of goToPage are themselves handed to the new page as its request parameters.
    EXPECT_NE(script(second, "loads[0]").find("\"daved_page_url\":\"pages/index.html\""), std::string::npos);

    go(second, "cyberinvoke://goToPage?daved_page_url=inline.html&newWindowFlag=yes");
    settle();
    // With newWindowFlag=yes the page is pushed on top: the root, the second page and the new one.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(WebApp, PickedPhotosAreStoredOncePerLibraryPhotoAndCameraShotsEachGetAFile) {
    std::filesystem::remove_all(Files::cachesDir() / "PickImageCache");  // the files an earlier run stored
    auto page = open("inline.html");
    go(page, "cyberinvoke://addImage");
    Driver driver;
    // addImage first asks for the source in an action sheet; the picker comes only after a choice.
    ASSERT_TRUE(driver.findOfType<ActionSheet>());
    ASSERT_TRUE(driver.tapText("相册"));
    settle();
    // Presented modally, by the screen that hosts the page.
    auto picker = std::dynamic_pointer_cast<ImagePickerController>(nav->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), ImagePickerControllerSourceType::PhotoLibrary);

    auto photo = Image::imageWithColor(Color::rgb(200, 10, 10), {2048, 1536});
    // The address identifies the photo in the library; passing it again below must lead to the
    // stored file.
    const std::string library = "assets-library://asset/asset.JPG?id=42&ext=JPG";
    ASSERT_TRUE(picker->pickImage(photo, library));
    settle();
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(page, "returned.length") == "1"; }));
    EXPECT_FALSE(nav->presentedViewController());
    std::string path = script(page, "returned[0].path");
    EXPECT_EQ(script(page, "returned[0].mime"), "image/jpg");
    auto stored = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(stored);
    // The 2048 by 1536 photo is halved, which keeps its 4 to 3 shape.
    EXPECT_EQ(stored->pixelWidth(), 1024);
    EXPECT_EQ(stored->pixelHeight(), 768);
    auto thumbBytes = Base64::decode(script(page, "returned[0].img"));
    ASSERT_TRUE(thumbBytes.ok());
    auto thumb = Image::imageWithData(thumbBytes.value());
    ASSERT_TRUE(thumb);
    // The thumbnail travels inside the script call as Base64, scaled to a width of 100: 1536 * 100
    // / 2048 = 75.
    EXPECT_EQ(thumb->pixelWidth(), 100);
    EXPECT_EQ(thumb->pixelHeight(), 75);

    // The same library photo again: the same file.
    page->imagePickerControllerDidFinishPickingMediaWithInfo(*picker, {"public.image", photo, library});
    // The picker is already dismissed, so the delegate method is called directly with it for the
    // repeated pick.
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(page, "returned.length") == "2"; }));
    EXPECT_EQ(script(page, "returned[1].path"), path);
    // Two camera shots: two files.
    page->imagePickerControllerDidFinishPickingMediaWithInfo(*picker, {"public.image", photo, std::nullopt});
    // A camera shot has no library address to be recognised by, so even the same picture gets a
    // new file. The two calls follow each other directly, so the file names must differ even then.
    page->imagePickerControllerDidFinishPickingMediaWithInfo(*picker, {"public.image", photo, std::nullopt});
    ASSERT_TRUE(platform::testing::waitFor([&] { return script(page, "returned.length") == "4"; }));
    EXPECT_NE(script(page, "returned[2].path"), script(page, "returned[3].path"));
    EXPECT_NE(script(page, "returned[2].path"), path);
    std::size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(Files::cachesDir() / "PickImageCache")) files += entry.is_regular_file();
    // One file for the library photo picked twice and one for each shot; thumbnails are not stored
    // here.
    EXPECT_EQ(files, 3u);
}

}  // namespace

// Every name a page's script or the application table calls a page by
// reaches its member; a name that is not listed is refused.
TEST(WebAppNames, EveryPageOperationAndPropertyNameReachesItsMember) {
    auto page = std::make_shared<DavedWebAppViewController>();
    for (const char* name : {"goToPage:", "davedAlert:", "addImage:"})
        EXPECT_TRUE(page->respondsToPageOperation(name)) << name;
    // The name must match in full: without its colon goToPage is not found.
    for (const char* name : {"goToPage", "noSuchOperation:", ""})
        EXPECT_FALSE(page->respondsToPageOperation(name)) << name;
    // Comparing the member pointers catches a name tied to the wrong operation, which the checks
    // above would let through.
    EXPECT_EQ(daved::pageOperationNamed("goToPage:")->member, &DavedWebAppViewController::goToPage);
    EXPECT_EQ(daved::pageOperationNamed("davedAlert:")->member, &DavedWebAppViewController::davedAlert);
    EXPECT_EQ(daved::pageOperationNamed("addImage:")->member, &DavedWebAppViewController::addImage);

    auto& classes = DavedClassRegistry::shared();
    // Passed as a plain ViewController, so the setters have to be found from the object itself and
    // not from the pointer's type.
    DavedValue target(std::static_pointer_cast<ViewController>(page));
    EXPECT_TRUE(classes.performSetter(target, "setLoadHtmlFile:", Value("pages/index.html")));
    EXPECT_TRUE(classes.performSetter(target, "setHtmlTitle:", Value("详情")));
    EXPECT_TRUE(classes.performSetter(target, "setEnableNavigationBar:", Value("YES")));
    EXPECT_TRUE(classes.performSetter(target, "setRequestParam:", Value{{"a", 1}}));
    // The start of a listed name is not enough: setLoadHtml: is refused, and the file set above
    // stays as it was.
    EXPECT_FALSE(classes.performSetter(target, "setLoadHtml:", Value("x")));
    EXPECT_EQ(page->loadHtmlFile(), "pages/index.html");
    EXPECT_EQ(page->htmlTitle(), "详情");
    // The flag is kept as the text "YES" and not turned into a boolean.
    EXPECT_EQ(page->enableNavigationBar(), "YES");
    EXPECT_EQ(page->requestParam(), (Value{{"a", 1}}));
}
