#pragma once
// Taps in turn each button, cell and tappable view that shows on the screen in
// front, notes what the tap did (another screen or title, an alert or sheet,
// texts that came or went, a change of the view tree, requests sent, or
// nothing a person could see), and goes back to the screen (the alert's cancel
// button, back, the tab it was on) before the next: it finds the dead ends.
#include <set>
#include <string>
#include <vector>

namespace platform {

class Driver;

class ScreenExplorer {
public:
    struct Tap {
        std::string what;    // the view tapped: its class, text and frame
        std::string effect;  // what the tap did, said for a person
        bool nothing = false;  // no effect a person would see
    };

    explicit ScreenExplorer(Driver& driver) : driver_(driver) {}
    // How long, in real seconds, a tap's effect is waited for (a server's reply).
    void setPatience(double seconds) { patience_ = seconds; }
    // Views showing one of these texts are left untapped (a sign-out, say).
    void setSkipped(std::set<std::string> texts) { skipped_ = std::move(texts); }
    // Taps what shows; false (with `why`) when a tap led where no back
    // returns from: the views after it are not tapped.
    bool explore(std::vector<Tap>& taps, std::string& why);
    // The screens in front of each window and the title: what a tap that
    // opens something changes, and what going back restores.
    static std::string screenKey(const Driver& driver);

private:
    Driver& driver_;
    double patience_ = 0.6;
    std::set<std::string> skipped_;
};

}  // namespace platform
