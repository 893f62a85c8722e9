#pragma once
// Text drawn from a character map: an image of equal cells, the first cell
// showing `startCharMap`, the following ones the next characters.
#include <string>

#include "engine/2d/Node.h"

namespace cocos2d {

class Texture2D;

class LabelAtlas : public Node {
public:
    // Null (and a log line) when the map's image cannot be read.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startCharMap);
    ~LabelAtlas() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_; }
    void draw(RenderContext& context, const AffineTransform& transform) override;
    void stampDrawState(RenderStamp& stamp) override;
    bool paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const override;
    const char* getClassName() const override { return "LabelAtlas"; }
    std::string getOutlineText() const override { return text_; }

    LabelAtlas();

private:
    Texture2D* texture_ = nullptr;
    std::string text_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
};

}  // namespace cocos2d
