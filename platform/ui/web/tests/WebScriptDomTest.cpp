// The page script's document against the page's own tree: each case loads a
// page, runs a script and reads back what the document then holds.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/web/WebEngine.h"
#include "platform/ui/web/layout/PageLayout.h"

using namespace platform;

namespace {

// Both tests use this delegate as their witness: it counts finished loads and keeps one line of
// text for each navigation the engine asks about. Because it refuses the two kinds a click can
// start, the page under test survives its own links and forms and can still be read afterwards.
struct Finished : WebEngineDelegate {
    // The waits compare this with exactly 1, so each test makes a new delegate; one used for an
    // earlier load would already be past that number.
    int finished = 0;
    std::vector<std::string> navigations;
    // Kinds other than a followed link and a sent form are answered with true, so a load the
    // engine asks about for itself is not stopped.
    bool webViewShouldStartLoadWithRequestNavigationType(WebEngine&, const URLRequest& r, WebViewNavigationType t) override {
        // An entry is the address, a space and the kind as a number; a request with a body adds
        // another space and the body. A GET form therefore ends in " 1", while a POST form goes
        // on, as in "/pay 1 pw=...".
        navigations.push_back(r.URL + " " + std::to_string(static_cast<int>(t)) + (r.HTTPBody.empty() ? "" : " " + toString(r.HTTPBody)));
        // The page stays: where its links and forms lead is only recorded.
        return t != WebViewNavigationType::LinkClicked && t != WebViewNavigationType::FormSubmitted;
    }
    void webViewDidFinishLoad(WebEngine&) override { ++finished; }
};

// What a finger does on the page before the script runs: at (20, 10) of the
// page (the first element of the body), a tap, or a drag down to (20, 45).
enum class Finger { None, Tap, Drag };

// Rows are filled by position, so the order of these fields is part of the table. The finger
// stands last with a default so that rows without a touch can leave it out.
struct Case {
    // Also the source of the test's name, where every character but letters and digits becomes an
    // underscore; two names that differ only in punctuation would clash.
    const char* name;
    // Scripts written in here run while the page loads, before the finger and before the case's
    // own script. The touch rows rely on this to have their listeners in place.
    const char* body;    // the page's body
    const char* script;  // its completion value is what the case reads
    // Compared as text: an offsetHeight of 30 is expected as "30", and an array is joined by the
    // script first.
    const char* expected;
    Finger finger = Finger::None;
};

// Each touch event the element #t hears, with the finger's page height for a move.
#define TOUCH_LOG                                                                                      \
    "<div id=t style='height:40px'>t</div><script>var log = [];"                                       \
    "['touchstart', 'touchmove', 'touchend', 'touchcancel', 'click'].forEach(function (k) {"           \
    "  document.getElementById('t').addEventListener(k, function (e) {"                                \
    "    log.push(k + (k === 'touchmove' ? e.touches[0].pageY + '/' + e.changedTouches.length : '')); }); });"

// TOUCH_LOG leaves its script element open, so a row closes it or adds a listener first. Two rows
// traced: the checkbox's first click ticks it and logs "change true", and the prevented second
// click leaves it ticked with no new entry, giving "change true true". In the drag, the moves to
// heights 30 and 45 with one changed touch each give "touchmove30/1" and "touchmove45/1".
const Case kCases[] = {
    {"textContent replaces the children", "<p id=a>旧<b>字</b></p>",
     "document.getElementById('a').textContent = '新'; document.body.innerHTML", "<p id=\"a\">新</p>"},
    {"innerHTML is parsed into elements", "<div id=a></div>",
     "var a = document.getElementById('a'); a.innerHTML = '<b>x</b><i class=k>y</i>';"
     "a.children.length + ' ' + a.querySelector('.k').tagName + ' ' + document.querySelectorAll('#a > *').length",
     "2 I 2"},
    {"querySelectorAll finds elements without an id", "<p>1</p><p id=x>2</p><div><p>3</p></div>",
     "document.querySelectorAll('p').length + ' ' + document.querySelectorAll('div p').length", "3 1"},
    {"selectors: attributes, children, siblings, groups", "<ul><li class='a b'>1</li><li data-k=v>2</li><li>3</li></ul>",
     "[document.querySelectorAll('li.a.b').length, document.querySelectorAll('[data-k=v]').length,"
     " document.querySelectorAll('ul > li + li').length, document.querySelectorAll('li:first-child, li:last-child').length].join()",
     "1,1,2,2"},
    {"an unknown selector is an error", "<p></p>", "try { document.querySelector('p['); 'found' } catch (e) { 'threw' }", "threw"},
    {"createElement, createTextNode and appendChild", "<div id=a></div>",
     "var p = document.createElement('p'); p.appendChild(document.createTextNode('加')); p.id = 'n';"
     "document.getElementById('a').appendChild(p); document.getElementById('a').outerHTML",
     "<div id=\"a\"><p id=\"n\">加</p></div>"},
    {"insertBefore puts the node before the reference", "<ul id=l><li id=b>b</li></ul>",
     "var l = document.getElementById('l'), a = document.createElement('li'); a.textContent = 'a';"
     "l.insertBefore(a, document.getElementById('b')); l.textContent", "ab"},
    {"insertBefore moves a node from where it was", "<p id=x>x</p><p id=y>y</p>",
     "document.body.insertBefore(document.getElementById('y'), document.getElementById('x'));"
     "Array.prototype.map.call(document.body.children, function (e) { return e.id; }).join()", "y,x"},
    {"removeChild and remove", "<p id=x>x</p><p id=y>y</p><p id=z>z</p>",
     "document.body.removeChild(document.getElementById('x')); document.getElementById('z').remove(); document.body.innerHTML",
     "<p id=\"y\">y</p>"},
    {"a node cannot hold itself", "<div id=a><div id=b></div></div>",
     "try { document.getElementById('b').appendChild(document.getElementById('a')); 'moved' } catch (e) { 'threw' }", "threw"},
    {"the same object for the same element", "<p id=a class=c>t</p>",
     "var e = document.getElementById('a'); e.mark = 1;"
     "[e === document.querySelector('.c'), document.body.firstElementChild.mark, e.parentNode === document.body].join()",
     "true,1,true"},
    {"classList and className", "<p id=a class='x'>t</p>",
     "var c = document.getElementById('a').classList; c.add('y'); c.remove('x'); c.toggle('z');"
     "document.getElementById('a').className + ' ' + c.contains('y')", "y z true"},
    {"style writes the style attribute", "<p id=a>t</p>",
     "var s = document.getElementById('a').style; s.color = 'red'; s.backgroundColor = '#fff';"
     "document.getElementById('a').getAttribute('style') + ' | ' + s.backgroundColor", "color: red; background-color: #fff | #fff"},
    {"attributes and outerHTML", "<a id=a href='/x?q=1'>go</a>",
     "var a = document.getElementById('a'); a.setAttribute('title', 'T\"'); a.removeAttribute('id');"
     "a.outerHTML + ' ' + a.href", "<a href=\"/x?q=1\" title=\"T&quot;\">go</a> https://shop.example/x?q=1"},
    {"layout answers: boxes, hidden elements and the element under a point", "<p id=a style='margin:0;height:40px'>t</p>",
     "var a = document.getElementById('a'), r = a.getBoundingClientRect(), before = a.offsetHeight;"
     "var hit = document.elementFromPoint(r.x + 2, r.y + 2).id; a.style.display = 'none';"
     "[before, Math.round(r.width) > 0, hit, a.offsetHeight].join()", "40,true,a,0"},
    {"a layout reads what the script changed before it asked", "<div id=a></div>",
     "var a = document.getElementById('a'); a.innerHTML = '<p style=\"height:30px;margin:0\">x</p>'; a.offsetHeight", "30"},
    {"events bubble from the target to the document", "<div id=o><span id=i>t</span></div>",
     "var log = []; document.addEventListener('click', function (e) { log.push('doc:' + e.target.id); });"
     "document.getElementById('o').addEventListener('click', function (e) { log.push('o:' + e.currentTarget.id); });"
     "document.getElementById('i').onclick = function () { log.push('i'); };"
     "document.getElementById('i').click(); log.join()", "i,o:o,doc:i"},
    {"stopPropagation ends the way up; inline handlers in attributes run", "<div id=o><b id=i onclick=\"log.push('attr')\">t</b></div>",
     "var log = []; document.getElementById('o').addEventListener('click', function () { log.push('o'); });"
     "document.getElementById('i').addEventListener('click', function (e) { e.stopPropagation(); log.push('i'); });"
     "document.getElementById('i').click(); log.join()", "attr,i"},
    {"a prevented click ticks no box", "<input type=checkbox id=c>",
     "var c = document.getElementById('c'), log = []; c.addEventListener('change', function () { log.push('change ' + c.checked); });"
     "c.click(); c.onclick = function (e) { e.preventDefault(); }; c.click(); log.join() + ' ' + c.checked", "change true true"},
    {"a radio button unticks the others of its group", "<form><input type=radio name=p value=a checked><input type=radio name=p value=b id=b></form>",
     "document.getElementById('b').click(); Array.prototype.map.call(document.querySelectorAll('input:checked'), function (e) { return e.value; }).join()",
     "b"},
    {"values of fields", "<input id=t value=1><textarea id=x>文</textarea><select id=s><option>a<option selected value=B>b</select>",
     "var t = document.getElementById('t'); t.value = '2';"
     "[t.value, t.getAttribute('value'), document.getElementById('x').value, document.getElementById('s').value].join()", "2,1,文,B"},
    {"a submit listener that prevents keeps the page", "<form id=f action='/buy'><input name=q value=1><button id=b>Go</button></form>",
     "var n = 0; document.getElementById('f').addEventListener('submit', function (e) { n++; e.preventDefault(); });"
     "document.getElementById('b').click(); n", "1"},
    {"title, body and head", "<p>t</p>", "document.title + ' ' + document.body.tagName + ' ' + document.head.tagName", "页 BODY HEAD"},
    {"a tap is touchstart, touchend and click", TOUCH_LOG "</script>", "log.join()", "touchstart,touchend,click", Finger::Tap},
    {"a drag is touchstart, touchmoves and touchend, and no click", TOUCH_LOG "</script>", "log.join()",
     "touchstart,touchmove30/1,touchmove45/1,touchend", Finger::Drag},
    {"touches bubble, and a prevented touchend clicks nothing",
     TOUCH_LOG "document.addEventListener('touchend', function (e) { log.push('doc'); e.preventDefault(); });</script>",
     "log.join()", "touchstart,touchend,doc", Finger::Tap},
};
#undef TOUCH_LOG

class WebScriptDomTest : public ::testing::TestWithParam<Case> {};

// Each case has an engine and page of its own, so nothing a script changes reaches the next case.
// The order matters: load, lay out, touch, and only then run the script, which for the touch rows
// just reads the log.
TEST_P(WebScriptDomTest, ScriptLeavesTheDocumentAsExpected) {
    const Case& c = GetParam();
    auto engine = WebEngine::create();
    auto delegate = std::make_shared<Finished>();
    // Set before the load begins, so the finish cannot go by uncounted.
    engine->setDelegate(delegate);
    engine->loadHTMLStringBaseURL(std::string("<html><head><title>页</title></head><body>") + c.body + "</body></html>",
                                  "https://shop.example/page.html");
    ASSERT_TRUE(platform::testing::waitFor([&] { return delegate->finished == 1; }));
    // Touches are given as points of the page, so its boxes are laid out at a fixed size first.
    engine->layout(320, 480);
    using Phase = WebEngine::TouchPhase;
    const Point down{20, 10};
    // The engine's touch calls only report; the click is sent from here, when Began answers false
    // and Ended answers true. The && also keeps the two phases in order. Where the page prevents
    // its touchend, Ended has to answer false, or "click" would appear in the log.
    if (c.finger == Finger::Tap && engine->touchPage(Phase::Began, down) == false && engine->touchPage(Phase::Ended, down))
        engine->clickAtPoint(down);
    if (c.finger == Finger::Drag) {
        engine->touchPage(Phase::Began, down);
        engine->touchPage(Phase::Moved, {20, 30});
        engine->touchPage(Phase::Moved, {20, 45});
        // This branch never calls clickAtPoint, so a missing "click" in the log would prove
        // little; the answer to Ended is what shows that a drag is not taken for a tap.
        EXPECT_FALSE(engine->touchPage(Phase::Ended, {20, 45})) << "a drag is no tap";
    }
    EXPECT_EQ(engine->stringByEvaluatingJavaScriptFromString(c.script), c.expected) << c.name;
}

// GoogleTest accepts only letters, digits and underscores here and requires names to be unique:
// "title, body and head" becomes "title__body_and_head".
INSTANTIATE_TEST_SUITE_P(Cases, WebScriptDomTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for a negative char.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A form sends what its fields hold: GET in the address, POST in the body, the button that sent it included.
TEST(WebFormTest, SubmissionSendsTheFieldsThroughTheDelegate) {
    auto engine = WebEngine::create();
    auto delegate = std::make_shared<Finished>();
    engine->setDelegate(delegate);
    engine->loadHTMLStringBaseURL(
        "<form id=g action='/find'><input name=q value='a b'><input type=checkbox name=c value=1>"
        "<input type=checkbox name=d value=2 checked><select name=s><option value=x>x<option value=y selected>y</select>"
        "<input type=submit id=go name=go value=搜></form>"
        "<form id=p method=post action='https://shop.example/pay'><input type=password name=pw><textarea name=t>备注</textarea>"
        "<input name=off disabled value=1><button id=pay>付</button></form>",
        "https://shop.example/page.html");
    ASSERT_TRUE(platform::testing::waitFor([&] { return delegate->finished == 1; }));
    // Drops whatever the page's own load recorded, so that entries 0 and 1 below are the two
    // forms.
    delegate->navigations.clear();
    engine->stringByEvaluatingJavaScriptFromString("document.getElementById('go').click()");
    // The "&" in the password would split the body into two fields if it were sent unescaped. The
    // second form can still be clicked because the delegate refused the first one's navigation.
    engine->stringByEvaluatingJavaScriptFromString("document.querySelector('[name=pw]').value = 's&1'; document.getElementById('pay').click()");
    ASSERT_TRUE(platform::testing::waitFor([&] { return delegate->navigations.size() == 2; }));
    // In page order: the space in "a b" becomes "+", the unticked c is left out, the ticked d and
    // the selected y are sent, and the clicked button adds its own value as percent-encoded UTF-8.
    EXPECT_EQ(delegate->navigations[0], "https://shop.example/find?q=a+b&d=2&s=y&go=%E6%90%9C 1");
    // The address stays bare and the fields travel in the body, with "s&1" as "s%261". The
    // disabled field is absent, and the button has no name, so it adds nothing.
    EXPECT_EQ(delegate->navigations[1], "https://shop.example/pay 1 pw=s%261&t=%E5%A4%87%E6%B3%A8");
}

}  // namespace
