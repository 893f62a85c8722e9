#include "QuorinPlugIn/base/RuvexProgress.h"

#include <chrono>

#include "QuorinPlugIn/base/ImageTools.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Image.h"

using namespace std::chrono_literals;

std::shared_ptr<RuvexProgress> RuvexProgress::load() {
    auto objects = platform::InterfaceFile::loadNibNamedOwner("RuvexProgress", nullptr,
                                                              platform::Bundle::named("QuorinLibBundle"));
    return platform::InterfaceFile::firstObject<RuvexProgress>(objects, "RuvexProgress");
}

RuvexProgress::~RuvexProgress() {
    if (timer_) timer_->invalidate();
}

void RuvexProgress::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("image1", image1_);
    c.outlet("image2", image2_);
    c.outlet("image3", image3_);
}

void RuvexProgress::Show() {
    if (!timer_) {
        index_ = 1;
        std::weak_ptr<RuvexProgress> weak = std::static_pointer_cast<RuvexProgress>(sharedView());
        timer_ = platform::Timer::scheduled(
            250ms, true,
            [weak](platform::Timer&) {
                if (auto self = weak.lock()) self->startAnimation();
            },
            true);
        return;
    }
    if (!paused_) return;
    paused_ = false;
    timer_->setFireDate(platform::RunLoop::main().now());
}

void RuvexProgress::Hide() {
    if (!timer_) return;
    paused_ = true;
    timer_->setFireDate(platform::Timer::distantFuture());
}

void RuvexProgress::startAnimation() {
    const std::int64_t lit = index_;
    auto self = std::static_pointer_cast<RuvexProgress>(sharedView());
    platform::View::animateWithDurationAnimations(0.15, [self, lit] {
        const auto on = ImageTools::bundleImage(kLit), off = ImageTools::bundleImage(kUnlit);
        int n = 1;
        for (const auto* dot : {&self->image1_, &self->image2_, &self->image3_}) {
            if (auto view = dot->lock()) view->setImage(n == lit ? on : off);
            ++n;
        }
    });
    index_ = index_ % 3 + 1;
}

int RuvexProgress::litDot() const {
    const auto on = ImageTools::bundleImage(kLit);
    int n = 1;
    for (const auto* dot : {&image1_, &image2_, &image3_}) {
        if (auto view = dot->lock(); view && on && view->image() == on) return n;
        ++n;
    }
    return 0;
}

namespace {
const platform::RegisterView<RuvexProgress> registeredRuvexProgress("RuvexProgress");
}
