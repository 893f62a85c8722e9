#pragma once
// What the inspection-booking screens share: the date notification, the
// city list, the star level, the fee of that level, the station's blocks
// (banner, name, address, consultation number, fee, introduction) and the
// dialler.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GetInspectStationInfoRsp_Station;

namespace platform {
class Button;
class View;
class ViewController;
}  // namespace platform

// Posted by the date chooser (no object) with the chosen "yyyy-MM-dd" under kDateChoose.
inline constexpr const char* kDateChooseResult = "dateChooseResult";
inline constexpr const char* kDateChoose = "dateChoose";

class InspectionSupport {
public:
    // The cities of the booking: (string key of the name, three-digit area code), the capital first.
    static std::vector<std::pair<std::string, std::string>> cities();
    // The integer value of the user's star level (its leading digits, 0 when none).
    static long starLevel();
    // The fee of the user's level: "3" exactly gives "threeStarFee", 4 and up
    // "fourStarFee", anything else "serviceFee".
    static std::string feeOfLevel(const GetInspectStationInfoRsp_Station& record);

    // Blocks laid down `content` from `y` on, each followed by a line; `y` ends under them.
    // Banner ("picb"), the station's `name` (the record names it under
    // another key on each screen), the address, and the consultation block
    // with its button (tag 1) when "contact" is not blank.
    static std::shared_ptr<platform::Button> addStationBlocks(platform::View& content, double& y,
                                                              const GetInspectStationInfoRsp_Station& record,
                                                              const std::string& name, double margin,
                                                              double contentWidth);
    static void addFeeBlock(platform::View& content, double& y, const GetInspectStationInfoRsp_Station& record,
                            double margin, double contentWidth);
    static void addIntroductionBlock(platform::View& content, double& y, const GetInspectStationInfoRsp_Station& record,
                                     double margin, double contentWidth);
    static void addLine(platform::View& content, double& y, double width);

    // Dials a number made of digits, "+", "-" and "#" only, through a web
    // view of no size on the screen's view; anything else dials nothing.
    static bool dial(platform::ViewController& screen, const std::string& number);
};
