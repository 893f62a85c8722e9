#include "engine/platform/GLViewImpl.h"

#include "engine/actions/ActionManager.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/base/NodeOutline.h"
#include "engine/2d/Label.h"
#include "engine/2d/LabelAtlas.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/Scene.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace cocos2d {

class GLViewImpl::HostBridge : public platform::EngineHostDelegate {
public:
    explicit HostBridge(GLViewImpl* owner) : owner_(owner) {}
    void detach() { owner_ = nullptr; }

    void drawFrame(double timestamp) override {
        auto* director = Director::getInstance();
        if (owner_ && director->getOpenGLView() == owner_) director->drawFrame(timestamp);
    }
    void handleTouches(Phase phase, const std::vector<TouchPoint>& points) override {
        if (!owner_ || points.empty()) return;
        double ppp = owner_->pixelsPerPoint();
        std::vector<std::intptr_t> ids;
        std::vector<float> xs, ys;
        for (const auto& p : points) {
            ids.push_back(p.id);
            xs.push_back(static_cast<float>(p.location.x * ppp));
            ys.push_back(static_cast<float>(p.location.y * ppp));
        }
        int n = static_cast<int>(points.size());
        switch (phase) {
        case Phase::Began: owner_->handleTouchesBegin(n, ids.data(), xs.data(), ys.data()); break;
        case Phase::Moved: owner_->handleTouchesMove(n, ids.data(), xs.data(), ys.data()); break;
        case Phase::Ended: owner_->handleTouchesEnd(n, ids.data(), xs.data(), ys.data()); break;
        case Phase::Cancelled: owner_->handleTouchesCancel(n, ids.data(), xs.data(), ys.data()); break;
        }
    }
    void hostSizeChanged(platform::Size size) override {
        if (!owner_) return;
        double scale = platform::Screen::mainScreen().scale();
        owner_->setFrameSize(static_cast<float>(size.width * scale), static_cast<float>(size.height * scale));
    }

    // The running scene's nodes in host points: the frame is drawn with the
    // design-to-frame transform, so a node shows where it maps to.
    std::vector<Element> shownElements() override {
        std::vector<const Node*> nodes;
        return elements(nodes);
    }

