#include "delegate/DesignColours.h"

#include "platform/ui/LayoutCheck.h"

using platform::Color;

namespace {
Color hex(unsigned rgb) { return Color::rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct Given {
    unsigned text, background;
    const char* why;
};

// Each pair as the design draws it: the text's colour, what it stands on.
constexpr Given kGiven[] = {
    // The brand blue.
    {0xFFFFFF, 0x0091EA, "white titles on the brand blue of the bars, tabs and main buttons"},
    {0x0091EA, 0xFFFFFF, "the brand blue of links, tabs and highlighted values on white"},
    {0x0091EA, 0xF5F5F5, "the brand blue of links and day buttons on the light grey strips"},
    // The button styles' own colours.
    {0xFF3D00, 0xFFD741, "the orange-red title of the yellow button style"},
    {0xFFFFFF, 0x259B23, "white titles on the green button style"},
    {0xFFFFFF, 0xE84F41, "white titles on the red button style"},
    {0xFFFFFF, 0x149DBF, "white titles on the teal button style"},
    {0xFFFFFF, 0x259CF3, "white titles on the coach tickets' blue buttons"},
    // Greys, oranges and reds of texts on the pages.
    {0x757575, 0xF5F5F5, "the secondary grey on the light grey strips and pages"},
    {0x757575, 0xF1F1F1, "the grey of the coach runs' day bar on its light grey"},
    {0x757575, 0xFAFAFA, "the secondary grey of the coach day on its near-white bar"},
    {0x888888, 0xFFFFFF, "the grey of the coin rules' text and of the pay code's number on white"},
    {0x999999, 0xFFFFFF, "the grey of the days of other months and of small print on white"},
    {0x808080, 0xFFFFFF, "the platform's grey of the empty album's words on white"},
    {0x7B7B7B, 0xFFFFFF, "the grey of the speed test records' addresses on white"},
    {0xAAAAAA, 0xFFFFFF, "the platform's light grey of the wallet's loading words on white"},
    {0xFF9000, 0xFFFFFF, "the orange of amounts and counts on white"},
    {0xFB6F5E, 0xFFFFFF, "the red of penalty figures and warnings on white"},
    {0xFFFFFF, 0xFB6F5E, "white words on the red of the plate's province"},
    {0xFF3D00, 0xFFFFFF, "the orange-red of the social insurance note on white"},
    {0xFD5B20, 0xFFFFFF, "the orange-red of the weekend days on white"},
    {0xFF0000, 0xFFFFFF, "the red of required marks and paid-out figures on white"},
    {0xFF0000, 0xEDEDED, "the red line of the gift limit on the coin pages' grey"},
    {0x21C63C, 0xFFFFFF, "the green of the coin earnings on white"},
    {0x40BE01, 0xFFFFFF, "the green of a data coupon sent on white"},
    {0x259B23, 0xFFFFFF, "the green slogan of a bill payment record's low-carbon block on white"},
    {0xE64B06, 0xFFFFFF, "the orange-red of a data coupon still being given on white"},
    {0xFFB637, 0xFFFFFF, "the amber of the speed test's grade on white"},
    {0xDB4823, 0xFFFFFF, "the red of the program's name and version on the about page"},
    {0x02A3FE, 0xFFFFFF, "the wallet's light blue of its links and counting buttons on white"},
    {0x02A3FE, 0xF5F5F5, "the wallet's light blue of its links on its grey page"},
    {0xFFFFFF, 0x02A3FE, "white titles on the wallet's light blue buttons"},
    // Badges, tags and the scan screen.
    {0xFFFFFF, 0xE91E63, "white words on the life tiles' pink ribbon and badge"},
    {0xFFFFFF, 0x84CCC9, "white initials on the first of the accounts' badge colours"},
    {0xFFFFFF, 0xB4D465, "white initials on the second of the accounts' badge colours"},
    {0x0ABDDE, 0x6B5E55, "the cyan hint under the scan frame on the scan screen's dark ground"},
    // The TV pages.
    {0xFB752C, 0xFFFFFF, "the orange of the video home's section titles on white"},
    {0x48A8DA, 0xE8E9E8, "the blue section titles on the live channels' grey table"},
    {0x48A8DA, 0x555555, "the blue of the chosen day on the date pager's dark grey"},
    {0x9FB1CE, 0x555555, "the grey-blue of the other days on the date pager's dark grey"},
    {0x666666, 0xD9D9D9, "the time of the programme on air on its row's selection grey"},
    {0xFF0000, 0xE8E9E8, "the red figures of the earning schedule on its grey"},
    // The growing game: its texts on its strips and scenes.
    {0x11ABE9, 0xFFFFFF, "the game's blue of names, numbers and validity on its white strips"},
    {0xF8A412, 0xFFFFFF, "the game's orange of levels on its white strips"},
    {0xFF0000, 0xE6DCC8, "the game's red of a gift's sender on its parchment panel"},
    {0xFF0000, 0xE9DFCC, "the game's red of a new notice on the friends layer's ticker strip"},
    {0xFFE003, 0x6C7477, "the game's yellow of a gain flying over the scene"},
    {0xFFFFFF, 0x6ED250, "the game's white level on its green bar"},
};
}  // namespace

// Pictures the design draws in two flat colours as boxes, bars or dots on
// purpose: the layout check reads any other such picture as art not yet made.
constexpr struct {
    const char* name;
    const char* why;
} kPlainPictures[] = {
    {"ZqvLib.Bundle/menu.png", "the wallet's menu mark: three white dots"},
    {"ZqvLib.Bundle/dianziquan.png", "the wallet's banner: a framed plate under its words"},
    {"5_日历", "the calendar mark: a frame over a grid of days"},
    {"QuorinLibBundle.bundle/store_add.png", "the add mark: a plus of two bars"},
};

void declareDesignColours() {
    for (const auto& g : kGiven) platform::LayoutCheck::giveColours(hex(g.text), hex(g.background), g.why);
    for (const auto& p : kPlainPictures) platform::LayoutCheck::givePlainPicture(p.name, p.why);
}
