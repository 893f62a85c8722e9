#pragma once
// A button of three pictures (normal, pressed, disabled; files or sheet
// frames) with an optional title; touch is on from the start.
#include <string>

#include "engine/ui/Widget.h"

namespace cocos2d {
class Label;
class Sprite;
}  // namespace cocos2d

namespace cocos2d::ui {

class Button : public Widget {
public:
    static Button* create();
    // Null (and a log line) when the normal picture cannot be had.
    static Button* create(const std::string& normal, const std::string& selected = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              TextureResType type);

    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // Pressed, the button grows by the zoom scale (0.1 unless set).
    void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    void setEnabled(bool enabled) override;

    const char* getClassName() const override { return "Button"; }
    std::string getOutlineText() const override { return getTitleText(); }

    Button() = default;

protected:
    void onPressStateChanged(bool pressed) override;

private:
    Sprite* load(const std::string& file, TextureResType type);
    void replace(Sprite*& slot, Sprite* sprite);
    void showState();

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
    float scaleBeforePress_ = 1;
};

}  // namespace cocos2d::ui
