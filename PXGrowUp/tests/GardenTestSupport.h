#pragma once
// What the garden's tests share: a garden of the own player or of a visited
// friend on the test window, replies through the gateway, taps and drags at
// design points, and readers of what the garden shows.
#include <chrono>
#include <string>
#include <thread>

#include "PXGrowUp/Scenes/MainScene.h"
#include "PXGrowUp/Scenes/TipsLayer.h"
#include "PXGrowUp/tests/SceneTestSupport.h"
#include "engine/2d/Label.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/NodeOutline.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/ui/Driver.h"

namespace gametest {

// The text of the first label in `bar` (the status bar's figures).
inline std::string statusText(cocos2d::Node* scene, const std::string& barFrame) {
    auto* bar = cocos2d::NodeOutline::find(scene, [&](const cocos2d::Node& n) {
        return n.getParent() == scene && n.getOutlineText() == barFrame;
    });
    auto* label = bar ? dynamic_cast<cocos2d::Label*>(bar->getChildByName("value")) : nullptr;
    return label ? label->getString() : "";
}

class GardenTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        cocos2d::UserDefault::getInstance()->setBoolForKey("isNewbieguide", false);
        setNow(2026, 3, 5, 10, 0);
    }
    // A garden as the running scene.
    MainScene* garden() {
        auto* scene = MainScene::createScene();
        run(scene);
        return static_cast<MainScene*>(scene->getChildren().front());
    }
    // A visited friend's garden over a plain scene.
    MainScene* visit(const std::string& phone, const std::string& name) {
        data->isOther = "1";
        data->otherCellphone = phone;
        data->otherName = name;
        data->setIsSelf(0);
        run(cocos2d::Scene::create());
        auto* scene = MainScene::createScene();
        director()->pushScene(scene);
        step(0);
        return static_cast<MainScene*>(scene->getChildren().front());
    }
    void reply(const std::string& text) { CallToJava::getInstance()->parseData(text); }
    // Waits for the requests a worker thread adds (no loop turn runs meanwhile,
    // so nothing the gateway hands back arrives by itself).
    void awaitRequests(int count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (data->getCallToJavaNum() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        ASSERT_GE(data->getCallToJavaNum(), count);
    }

    platform::Point screenPoint(const cocos2d::Vec2& design) const {
        auto* glview = static_cast<cocos2d::GLViewImpl*>(director()->getOpenGLView());
        cocos2d::Vec2 px = glview->designToFrameTransform().apply(design);
        return platform::Point{px.x / glview->pixelsPerPoint(), px.y / glview->pixelsPerPoint()};
    }
    bool tapAt(const cocos2d::Vec2& design) { return driver.tapAt(screenPoint(design)); }
    // A tap on the middle of a node as it shows now.
    bool tapOn(cocos2d::Node* node) {
        const cocos2d::Size& s = node->getContentSize();
        return tapAt(node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2)));
    }
    bool dragBy(const cocos2d::Vec2& from, float dx) {
        std::vector<platform::Point> points;
        for (int i = 0; i <= 10; ++i) points.push_back(screenPoint(from + cocos2d::Vec2(dx * i / 10, 0)));
        return driver.dragAlong(points);
    }

    // The prompt's text, or "" when none shows.
    static std::string promptText(cocos2d::Node* scene, int tag = MainScene::kPromptTag) {
        auto* dim = scene->getChildByTag(tag);
        if (!dim) return "";
        auto* panel = dim->getChildByTag(1);
        if (!panel) panel = dim->getChildByTag(3);
        auto* label = panel ? dynamic_cast<cocos2d::Label*>(panel->getChildByTag(2)) : nullptr;
        return label ? label->getString() : "?";
    }
    // The text of the bubble shown now, or "".
    static std::string tipText() {
        auto* tips = TipsLayer::currentTips;
        return tips && tips->textLabelForTest() ? tips->textLabelForTest()->getString() : "";
    }
    // The frame or file a sprite (or sprite item) shows.
    static std::string pictureOf(cocos2d::Node* node) {
        if (auto* item = dynamic_cast<cocos2d::MenuItemSprite*>(node)) node = item->getNormalImage();
        return node ? node->getOutlineText() : "";
    }
    static cocos2d::Node* findText(cocos2d::Node* root, const std::string& text) {
        return cocos2d::NodeOutline::findByText(root, text);
    }

    platform::Driver driver;
};

}  // namespace gametest
