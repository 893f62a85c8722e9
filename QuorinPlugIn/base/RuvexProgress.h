#pragma once
// The loading window's three dots: one lights every quarter second, from
// the first to the third and round again. Hide pauses the walk; Show goes on
// from the dot where it stopped.
#include <cstdint>
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Timer;
}  // namespace platform

class RuvexProgress : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kLit = "zendalWhitePoint";
    static constexpr const char* kUnlit = "zendalGrayPoint";
    // The first object of the interface file "RuvexProgress".
    static std::shared_ptr<RuvexProgress> load();
    ~RuvexProgress() override;
    const char* className() const override { return "RuvexProgress"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    void Show();
    void Hide();
    void startAnimation();
    // The dot to light next, 1 to 3.
    std::int64_t index() const { return index_; }
    // The dot lit now (0 before the first step).
    int litDot() const;

private:
    std::weak_ptr<platform::ImageView> image1_, image2_, image3_;
    std::int64_t index_ = 1;
    std::shared_ptr<platform::Timer> timer_;
    bool paused_ = false;
};
