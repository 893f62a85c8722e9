/*
 * Starts at the main screen's size with a black background and registers the class under its name.
 */
#include "TelvixLibrary/screens/FullScreenView.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"

FullScreenView::FullScreenView() : View(platform::Screen::mainScreen().bounds()) {
    setAutoresizesSubviews(true);
    setBackgroundColor(platform::Color::black());
}

namespace {
const platform::RegisterView<FullScreenView> registeredFullScreenView(FullScreenView::kClassName);
}
