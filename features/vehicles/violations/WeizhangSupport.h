#pragma once
// What the vehicle screens share: texts by key, colours by "RRGGBB", labels,
// toasts, attributed lines of coloured pieces, and the signed-in user's
// credentials on a request message.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/UserContext.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Label;
class PullingRefreshTableView;
class TableViewDataSource;
class TableViewDelegate;
class PullingRefreshTableViewDelegate;
class View;
}  // namespace platform

// Keys of the user-data dictionary that the vehicle screens write.
inline constexpr const char* kLisenceIsHaveKey = "lisenceIsHave";
inline constexpr const char* kWeizhangNotifyShowKey = "weizhangNotifyShow";
inline constexpr const char* kWeizhangNotifyTimestampKey = "weizhangNotifyTimestamp";

class WeizhangSupport {
public:
    static platform::Color color(const std::string& hex);
    static std::shared_ptr<platform::Label> label(const platform::Rect& frame, const std::string& text, double fontSize,
                                                  const std::string& hex);
    static void toast(const std::string& text);
    // Text pieces in the system font of the size, each in its colour.
    static platform::AttributedString pieces(const std::vector<std::pair<std::string, std::string>>& textAndHex,
                                             double fontSize);
    // A format of the string table: each "%@" or integer conversion ("%d",
    // "%ld", "%lu") takes an argument in turn, "%N$@" the Nth, "%%" is "%";
    // missing arguments are empty.
    static std::string format(const std::string& format, const std::vector<std::string>& args);
    // The screen's pull-down-only table with an empty footer, the screen as its delegates.
    static std::shared_ptr<platform::PullingRefreshTableView> pullingTable(
        const platform::Rect& frame, const std::shared_ptr<platform::TableViewDataSource>& source,
        const std::shared_ptr<platform::TableViewDelegate>& delegate,
        const std::shared_ptr<platform::PullingRefreshTableViewDelegate>& puller);
    // A violation row's views: the penalty line (tag 1) and the time, place and
    // behaviour lines (tags 2 to 4, behaviour wrapping) with their icons.
    static void addViolationRowViews(platform::View& content, double margin, double width, double penaltyWidth,
                                     double textHeight);
    // "扣 N 分 罚款 M 元" with the figures in the penalty colour.
    static platform::AttributedString penaltyLine(const std::string& score, const std::string& fine);
    // A full-window overlay's centred 250 x 170 picture and its close button,
    // made once; the button takes the overlay off the window.
    static void fillPictureOverlay(const std::shared_ptr<platform::View>& overlay, const std::string& imageName);
    // A fixed-point number as printf's "%.0f" writes it.
    static std::string wholeNumber(double value);
    // A reply field's text, "" when absent.
    static std::string textOr(const std::optional<std::string>& text);

    // The builder of a request message with cellphone and access token of the signed-in user.
    template <class Message>
    static auto signedIn() {
        auto user = UserContext::getInstance();
        auto builder = Message::builder();
        builder.setCellphone(user->userTelNumber()).setAccessToken(user->userToken());
        return builder;
    }
};
