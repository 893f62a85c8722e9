#pragma once
// What a person would see wrong on a screen, read off its view tree: a label
// whose text does not fit or is taller than its frame, sibling views lying
// partly over each other, a text drawn over another text or over a loading
// view that shows, a picture or panel drawn over part of a text, a picture
// drawn past its view's frame, a named picture
// that draws as one plain colour, a view that reaches past the screen's edge,
// a button with neither title nor picture, a text whose colour does not stand
// out from what it is drawn on, and the same of what a game engine draws.
// A screen that means a view to cut its text, to lie over its neighbours, to
// reach past the edge or to fade into its background says so, and why, with
// `LayoutCheck::allow`, so the check stays strict for everything else.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

class Image;
class View;

struct LayoutProblem {
    // "cut", "overlap", "text over text", "over loading", "covered", "overflow",
    // "offscreen", "blank button", "plain picture", "faint"
    std::string kind;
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
        ColoursGiven = 32,  // its text's colour and background are the design's own: read as they are
        MayBePlain = 64,    // its picture may be one plain colour (a swatch, a bar drawn as a picture)
    };
    // Below these contrasts (of the text's colour with what lies behind its
    // glyphs, as the accessibility guidelines for the web read relative
    // luminance: 1 for equal, 21 for black on white) a text is counted as
    // faint; large text (18 points, or 14 points bold) needs the lower one.
    static constexpr double kMinimumContrast = 4.5;
    static constexpr double kMinimumLargeContrast = 3.0;
    // Lowers (or raises) the two for the checks that follow: a run that holds
    // screens not yet mended to a weaker rule. The figures above by default.
    static void setMinimumContrasts(double text, double largeText);
    // A text colour on a background that the program's design gives: wherever
    // a text in that colour stands on that background (a view's or what the
    // game engine draws), it is read as it is, as though it said
    // `ColoursGiven`. One table for the whole program, so a pair is declared
    // once, with `why`, and not screen by screen; colours to the nearest of a
    // channel's 256 levels, the text's with its alpha (and its view's) to a
    // hundredth: a given colour drawn fainter is judged as any other.
    static void giveColours(Color text, Color background, const std::string& why);
    // The same for the screens named (their class names) alone, where the
    // design gives the pair on those screens and nowhere else.
    static void giveColours(Color text, Color background, const std::string& why, std::vector<std::string> screens);
    // Why the pair is given, empty when it is not.
    static std::string givenBecause(Color text, Color background);
    // How many colours the pixels of `pixels` (in the picture's pixels; the
    // whole picture when empty) take, counting up to `most` + 1: a flat
    // picture of stripes or a plain box on clear takes two; anything drawn
    // with soft edges or shading takes many. Colours a few levels apart
    // count as one (a compressed flat picture).
    static int flatColours(const Image& image, int most, const Rect& pixels = {});
    // Whether those pixels draw as art not yet made: one plain colour, or two
    // laid out as a plain box or stripes (their rows repeat a few patterns),
    // not as a shape (a dot, an arrow, a tick), whose rows all differ.
    // Gives the number of colours (1 or 2), 0 for anything else.
    static int flatPicture(const Image& image, const Rect& pixels = {});
    // A named picture that the design draws in one or two flat colours on
    // purpose (a bar, a board, a dot), by the name it is asked for (a file's
    // or an engine's frame name): not reported as art not yet made. One table
    // for the whole program, as for the colours.
    static void givePlainPicture(const std::string& name, const std::string& why);
    // Whether an engine's text partly painted over by what it draws after it,
    // or past the screen's edge, counts (it does by default): off for a run
    // over scenes not yet mended.
    static void setEnginePlacementRules(bool on);
    static bool isLargeText(double pointSize, bool bold) { return pointSize >= 18 || (bold && pointSize >= 14); }
    // `why` says, for a person reading the code, what the screen means.
    static void allow(const std::shared_ptr<View>& view, unsigned intents, const std::string& why);
    static unsigned allowed(const View& view);
    static std::string allowedBecause(const View& view);

    // The problems of what shows in every visible window, front window last.
    static std::vector<LayoutProblem> check();
    static std::vector<LayoutProblem> check(const View& root);
    // The lowest contrast the last check read on a text it judged (0 when it
    // judged none), and which text.
    static double lowestContrast(std::string* of = nullptr);
    // What a render has drawn so far under a rectangle of `cr`'s user space
    // (the innermost group over the surface beneath it), at most about `most`
    // points evenly spread, each with its place in the surface's pixels: what
    // a text about to be drawn there is read against.
    struct Pixel {
        double x, y;
        Color color;
    };
    static std::vector<Pixel> pixelsBehind(cairo_t* cr, const Rect& area, int most);
    // One line of a problem: "overlap: Label \"...\" (x,y,w,h) lies over ...".
    static std::string describe(const LayoutProblem& problem);
};

}  // namespace platform
