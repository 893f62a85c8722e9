#pragma once
// The player view's operations under the names its interface file calls.
#include "TelvixLibrary/LRLAVPlayer/LRLAVPlayerView.h"
#include "platform/ui/InterfaceFile.h"

PLATFORM_INTERFACE_ACTION(&LRLAVPlayerView::playOrPause, "playOrPauseButtonClicked:")
PLATFORM_INTERFACE_ACTION(&LRLAVPlayerView::sliderTouching, "sliderTouching:")
PLATFORM_INTERFACE_ACTION(&LRLAVPlayerView::sliderValueChanged, "sliderValueChanged:")
PLATFORM_INTERFACE_ACTION(&LRLAVPlayerView::exitOrInFullScreen, "exitOrInFullScreen:")
PLATFORM_INTERFACE_ACTION(&LRLAVPlayerView::exitFullScreen, "exitFullScreen:")
PLATFORM_INTERFACE_ACTION(&LRLAVPlayerView::startPiP, "startPiP:")
