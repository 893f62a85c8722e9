/*
 * Supplies one constant CSS text that gives plain HTML elements their starting look: display kind,
 * margins, font sizes, list markers, borders and what stays hidden. The text is kept in the
 * program itself, so a call returns the same pointer without building or allocating anything, and
 * the caller must not free it.
 */
#include "platform/ui/web/layout/UserAgentStyle.h"

namespace platform {

const char* userAgentStyleSheet() {
    // Specificity matters as much as order here: input[type=hidden] stays undisplayed although the
    // later input rule says inline-block, because an attribute selector outweighs a bare element
    // name. Between equally specific rules the later one wins, and longhand margins let two rules
    // add up, as with blockquote's 1em above and 40px at the sides. Heading margins are in em of
    // the heading's own size: in a 16px parent, h1 is 32px with margins of about 21px. The raw
    // string ends at the delimiter named css, so brackets and quotes need no escaping.
    return R"css(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, form, fieldset, legend, blockquote, pre, address,
center, hr, header, footer, nav, section, article, aside, main, figure, figcaption, details, summary, menu {
  display: block;
}
head, script, style, title, meta, link, base, template, noscript, datalist, option, param, area, map { display: none; }
[hidden], input[type=hidden] { display: none; }
html { color: #000000; }
body { margin: 8px; line-height: 1.3; }
p, blockquote, ul, ol, dl, pre, figure, fieldset { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th, dt, legend { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
center { text-align: center; }
a[href] { color: #0b5cad; text-decoration: underline; }
ul, ol, menu { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
li { display: list-item; }
dd { margin-left: 40px; }
hr { border-top: 1px solid #999999; margin-top: 0.5em; margin-bottom: 0.5em; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: middle; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
img { display: inline-block; }
br { display: block; }
input, select, textarea, button { display: inline-block; vertical-align: middle; font-size: 15px; }
button { padding: 5px 12px; border: 1px solid #999999; border-radius: 4px; background-color: #eeeeee; text-align: center; }
fieldset { border: 1px solid #bbbbbb; padding: 6px; }
)css";
}

}  // namespace platform
