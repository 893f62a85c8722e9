#pragma once
// The game's host: its one view, made once at launch and kept for the
// process (the game tab puts it into its own view), the lifecycle events
// handed to the engine, the game's data fetch and its release at sign-out.
#include <memory>
#include <string>

namespace platform {
class EngineHostView;
}

class MyCocos2dxManager {
public:
    static constexpr double kDesignWidth = 720, kDesignHeight = 1168;

    static MyCocos2dxManager& shareInstance();
    // Creates the view and starts the engine once; later calls keep it.
    void initCocos2dx();
    const std::shared_ptr<platform::EngineHostView>& eaglView() const { return eaglView_; }
    void setEaglView(std::shared_ptr<platform::EngineHostView> view) { eaglView_ = std::move(view); }
    // The engine's frame: the size in points times the screen's scale.
    void updateGLViewSize(double width, double height);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool isPaused() const;
    // Starts the game's login sequence.
    void fetchData();
    // Forgets the game's state and gateway; the view and the engine keep running.
    void releaseData();
    void shareBack(bool shared);
    void setUserDefautValueForKey(const std::string& value, const std::string& key);

private:
    MyCocos2dxManager() = default;
    std::shared_ptr<platform::EngineHostView> eaglView_;
};
