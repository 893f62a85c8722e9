#pragma once
// What the speed-test screens share: their texts, the test's city table, the
// speed-test server's success codes, the dialog drawn on the blue popup
// picture, and the way back to the discovery list.
#include <memory>
#include <string>
#include <vector>

#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.pb.h"
#include "messages/telecom/SpeedTestReplies.pb.h"
#include "platform/foundation/ValueForward.h"
#include "platform/ui/Control.h"

namespace platform {
class ImageView;
class NavigationController;
}  // namespace platform

class NetTestService {
public:
    // Action names of the speed-test server.
    static constexpr const char* kCountAction = "queryUserTestCountMyInfoAllOpen.action";
    static constexpr const char* kServerAction = "getHttptestipFromCity.action";
    static constexpr const char* kQuestionnaireAction = "getMyInfoAllOpenQuestionnaire.action";
    static constexpr const char* kUploadAction = "myinfoAllOpenTestUpload.action";
    static constexpr const char* kHistoryAction = "getMyinfoAllOpenTestDataList.action";
    static constexpr const char* kDownloadPath = "/test/download/download.rar";

    // One row of the test's city table.
    struct City {
        std::string nameKey, cityId, code, server;
    };
    static std::vector<City> cities();
    // The first row whose localised name the located city name contains, else the first row.
    static City cityForName(const std::string& cityName);
    // The default download server of a row ("a", "b" or "c").
    static std::string defaultServer(const City& city);
    // The row of the city the location service found.
    static City locatedCity();

    static void toast(const std::string& text);
    // A reply through its action's schema, every value a text unchanged or a
    // number as written; all unset without a reply.
    template <class Reply>
    static Reply read(const platform::Value* reply) {
        return reply ? messages::readPlainJson<Reply>(*reply, messages::TextRule::AsSent) : Reply();
    }
    // A reply member as text: a text unchanged, a number in decimal; "" when absent.
    static std::string text(const platform::Value* reply, const std::string& key);
    // The reply's head (its result code and words), read as text() reads.
    static ReplyHead head(const platform::Value* reply);
    // "LTE", "3G" or "2G".
    static bool isCellular(const std::string& net);

    // The popup picture at (x, y) with its message and buttons of 100 x 50 at top 142.
    struct PopupButton {
        double x;
        long tag;
        std::string title;
    };
    static std::shared_ptr<platform::ImageView> makePopup(double x, double y, double margin,
                                                          const std::string& message, double labelTop,
                                                          double labelHeight, const std::vector<PopupButton>& buttons,
                                                          const platform::Control::Action& action);
    // Pops to the discovery list when it is in the stack; false otherwise.
    static bool popToDiscoveryList(const std::shared_ptr<platform::NavigationController>& nav);
    // As popToDiscoveryList, else back to the screen the speed test was
    // entered from (below the first of its screens): the telecom home's
    // discovery entry opens the test without a discovery list, and a test
    // that is over leaves no reason to stay on its screens.
    static bool leaveToDiscoveryList(const std::shared_ptr<platform::NavigationController>& nav);
};
