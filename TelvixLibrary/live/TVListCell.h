#pragma once
// A table cell for one live-TV station: its picture (an application image
// named after the uuid, else the logo from the network), its name and the
// programme on air, which it asks the guide server for and keeps in the
// station for 60 seconds. Loaded from the interface file "TVListCell".
#include <memory>
#include <string>

#include "TelvixLibrary/live/TVStation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class HttpTask;
class ImageView;
class Label;
}  // namespace platform

class TVListCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "TVListCell";
    static constexpr double kCacheSeconds = 60;

    TVListCell();
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;
    void setHighlightedAnimated(bool highlighted, bool animated) override;

    // The station is shared with its list: the cached line is written into it.
    void setTvStation(std::shared_ptr<TVStation> station);
    const std::shared_ptr<TVStation>& tvStation() const { return tvStation_; }

    void p_handleCurrentProgram(const platform::Value& record);
    static std::string p_getTimeString(const platform::Value& record);
    static std::string p_getProgramName(const platform::Value& record);

    std::shared_ptr<platform::ImageView> thumbnailImageView, channelImageView;
    std::shared_ptr<platform::Label> nameLabel, currentPlayLabel;
    std::shared_ptr<platform::HttpTask> currentProgramOperation;

private:
    std::shared_ptr<TVStation> tvStation_;
};
