#pragma once
// One observer of every screen that has appeared (after its viewDidAppear),
// for a recorder of the screens a session shows: a screen that comes and
// goes within one step is seen as well. None by default.
#include <functional>

namespace platform {

class ViewController;

using ScreenAppearedObserver = std::function<void(ViewController&)>;
void setScreenAppearedObserver(ScreenAppearedObserver observer);
void notifyScreenAppeared(ViewController& screen);

}  // namespace platform
