#pragma once
// The screen that shows the game: takes the engine's one view into itself,
// starts the first scene on its first appearance and pauses and resumes the
// engine as it comes and goes.
#include "platform/ui/ViewController.h"

class ChengZhangViewController : public platform::ViewController {
public:
    const char* className() const override { return "ChengZhangViewController"; }
    bool shouldAutorotate() const override { return true; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void initGLView();
    void startScene();
    // Opens the casual game with the player's number, or its download page.
    static void openUrl();

protected:
    bool firstTime = false;
};
