#pragma once
// Small builders the cloud space screens share: localised texts, labels and
// separator lines in the design's colours.
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/AttributedString.h"
#include "platform/foundation/Bundle.h"

namespace platform {
class Label;
class View;
}  // namespace platform

namespace spaceui {

// The string table's text of a key; the key itself when the table has none.
using platform::localized;
std::shared_ptr<platform::Label> label(const platform::Rect& frame, const std::string& text, double size,
                                       const std::string& colour,
                                       platform::TextAlignment alignment = platform::TextAlignment::Left);
std::shared_ptr<platform::View> line(const platform::Rect& frame, const std::string& colour = "d5d5d5");

}  // namespace spaceui
