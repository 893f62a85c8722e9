#pragma once
// The page environment every page script finds: window, document (with the
// page's elements), location, navigator, history, timers, console, dialogs,
// storage and XMLHttpRequest. It is written in script on top of a few native
// functions the engine installs (__pelixNative*), which it hides from pages.
namespace platform {

const char* webPreludeScript();

}  // namespace platform
