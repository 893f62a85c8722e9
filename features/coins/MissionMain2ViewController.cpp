#include "features/coins/MissionMain2ViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<MissionMain2ViewController> registeredMissionMain2ViewController(
    MissionMain2ViewController::kClassName);
}

void MissionMain2ViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitle("金币乐园");
}
