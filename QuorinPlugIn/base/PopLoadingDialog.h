#pragma once
// The plug-in's loading window above everything (status-bar level) with the
// three walking dots, shown by the request sender when it sends and taken
// down by the reply handlers. One for the process. It counts the requests
// in flight that showed it (the sender reports each one's end before its
// reply goes out): a dismiss while another of them is still in flight
// leaves the window up, so the first of two replies does not take it down.
#include <memory>

#include "platform/ui/Window.h"

class RuvexProgress;
namespace platform {
class ImageView;
}

class PopLoadingDialog : public platform::Window {
public:
    static std::shared_ptr<PopLoadingDialog> sharedClient();
    const char* className() const override { return "PopLoadingDialog"; }

    static void show();
    // Up while a screen waits between its requests, counting none: the next
    // dismiss with no request in flight takes it down.
    static void showWhileWaiting();
    static void dismiss();
    // The sender: a request that showed the window has its outcome.
    static void requestEnded();
    // Whether the window is up now.
    static bool isVisible();
    // Never closed for good: always true.
    static bool isShown() { return true; }
    // Times shown since the process started (tests tell sends apart with it).
    static unsigned long showCount();
    // Requests in flight that showed it.
    static unsigned long pending();

    const std::shared_ptr<RuvexProgress>& ruvexProgress() const { return ruvexProgress_; }
    const std::shared_ptr<platform::View>& superView() const { return superView_; }

    PopLoadingDialog();

private:
    void build();
    std::shared_ptr<platform::View> superView_, backgroundView_, contentView_;
    std::shared_ptr<platform::ImageView> backgroundImage_;
    std::shared_ptr<RuvexProgress> ruvexProgress_;
    unsigned long pending_ = 0;
    unsigned long shown_ = 0;
};
