/*
 * Builds the labels, separators, header band, taps and buttons that the life screens place in
 * their own views. Most makers return a view that the caller still has to add; resultHeader and
 * addTap attach to the view they are given, and imageRightButton changes the screen's own button.
 */
#include "features/life-home/bills/LifeViews.h"

#include "app/UIColorExtend.h"
#include "shell/PelixBaseViewController.h"
#include "features/life-home/bills/LifeText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace lifeviews {

std::shared_ptr<Label> label(const Rect& frame, const std::string& text, double size, const char* colour) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(UIColorExtend::getColor(colour));
    return l;
}

std::shared_ptr<Label> blankLabel(const Rect& frame, double size, const char* colour) { return label(frame, "", size, colour); }

std::shared_ptr<View> line(const Rect& frame) {
    auto l = std::make_shared<View>(frame);
    l->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
    return l;
}

void resultHeader(View& in, double margin, double width, double titleSize) {
    auto band = std::make_shared<View>(Rect{0, 0, width, 40});
    band->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    band->addSubview(label(Rect{margin, 0, width - 2 * margin, 40}, lifetext::localized("life_query_result"), titleSize));
    in.addSubview(band);
    in.addSubview(line(Rect{0, 40, width, 1}));
}

// The action moves into the recognizer and lives as long as it does, so a screen should pass a
// lambda that holds it weakly. It runs only in the recognized state, not on the gesture's other
// state changes.
void addTap(View& view, std::function<void()> action, std::weak_ptr<GestureRecognizerDelegate> delegate) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([action = std::move(action)](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerStateRecognized) action();
    });
    // The default argument is an empty weak pointer, which counts as expired, so a tap made
    // without a delegate has none set.
    if (!delegate.expired()) tap->setDelegate(std::move(delegate));
    tap->setCancelsTouchesInView(false);
    view.addGestureRecognizer(tap);
}

// Title, image and frame are set before setRightItem, which comes last so that it works on the
// finished button.
void imageRightButton(PelixBaseViewController& screen, const std::string& image) {
    screen.setRightButtonTitle("");
    screen.rightButton()->setImageForState(Image::named(image));
    screen.rightButton()->setFrame(Rect{0, 0, 24, 24});
    screen.setRightItem();
}

std::shared_ptr<Button> closeButton(const Rect& frame, std::function<void()> close) {
    auto button = std::make_shared<Button>(frame);
    button->setImageForState(Image::named("4_关闭"));
    button->setAccessibilityLabel("关闭");
    button->addTargetActionForControlEvents([close = std::move(close)](Control&) { close(); }, ControlEventTouchUpInside);
    return button;
}

}  // namespace lifeviews
