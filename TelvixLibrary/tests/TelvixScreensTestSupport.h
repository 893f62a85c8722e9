#pragma once
// What the TV screen tests share: the IPTV stand-in with the catalogue and
// the guide pointed at it, a navigation stack on a host screen, the
// module's globals reset, phone sizes, and stand-ins for the detail page
// and watch-to-earn, which are screens of their own component.
#include <memory>
#include <string>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/screens/VideoDetailModelReceiver.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ImageCache.h"
#include "sandbox/iptv/IptvStandIn.h"

namespace telvixtest {

class ScreenHost : public platform::ViewController {
public:
    const char* className() const override { return "ScreenHost"; }
};

// Registered under the detail page's name when the build has none.
class DetailSeam : public platform::ViewController, public VideoDetailModelReceiver {
public:
    const char* className() const override { return kVideoDetailClassName; }
    void setModel(VideoDetailModel model) override { model_ = std::move(model); }
    // Hands back a reference into this screen, so it is valid just as long as the screen lives.
    const VideoDetailModel& model() const override { return model_; }

private:
    VideoDetailModel model_;
};

class EarnSeam : public platform::ViewController {
public:
    const char* className() const override { return "NetRaidersViewController"; }
};

// The registry is shared by the process, so the seams outlast a test. The checks make repeated
// calls harmless and leave a page that is already registered in place.
inline void registerSeams() {
    auto& registry = platform::ClassRegistry::shared();
    if (!registry.hasViewController(VideoDetailModelReceiver::kVideoDetailClassName))
        registry.registerViewControllerClass<DetailSeam>(VideoDetailModelReceiver::kVideoDetailClassName);
    if (!registry.hasViewController("NetRaidersViewController"))
        registry.registerViewControllerClass<EarnSeam>("NetRaidersViewController");
}

// Runs before and after each test. The switches go back to nullopt, which means not set and is
// distinct from a stored "0".
inline void resetGlobals() {
    auto& g = TelvixGlobals::sharedInstance();
    g.setTest(false);
    g.setDuvaFlow(std::nullopt);
    g.setOrbiskMusicShow(std::nullopt);
    g.setYoukuShow(std::nullopt);
    g.setOrbiskMusicArea(std::nullopt);
    g.setYoukuArea(std::nullopt);
    g.setActivitiesDict(platform::Value());
    g.setMoreActivitiesArr(platform::Value());
    g.setRootViewController(nullptr);
    g.setIsFirstTime(false);
    g.setPhoneNum("");
}

// The new width takes effect at the reload. Views that measure the screen while being built must
// be created after this call.
inline void setScreenWidth(double width) {
    platform::Settings::shared().set("ui.screen_width", width);
    platform::Screen::mainScreen().reload();
}

// Base fixture for tests that push whole screens. A derived SetUp or TearDown has to call this
// one, or the stack, the server and the shared state are left out of step.
class TelvixScreensTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        trustSandbox();
        registerSeams();
        resetGlobals();
        // Pictures are cached by address, and this test's stand-in may have
        // the port of an earlier test's: a logo cached then would show without a request.
        platform::ImageCache::shared().clearMemory();
        // Clearing memory alone would leave the disk copy to answer for the picture.
        platform::ImageCache::shared().clearDisk();
        server.start();
        auto& settings = platform::Settings::shared();
        // Some bases end in a slash and others do not; the path that is joined to each one has to
        // match.
        settings.set("telvix.catalogue_base_url", server.baseUrl() + "/");
        settings.set("telvix.image_base_url", server.baseUrl());
        settings.set("telvix.guide_base_url", server.baseUrl() + "/epg/");
        settings.set("telvix.lookback_base_url", server.baseUrl() + "/lookback/");
        settings.set("telvix.orbisk_base_url", server.baseUrl() + "/orbisk");
        settings.set("telvix.video_api_base_url", server.baseUrl() + "/video");
        settings.set("telvix.box_api_base_url", server.baseUrl());
        host = std::make_shared<ScreenHost>();
        nav = std::make_shared<platform::NavigationController>(host);
        window->setRootViewController(nav);
        // The module's root is the host at the bottom of the stack, which is where leaving the
        // module leads.
        TelvixGlobals::sharedInstance().setRootViewController(host);
        settle();
    }
    void TearDown() override {
        for (auto& alert : platform::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        // Screens leave the stack before the server stops, and the loop then runs briefly so that
        // their pending work can end.
        nav->popToRootViewControllerAnimated(false);
        settle();
        platform::RunLoop::main().runFor(std::chrono::milliseconds(30));
        server.stop();
        resetGlobals();
        platform::Settings::shared().clearOverrides();
        // The width override is gone by now, but the screen keeps the old size until it is
        // reloaded.
        platform::Screen::mainScreen().reload();
        UiTest::TearDown();
    }
    void push(const std::shared_ptr<platform::ViewController>& screen) {
        nav->pushViewControllerAnimated(screen, false);
        settle();
    }
    std::size_t sent(const char* path) const { return server.decoded(path).size(); }
    // A field that is absent reads "(none)", so a test can tell it from one that was sent empty.
    static std::string field(const sandbox::IptvRequest& r, const char* key) { return r.fields.value(key, "(none)"); }

    sandbox::IptvStandIn server;
    std::shared_ptr<ScreenHost> host;
};

}  // namespace telvixtest
