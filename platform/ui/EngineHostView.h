#pragma once
// The view that hosts a game engine's output: it shows the last frame the
// engine drew, hands every touch to the engine in the view's coordinates, and
// drives the engine's main loop from a display link.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/DisplayLink.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

// What the engine implements to be hosted.
class EngineHostDelegate {
public:
    struct TouchPoint {
        std::intptr_t id;  // stable while the finger is down
        Point location;    // in the host view's coordinates
    };
    enum class Phase { Began, Moved, Ended, Cancelled };
    // One thing the engine draws, as a person (and the driver) sees it.
    struct Element {
        int depth = 0;      // nesting among the elements, from 0
        std::string kind;   // the engine's class name
        std::string text;   // label text, title, picture name; may be empty
        std::string name;   // the engine's own name of it; may be empty
        std::optional<long> tag;
        Rect frame;         // what shows of it, in the host view's coordinates
        bool touchable = false;  // a finger acts on it (a menu item, a button)
        // What a layout check reads (see measuredElements): the whole of it,
        // shown or not, and, for a text the engine draws, its colour, its
        // size on the screen and most of what the frame has behind its glyphs.
        Rect whole;
        bool moving = false;  // on its way somewhere (an action that ends moves it): judged once it stops
        // Carried along for ever (a ticker's text running through its
        // window): judged where it rests between laps or stands; a picture
        // does not wait for it, as for nothing that runs for ever.
        bool passing = false;
        // A wait's spinner turns over it, as it does for a moment while a
        // request goes: judged once the spinner has gone.
        bool underSpinner = false;
        // What lies over its middle and takes the touch there (a wait's or a
        // prompt's dim), else empty: a finger there does not reach it.
        std::string coveredBy;
        bool isText = false;
        std::optional<Color> textColor;
        double pointSize = 0;
        bool bold = false;
        std::optional<Color> behind;
        double covered = 0;  // the part of its glyphs' box that what is drawn after it paints over (0 to 1)
        // A picture it shows (a sprite's frame or file, a character map's
        // file), and how many colours that picture's pixels take when they
        // draw as one plain colour or as a two-colour box or stripes
        // (LayoutCheck::flatPicture; 0: anything else, or no picture).
        std::string picture;
        int pictureColours = 0;
    };

    virtual ~EngineHostDelegate() = default;
    // One frame: advance the scene and draw (then hand the picture to setFrameImage).
    virtual void drawFrame(double /*timestamp*/) {}
    virtual void handleTouches(Phase /*phase*/, const std::vector<TouchPoint>& /*touches*/) {}
    virtual void hostSizeChanged(Size /*size*/) {}
    // What the last scene shows, in drawing order (back first).
    virtual std::vector<Element> shownElements() { return {}; }
    // The same, with what is behind each text read off a frame drawn now.
    virtual std::vector<Element> measuredElements() { return shownElements(); }
};

class EngineHostView : public View {
public:
    explicit EngineHostView(const Rect& frame);
    const char* className() const override { return "EngineHostView"; }

    void setDelegate(std::weak_ptr<EngineHostDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<EngineHostDelegate> delegate() const { return delegate_.lock(); }

    // The engine's main loop runs while animating.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return link_.isRunning(); }
    DisplayLink& displayLink() { return link_; }

    // The engine's latest picture, drawn over the whole view.
    void setFrameImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& frameImage() const { return frame_; }
    // What the engine shows in the view (nothing without a delegate).
    std::vector<EngineHostDelegate::Element> shownElements() const;
    std::vector<EngineHostDelegate::Element> measuredElements() const;

    void setFrame(const Rect& f) override;
    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesMovedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;

private:
    void forward(EngineHostDelegate::Phase phase, const TouchSet& touches);

    std::weak_ptr<EngineHostDelegate> delegate_;
    DisplayLink link_;
    std::shared_ptr<Image> frame_;
};

}  // namespace platform
