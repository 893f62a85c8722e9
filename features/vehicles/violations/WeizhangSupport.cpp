/*
 * Supplies stateless helpers for building screens: styled labels and coloured text, string table
 * formats, a preset table, violation rows and a picture overlay. The layout helpers add views to a
 * container they are given and do not return them, so callers reach the row's texts through tags.
 * Nothing is cached here; the overlay helper uses the overlay's own children to tell whether it
 * has already run.
 */
#include "features/vehicles/violations/WeizhangSupport.h"

#include <cctype>
#include <cstdio>

#include "app/MyAlertManager.h"
#include "app/UIColorExtend.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

using namespace platform;

Color WeizhangSupport::color(const std::string& hex) { return UIColorExtend::getColor(hex); }

std::shared_ptr<Label> WeizhangSupport::label(const Rect& frame, const std::string& text, double fontSize,
                                              const std::string& hex) {
    auto l = std::make_shared<Label>(frame);
    l->setFont(Font::systemFontOfSize(fontSize));
    l->setTextColor(color(hex));
    l->setText(text);
    return l;
}

void WeizhangSupport::toast(const std::string& text) { MyAlertManager::showAlertMessage(text); }

AttributedString WeizhangSupport::pieces(const std::vector<std::pair<std::string, std::string>>& textAndHex,
                                         double fontSize) {
    AttributedString out;
    for (const auto& piece : textAndHex) {
        TextAttributes a;
        a.font = Font::systemFontOfSize(fontSize);
        a.foregroundColor = color(piece.second);
        out.append(AttributedString(piece.first, a));
    }
    return out;
}

std::string WeizhangSupport::textOr(const std::optional<std::string>& text) { return text.value_or(""); }

// Rounds to a whole number without a decimal point, so 1234.6 gives "1235". snprintf keeps the
// result within the buffer.
std::string WeizhangSupport::wholeNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

namespace {
// The length of an integer conversion ("d", "u", "ld", "lu", "lld") at `at`, 0 when there is none.
std::size_t integerConversion(const std::string& format, std::size_t at) {
    // Skips up to two "l", then needs d, u or i. For "ld" j ends one past `at`, so the result is
    // 2; for "lx" it is 0.
    std::size_t j = at;
    while (j < format.size() && j - at < 2 && format[j] == 'l') ++j;
    return j < format.size() && (format[j] == 'd' || format[j] == 'u' || format[j] == 'i') ? j - at + 1 : 0;
}
}  // namespace

// Walks the format once and copies what it does not recognise. Arguments are inserted as they are
// and not scanned again, so a "%" inside one has no effect. A lone "%" at the end is copied too.
std::string WeizhangSupport::format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (format[i + 1] == '@') {
            out += arg(next++);
            ++i;
        } else if (std::size_t n = integerConversion(format, i + 1)) {
            out += arg(next++);
            // n characters after the "%" belong to the conversion, and the loop's own increment
            // steps past the last. For "%ld" n is 2, which leaves i on the "d".
            i += n;
        } else {
            // Numbered form: in "%2$@" j stops at the "$", the digits give 2 and the argument at
            // index 1 is used. This does not advance `next`, so plain conversions keep their own
            // count. If the form is incomplete, only the "%" is copied and the rest follows as
            // ordinary text.
            std::size_t j = i + 1;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
            if (j > i + 1 && j + 1 < format.size() && format[j] == '$' && format[j + 1] == '@') {
                out += arg(std::stoul(format.substr(i + 1, j - i - 1)) - 1);
                i = j + 1;
            } else {
                out += format[i];
            }
        }
    }
    return out;
}

std::shared_ptr<PullingRefreshTableView> WeizhangSupport::pullingTable(
    const Rect& frame, const std::shared_ptr<TableViewDataSource>& source,
    const std::shared_ptr<TableViewDelegate>& delegate, const std::shared_ptr<PullingRefreshTableViewDelegate>& puller) {
    auto table = std::make_shared<PullingRefreshTableView>(frame);
    table->setHeaderOnly(true);
    table->setPullingDelegate(puller);
    table->setDataSource(source);
    table->setDelegate(delegate);
    table->setTableFooterView(std::make_shared<View>(Rect{}));
    return table;
}

// Creates the row's empty views; the caller fills them later by tag, so the tags must stay in step
// with that code. Call it once per content view, since a second call would add a second set under
// the same tags.
void WeizhangSupport::addViolationRowViews(View& content, double margin, double width, double penaltyWidth,
                                           double textHeight) {
    auto penalty = label({margin, 0, penaltyWidth, 40}, "", 16, "757575");
    penalty->setTag(1);
    content.addSubview(penalty);
    // The text starts 10 after the 16 wide icon and leaves 46 free on the right. With margin 12
    // and width 320, textX is 38 and the text is 236 wide. The three lines start at y = 40, 61 and
    // 82.
    const double textX = margin + 16 + 10, textWidth = width - 46 - textX;
    const char* icons[] = {"违法列表_时间", "违法列表_地点", "违法列表_行为"};
    for (int i = 0; i < 3; ++i) {
        const double y = 40 + 21.0 * i;
        auto icon = std::make_shared<ImageView>(Rect{margin, y, 16, 16});
        icon->setImage(Image::named(icons[i]));
        content.addSubview(icon);
        auto text = label({textX, y, textWidth, i == 2 ? 16.0 : textHeight}, "", 12, "757575");
        text->setTag(2 + i);
        // The behaviour line may wrap but starts only 16 high, so the caller has to enlarge its
        // frame for a longer text.
        if (i == 2) {
            text->setNumberOfLines(0);
            text->setLineBreakMode(LineBreakMode::WordWrapping);
        }
        content.addSubview(text);
    }
}

// The figures are inserted as given, without a check; an empty one leaves just the words around
// it.
AttributedString WeizhangSupport::penaltyLine(const std::string& score, const std::string& fine) {
    return pieces({{localized("koufen"), "757575"},
                   {score, "fb6f5e"},
                   {localized("fen_punish"), "757575"},
                   {fine, "fb6f5e"},
                   {localized("text_yuan"), "757575"}},
                  16);
}

void WeizhangSupport::fillPictureOverlay(const std::shared_ptr<View>& overlay, const std::string& imageName) {
    // Any child counts as "already filled", so a later call with another image name changes
    // nothing. Closing only detaches the overlay, and its children stay for the next time. Putting
    // it on the window is left to the caller.
    if (!overlay->subviews().empty()) return;
    const Rect s = overlay->bounds();
    auto picture = std::make_shared<ImageView>(Rect{(s.width() - 250) / 2, (s.height() - 170) / 2, 250, 170});
    picture->setImage(Image::named(imageName));
    overlay->addSubview(picture);
    // Shifted by half its size, the button is centred on the picture's top right corner. In an
    // overlay of 320 x 480 the picture starts at 35, 155 and the button at 274, 144, with its
    // centre at 285, 155.
    auto close = std::make_shared<Button>(Rect{picture->frame().maxX() - 11, picture->frame().y() - 11, 22, 22});
    close->setBackgroundImageForState(Image::named("4_关闭"));
    close->setAccessibilityLabel("4_关闭");
    // The overlay owns the button and the button owns this handler, so a strong pointer here would
    // form a cycle and the overlay would never be freed.
    std::weak_ptr<View> weak = overlay;
    close->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto v = weak.lock()) v->removeFromSuperview();
        },
        ControlEventTouchUpInside);
    overlay->addSubview(close);
}
