#pragma once
// The page script's side of the document: the operations the page
// environment's nodes call (by the node's number) to read and change the
// page's WebDom, and to ask the layout where a node shows. Every change is
// counted in the document; the view draws it after the script's turn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/web/WebDom.h"

namespace platform {

class PageLayout;

class WebScriptDom {
public:
    struct Hooks {
        std::function<PageLayout&()> layout;                        // laid out now, the script's changes included
        std::function<void(long form, long submitter)> submit;      // a form is sent (submitter 0: none)
        std::function<void(long frame, const std::string& url)> frame;  // a frame joins the page with an address
        std::function<void(long field)> focus;                      // a label puts the person in its field
    };

    WebScriptDom(std::shared_ptr<WebDom> dom, Hooks hooks) : dom_(std::move(dom)), hooks_(std::move(hooks)) {}

    // arguments[0] names the operation; the rest are its operands. Throws
    // std::invalid_argument for what script must see as an error.
    Value call(const std::vector<Value>& arguments);

private:
    WebNode::Ptr node(const Value& v) const;
    Value ids(const std::vector<WebNode::Ptr>& nodes) const;
    Value describe(const WebNode& n) const;

    std::shared_ptr<WebDom> dom_;
    Hooks hooks_;
};

}  // namespace platform
