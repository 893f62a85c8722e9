#include "app/UIImageBt.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

using namespace platform;

std::shared_ptr<Image> UIImageBt::imageWithColorRect(const Color& color, const Rect& rect) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return nullptr;
    auto ctx = GraphicsContext::makeBitmap(rect.size, 0);
    ctx->setFillColor(color);
    ctx->fillRect(rect);
    return ctx->makeImage();
}

std::shared_ptr<Image> UIImageBt::imageWithColorSize(const Color& color, Size size) {
    return imageWithColorRect(color, {{0, 0}, size});
}
