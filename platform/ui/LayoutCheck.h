#pragma once
// What a person would see wrong on a screen, read off its view tree: a label
// whose text does not fit, sibling views lying partly over each other, a
// picture drawn past its view's frame, a view that reaches past the screen's
// edge, a button with neither title nor picture, a text whose colour hardly
// stands out from what it is drawn on.
// A screen that means a view to cut its text, to lie over its neighbours, to
// reach past the edge or to fade into its background says so with
// `LayoutCheck::allow`, so the check stays strict for everything else.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class View;

struct LayoutProblem {
    std::string kind;    // "cut", "overlap", "overflow", "offscreen", "blank button", "faint"
    std::string view;    // class and text of the view
    Rect frame;          // on the screen
    std::string detail;  // what is wrong, for a person
};

class LayoutCheck {
public:
    enum Intent : unsigned {
        MayCut = 1,         // its text may be cut short (an ellipsis is meant)
        MayCover = 2,       // it may lie over its neighbours, its picture past its frame (a badge, a floating button)
        MayLeaveScreen = 4, // it may reach past the screen's edge (a panel sliding in)
        MayBeBlank = 8,     // a button that is only a touch area over a picture
        MayFade = 16,       // its text may hardly stand out from what lies behind (a watermark)
    };
    // Below this contrast (of the text's colour with what lies behind its
    // glyphs, as luminance ratios are read: 1 for equal, 21 for black on
    // white) a text is counted as faint.
    static constexpr double kMinimumContrast = 1.5;
    static void allow(const std::shared_ptr<View>& view, unsigned intents);
    static unsigned allowed(const View& view);

    // The problems of what shows in every visible window, front window last.
    static std::vector<LayoutProblem> check();
    static std::vector<LayoutProblem> check(const View& root);
    // One line of a problem: "overlap: Label \"...\" (x,y,w,h) lies over ...".
    static std::string describe(const LayoutProblem& problem);
};

}  // namespace platform