    // The same, with each label read as a frame drawn now shows it: its
    // colour, its size on the screen, most of what lies behind its glyphs,
    // and how much of them what is drawn after it paints over.
    std::vector<Element> measuredElements() override {
        std::vector<const Node*> nodes;
        std::vector<Element> out = elements(nodes);
        if (out.empty()) return out;
        struct Reading {
            std::vector<platform::LayoutCheck::Pixel> before, after;
            platform::Rect glyphs;  // on the frame, in pixels
        };
        std::unordered_map<const Label*, Reading> readings;
        Label::setDrawWatch([&](const Label& label, cairo_t* cr, const platform::Rect& glyphs, bool after) {
            auto pixels = platform::LayoutCheck::pixelsBehind(cr, glyphs, 400);
            Reading& r = readings[&label];
            (after ? r.after : r.before) = std::move(pixels);
            if (after) return;
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (auto [x, y] : {std::pair{glyphs.minX(), glyphs.minY()}, std::pair{glyphs.maxX(), glyphs.minY()},
                                std::pair{glyphs.minX(), glyphs.maxY()}, std::pair{glyphs.maxX(), glyphs.maxY()}}) {
                cairo_user_to_device(cr, &x, &y);
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
            r.glyphs = platform::Rect{x0, y0, x1 - x0, y1 - y0};
        });
        auto frame = Director::getInstance()->renderScene();
        Label::setDrawWatch(nullptr);
        for (std::size_t i = 0; i < out.size(); ++i) notePicture(*nodes[i], out[i]);
        for (std::size_t i = 0; i < out.size(); ++i) {
            auto* label = dynamic_cast<const Label*>(nodes[i]);
            if (!label) continue;
            Element& e = out[i];
            e.isText = true;
            e.textColor = label->drawnTextColor();
            // A text that blinks for ever is read at its brightest, not at the
            // moment of its fade the frame happened to catch.
            for (const Node* n = label; n; n = n->getParent())
                if (Director::getInstance()->getActionManager()->repeatsOnTarget(n)) {
                    e.textColor = e.textColor->withAlpha(1);
                    break;
                }
            const platform::Font font = label->drawnFont();
            // Its size on the screen: the font's, as far as the node and the design are scaled.
            const float high = label->getContentSize().height;
            e.pointSize = high > 0 ? font.pointSize() * e.whole.height() / high : font.pointSize();
            e.bold = font.weight() >= platform::FontWeight::Bold;
            auto found = readings.find(label);
            if (found == readings.end()) continue;
            // What holds it may show it only inside a box (a ticker's window):
            // in the frame's pixels.
            std::optional<platform::Rect> clip;
            for (const Node* n = label->getParent(); n; n = n->getParent())
                if (Rect world; n->getOutlineClip(world)) {
                    const Rect px = owner_->designToFrameTransform().applyRect(world);
                    const platform::Rect r{px.origin.x, px.origin.y, px.size.width, px.size.height};
                    clip = clip ? clip->intersection(r) : r;
                }
            // Its glyphs, not its box, are what may reach past the edge.
            if (platform::Rect g = found->second.glyphs; !g.isEmpty()) {
                if (clip) g = g.intersection(*clip);
                const double ppp = owner_->pixelsPerPoint();
                e.whole = platform::Rect{g.x() / ppp, g.y() / ppp, g.width() / ppp, g.height() / ppp};
            }
            if (found->second.before.empty()) continue;
            auto& before = found->second.before;
            // Most of what lies behind: the middle of the pixels by lightness,
            // of those its holder's box shows (a ticker's text passing out of
            // its window lies over whatever is beside the window, unseen).
            auto light = [](const platform::Color& c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; };
            // A pixel counts as the box's when all of it lies inside: the
            // mask blends those its edge crosses with what lies beyond.
            auto inside = [&](double x, double y) {
                return !clip || (clip->contains(platform::Point{x, y}) && x + 1 <= clip->maxX() && y + 1 <= clip->maxY());
            };
            std::vector<platform::Color> colours;
            for (const auto& p : before)
                if (inside(p.x, p.y)) colours.push_back(p.color);
            if (colours.empty()) continue;
            auto middle = colours.begin() + std::ptrdiff_t(colours.size() / 2);
            std::nth_element(colours.begin(), middle, colours.end(),
                             [&](const auto& a, const auto& b) { return light(a) < light(b); });
            e.behind = *middle;
            // What the finished frame shows where the label had just drawn.
            const auto& after = found->second.after;
            if (!frame || after.empty()) continue;
            auto differ = [](const platform::Color& a, const platform::Color& b, double by) {
                return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > by;
            };
            std::vector<platform::Color> nows;
            for (const auto& p : after) nows.push_back(frame->colorAtPixel(int(p.x), int(p.y)));
            // Only the glyphs' own pixels (where drawing the label changed the
            // frame) count: between the glyphs a cover may by chance leave
            // the colour that was there, and an opaque panel over all of the
            // label would then read as over part of it.
            // What its holder's box cuts off is not drawn at all.
            auto shows = [&](std::size_t k) { return inside(after[k].x, after[k].y); };
            std::vector<std::size_t> ink;
            if (before.size() == after.size())
                for (std::size_t k = 0; k < after.size(); ++k)
                    if (shows(k) && differ(before[k].color, after[k].color, 0.12)) ink.push_back(k);
            if (ink.empty())
                for (std::size_t k = 0; k < after.size(); ++k)
                    if (shows(k)) ink.push_back(k);
            if (ink.empty()) continue;
            // A dimming drawn over the whole of it darkens every glyph pixel
            // alike: that is no cover. What paints over a part of it differs
            // from the rest. The dimming is the one that leaves the most of
            // them as they were (a cover may take most of them).
            auto light2 = [&](const platform::Color& c) { return light(c) + 0.02; };
            std::vector<double> ratios;
            for (std::size_t k : ink) ratios.push_back(std::min(1.0, light2(nows[k]) / light2(after[k].color)));
            std::sort(ratios.begin(), ratios.end());
            auto changedUnder = [&](double dim) {
                int changed = 0;
                for (std::size_t k : ink) {
                    const auto& was = after[k].color;
                    if (differ(nows[k], platform::Color{dim * was.red, dim * was.green, dim * was.blue, 1}, 0.12))
                        ++changed;
                }
                return changed;
            };
            int changed = changedUnder(1.0);
            for (std::size_t q = 0; q < 32 && changed > 0; ++q)
                changed = std::min(changed, changedUnder(ratios[q * ratios.size() / 32]));
            e.covered = double(changed) / double(ink.size());
            // Glyphs that no longer stand out from the pixels between them
            // are painted over whole (a panel, a picture over the scene),
            // whatever colour the cover happens to share with them.
            if (ink.size() < after.size()) {
                std::vector<bool> isInk(after.size(), false);
                for (std::size_t k : ink) isInk[k] = true;
                std::vector<double> between, glyphs;
                for (std::size_t k = 0; k < after.size(); ++k)
                    if (shows(k)) (isInk[k] ? glyphs : between).push_back(light(nows[k]));
                auto median = [](std::vector<double>& v) {
                    auto m = v.begin() + std::ptrdiff_t(v.size() / 2);
                    std::nth_element(v.begin(), m, v.end());
                    return *m;
                };
                if (between.empty()) continue;
                const double ground = median(between);
                std::vector<double> apart;
                for (double g : glyphs) apart.push_back(std::abs(g - ground));
                if (median(apart) < 0.02) e.covered = 1;
            }
        }
        return out;
    }

private:
    // The picture a sprite or a character map shows, and whether it is one
    // or two flat colours: what the layout check reads as art not yet made.
    static void notePicture(const Node& node, Element& e) {
        const Texture2D* texture = nullptr;
        platform::Rect pixels;
        if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
            texture = sprite->getTexture();
            const Rect r = sprite->getTextureRect();
            const bool turned = sprite->isTextureRectRotated();
            pixels = platform::Rect{r.origin.x, r.origin.y, turned ? r.size.height : r.size.width,
                                    turned ? r.size.width : r.size.height};
            e.picture = node.getOutlineText();
        } else if (auto* atlas = dynamic_cast<const LabelAtlas*>(&node)) {
            texture = atlas->getTexture();
            if (texture) e.picture = std::filesystem::path(texture->getPath()).filename().string();
        }
        if (!texture || !texture->getImage() || e.picture.empty()) return;
        e.pictureColours = platform::LayoutCheck::flatPicture(*texture->getImage(), pixels);
    }

