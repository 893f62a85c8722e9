#pragma once
// What a person would see wrong on a screen, read off its view tree: a label
// whose text does not fit, sibling views lying partly over each other, a view
// that reaches past the screen's edge, a button with neither title nor
// picture. A screen that means a view to cut its text, to lie over its
// neighbours or to reach past the edge says so with `LayoutCheck::allow`, so
// the check stays strict for everything else.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class View;

struct LayoutProblem {
    std::string kind;    // "cut", "overlap", "offscreen", "blank button"
    std::string view;    // class and text of the view
    Rect frame;          // on the screen
    std::string detail;  // what is wrong, for a person
};

class LayoutCheck {
public:
    enum Intent : unsigned {
        MayCut = 1,         // its text may be cut short (an ellipsis is meant)
        MayCover = 2,       // it may lie over its neighbours (a badge, a floating button)
        MayLeaveScreen = 4, // it may reach past the screen's edge (a panel sliding in)
        MayBeBlank = 8,     // a button that is only a touch area over a picture
    };
    static void allow(const std::shared_ptr<View>& view, unsigned intents);
    static unsigned allowed(const View& view);

    // The problems of what shows in every visible window, front window last.
    static std::vector<LayoutProblem> check();
    static std::vector<LayoutProblem> check(const View& root);
    // One line of a problem: "overlap: Label \"...\" (x,y,w,h) lies over ...".
    static std::string describe(const LayoutProblem& problem);
};

}  // namespace platform
