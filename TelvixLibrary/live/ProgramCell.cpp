#include "TelvixLibrary/live/ProgramCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

void ProgramCell::declareConnections(InterfaceConnections& c) {
    c.outlet("timeLabel", timeLabel_);
    c.outlet("nameLabel", nameLabel_);
    c.outlet("replayButton", replayButton_);
    c.outlet("onlineButton", onlineButton_);
    c.outlet("unPlayImg", unPlayImg_);
}

void ProgramCell::setTvProgram(std::shared_ptr<TVProgram> program) {
    tvProgram_ = std::move(program);
    if (!tvProgram_) return;
    auto time = timeLabel(), name = nameLabel();
    auto mark = unPlayImg();
    if (time) time->setText(tvProgram_->displayedStartTime());
    if (name) name->setText(tvProgram_->programName.value_or(""));
    bool playable = tvProgram_->canReplay() || tvProgram_->canPlay();
    if (name) name->setTextColor(playable ? Color::black() : Color::lightGray());
    if (mark) mark->setImage(Image::named(playable ? kPlayableImage : kUnplayableImage));
}

namespace {
const RegisterView<ProgramCell> registeredProgramCell(ProgramCell::kClassName);
}
