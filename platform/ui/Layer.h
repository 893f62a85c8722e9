#pragma once
// The drawn side of a view: geometry, background, corners, border, shadow,
// contents, sublayers, a mask, and the animations running on it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BezierPath.h"

namespace platform {

class GraphicsContext;
class Layer;

enum class ContentsGravity { Resize, ResizeAspect, ResizeAspectFill, Center, Top, Bottom, Left, Right, TopLeft,
                             TopRight, BottomLeft, BottomRight };

// What draws a layer's content (the view behind it).
class LayerDelegate {
public:
    virtual ~LayerDelegate() = default;
    // Returns false when it draws nothing, so no recording is kept.
    virtual bool drawLayerInContext(Layer&, GraphicsContext&) { return false; }
};

class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer() = default;
    virtual ~Layer();
    static std::shared_ptr<Layer> layer() { return std::make_shared<Layer>(); }
    virtual const char* className() const { return "Layer"; }

    Point position() const { return position_; }
    void setPosition(Point p);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& b);
    Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point p);
    AffineTransform affineTransform() const { return transform_; }
    void setAffineTransform(const AffineTransform& t);
    // Frame in the superlayer: the transformed bounds around the position.
    Rect frame() const;
    void setFrame(const Rect& f);
    double zPosition() const { return zPosition_; }
    void setZPosition(double z) { zPosition_ = z; }

    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w) { borderWidth_ = w; }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(const Color& c) { borderColor_ = c; }
    Color shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& c) { shadowColor_ = c; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double o) { shadowOpacity_ = o; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double r) { shadowRadius_ = r; }
    const std::optional<BezierPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<BezierPath> p) { shadowPath_ = std::move(p); }
    double opacity() const { return opacity_; }
    void setOpacity(double o);
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m) { masksToBounds_ = m; }
    ImagePtr contents() const { return contents_; }
    void setContents(ImagePtr image) { contents_ = std::move(image); }
    ContentsGravity contentsGravity() const { return gravity_; }
    void setContentsGravity(ContentsGravity g) { gravity_ = g; }
    // Where the contents draw in the bounds by their gravity (empty without
    // contents); past the bounds unless the layer masks to them.
    Rect contentsFrame() const;
    std::shared_ptr<Layer> mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> m) { mask_ = std::move(m); }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Sublayers, back to front.
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayerAtIndex(const std::shared_ptr<Layer>& layer, std::size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling);
    void removeFromSuperlayer();

    // The view behind the layer (it clears this when it goes away).
    LayerDelegate* delegate() const { return delegate_; }
    void setDelegate(LayerDelegate* d) { delegate_ = d; }

    // Content drawing: the delegate's drawing is recorded (vector, any scale)
    // when the display pass finds the layer marked.
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }
    void displayIfNeeded();
    void display();
    // Drawing of the layer's own kind (gradients, shapes); the default does nothing.
    virtual void drawInContext(GraphicsContext&, const LayerState&) {}
    cairo_surface_t* recording() const { return recording_; }

    // Animations by key; adding under a taken key stops the earlier one unfinished.
    void addAnimationForKey(const std::shared_ptr<Animation>& animation, const std::string& key);
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;

    LayerState modelState() const;
    // The model with the running animations applied at the loop clock's now.
    LayerState presentationState() const;

    // Renders the layer tree (this layer included) into `cr`, whose user space
    // is the superlayer's.
    void renderInContext(GraphicsContext& ctx);

    // While one lives, every render calls it as it reaches a layer's drawn
    // content, before drawing it: the context then holds what lies behind
    // that content (the colours a text is read against). One at a time.
    class RenderWatch {
    public:
        using Reached = std::function<void(const Layer&, GraphicsContext&)>;
        explicit RenderWatch(Reached reached);
        ~RenderWatch();
        RenderWatch(const RenderWatch&) = delete;
        RenderWatch& operator=(const RenderWatch&) = delete;

    private:
        Reached reached_;
        friend class Layer;
    };

    // Seconds until the last finite animation anywhere ends (0 when none runs).
    static double secondsUntilAnimationsEnd();
    static bool hasRunningAnimations();
    // Animations that run on their own timers (scroll views decelerating)
    // register their end so the driver's settle waits for them too.
    static std::uint64_t beginExternalAnimation(double endMediaTime);
    static void endExternalAnimation(std::uint64_t id);

protected:
    virtual void modelStateInto(LayerState&) const {}
    virtual void setModelKey(const std::string&, const AnimValue&) {}

private:
    struct Running {
        std::string key;
        std::shared_ptr<Animation> animation;
        double start;
        RunLoop::CallId timer = 0;
        std::uint64_t id = 0;
    };
    void willChange(const char* key);
    void finish(std::uint64_t id, bool finished);
    void stopRunning(Running r, bool finished);

    Point position_;
    Rect bounds_;
    Point anchor_{0.5, 0.5};
    AffineTransform transform_;
    double zPosition_ = 0;
    Color backgroundColor_ = Color::clear();
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    Color shadowColor_ = Color::black();
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    std::optional<BezierPath> shadowPath_;
    double opacity_ = 1;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    ImagePtr contents_;
    ContentsGravity gravity_ = ContentsGravity::Resize;
    std::shared_ptr<Layer> mask_;
    std::string name_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::weak_ptr<Layer> superlayer_;
    LayerDelegate* delegate_ = nullptr;
    bool needsDisplay_ = true;
    cairo_surface_t* recording_ = nullptr;
    std::vector<Running> running_;
};

using LayerPtr = std::shared_ptr<Layer>;

}  // namespace platform