    std::vector<Element> elements(std::vector<const Node*>& nodes) {
        auto* director = Director::getInstance();
        if (!owner_ || director->getOpenGLView() != owner_ || !director->getRunningScene()) return {};
        const AffineTransform toFrame = owner_->designToFrameTransform();
        const AffineTransform toDesign = toFrame.inverse();
        const Size frame = owner_->getFrameSize();
        const Rect area = toDesign.applyRect(Rect(0, 0, frame.width, frame.height));
        const double ppp = owner_->pixelsPerPoint();
        auto points = [&](const Rect& design) {
            Rect px = toFrame.applyRect(design);
            return platform::Rect{{px.origin.x / ppp, px.origin.y / ppp}, {px.size.width / ppp, px.size.height / ppp}};
        };
        std::vector<Element> out;
        for (auto& node : NodeOutline::shown(director->getRunningScene(), area)) {
            Element e;
            e.depth = node.depth;
            e.kind = std::move(node.className);
            e.text = std::move(node.text);
            e.name = std::move(node.name);
            if (node.tag) e.tag = *node.tag;
            e.frame = points(node.box);
            e.whole = points(node.whole);
            e.touchable = node.touchable;
            e.moving = node.moving;
            e.passing = node.passing;
            e.underSpinner = node.underSpinner;
            e.coveredBy = std::move(node.coveredBy);
            nodes.push_back(node.node);
            out.push_back(std::move(e));
        }
        return out;
    }

    GLViewImpl* owner_;
};

GLViewImpl* GLViewImpl::createWithEAGLView(std::shared_ptr<platform::EngineHostView> view) {
    if (!view) {
        engineLog("createWithEAGLView: no host view");
        return nullptr;
    }
    auto* glview = new GLViewImpl();
    glview->view_ = std::move(view);
    glview->bridge_ = std::make_shared<HostBridge>(glview);
    glview->view_->setDelegate(glview->bridge_);
    double scale = platform::Screen::mainScreen().scale();
    auto size = glview->view_->bounds().size;
    glview->setFrameSize(static_cast<float>(size.width * scale), static_cast<float>(size.height * scale));
    glview->autorelease();
    return glview;
}

GLViewImpl::~GLViewImpl() { end(); }

void GLViewImpl::end() {
    if (bridge_) bridge_->detach();
    if (view_) view_->stopAnimation();
}

double GLViewImpl::pixelsPerPoint() const {
    double width = view_ ? view_->bounds().size.width : 0;
    if (width > 0 && getFrameSize().width > 0) return getFrameSize().width / width;
    return platform::Screen::mainScreen().scale();
}

void GLViewImpl::setFrameImage(std::shared_ptr<platform::Image> image) {
    if (view_) view_->setFrameImage(std::move(image));
}

void GLViewImpl::startAnimation(double interval) {
    if (!view_) return;
    int frames = std::max(1, static_cast<int>(std::lround(interval * platform::DisplayLink::kMaximumFramesPerSecond)));
    view_->displayLink().setFrameInterval(frames);
    view_->startAnimation();
}

void GLViewImpl::stopAnimation() {
    if (view_) view_->stopAnimation();
}

bool GLViewImpl::isAnimating() const { return view_ && view_->isAnimating(); }

}  // namespace cocos2d
