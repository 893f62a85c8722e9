#pragma once
// The first scene of a garden: the player's own while the garden's sheets
// load, or a friend's while the friend's figures arrive. A looping loading
// picture shows meanwhile; then a black fade leads into the garden. No
// answer within 20 s shows a prompt to retry (or, visiting, to go home).
#include "engine/2d/Layer.h"

namespace cocos2d {
class Scene;
class Texture2D;
}  // namespace cocos2d

class LoadingScene : public cocos2d::Layer {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(LoadingScene);
    ~LoadingScene() override;

    bool init() override;
    void update(float dt) override;
    void loadResources();
    void addImageCallBack(cocos2d::Texture2D* texture);
    void createError();
    void errorCallBack(cocos2d::Ref* sender);
    void infoCallBack(cocos2d::Ref* object);
    void telephoneTokenCallBack(cocos2d::Ref* object);
    static void getVisitInfo();

    static constexpr int kErrorPanelTag = 111;
    static const char* const kTextures[13];
    static const char* const kSheets[13];

protected:
    LoadingScene();

private:
    // The fade into the garden, started once whatever asks for it again.
    void moveToGarden();
    cocos2d::Scene* sceneOfThis() const;

    float elapsedTime = 0;
    bool isImage = false;
    bool isInfo = false;
    int currentNum = 0;
    int totalNum = 13;
    bool leaving_ = false;
};
