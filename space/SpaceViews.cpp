#include "space/SpaceViews.h"

#include "app/UIColorExtend.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace spaceui {


std::shared_ptr<Label> label(const Rect& frame, const std::string& text, double size, const std::string& colour,
                             TextAlignment alignment) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(UIColorExtend::getColor(colour));
    l->setTextAlignment(alignment);
    return l;
}

std::shared_ptr<View> line(const Rect& frame, const std::string& colour) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(UIColorExtend::getColor(colour));
    return v;
}

}  // namespace spaceui
