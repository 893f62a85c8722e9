#pragma once
// The small view makers the life screens share.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

class PelixBaseViewController;
namespace platform {
class Button;
class GestureRecognizerDelegate;
class Label;
class View;
}  // namespace platform

namespace lifeviews {

std::shared_ptr<platform::Label> label(const platform::Rect& frame, const std::string& text, double size,
                                       const char* colour = "313131");
// The same without a text yet.
std::shared_ptr<platform::Label> blankLabel(const platform::Rect& frame, double size, const char* colour);
// A separator in the forms' grey.
std::shared_ptr<platform::View> line(const platform::Rect& frame);
// The grey band titled with the query result over a bill, and its rule; the rows start at 41.
void resultHeader(platform::View& in, double margin, double width, double titleSize);
// A tap on the view (not cancelling its other touches) runs the action.
void addTap(platform::View& view, std::function<void()> action,
            std::weak_ptr<platform::GestureRecognizerDelegate> delegate = {});
// The bar's right button showing only the image (an empty title leaves it no width of its own).
void imageRightButton(PelixBaseViewController& screen, const std::string& image);
// An overlay's close button with the cross image.
std::shared_ptr<platform::Button> closeButton(const platform::Rect& frame, std::function<void()> close);

}  // namespace lifeviews
