#pragma once
// One programme of a guide day: its start time and name, and a play mark,
// black with the blue mark when it can be watched, grey otherwise. Loaded
// from "ProgramCell".
#include <memory>
#include <optional>

#include "TelvixLibrary/live/TVProgram.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class ProgramCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "ProgramCell";
    static constexpr const char* kPlayableImage = "小播放.png";
    static constexpr const char* kUnplayableImage = "小播放灰色.png";

    ProgramCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    void setTvProgram(std::shared_ptr<TVProgram> program);
    const std::shared_ptr<TVProgram>& tvProgram() const { return tvProgram_; }

    std::shared_ptr<platform::Label> timeLabel() const { return timeLabel_.lock(); }
    std::shared_ptr<platform::Label> nameLabel() const { return nameLabel_.lock(); }
    std::shared_ptr<platform::ImageView> unPlayImg() const { return unPlayImg_.lock(); }

private:
    std::shared_ptr<TVProgram> tvProgram_;
    std::weak_ptr<platform::Label> timeLabel_, nameLabel_;
    std::weak_ptr<platform::Button> replayButton_, onlineButton_;
    std::weak_ptr<platform::ImageView> unPlayImg_;
};
