#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"

#include <vector>

NDTransTaskManager::NDTransTaskManager() {
    exposeSelector("transferCallBack:", 1, [](FXObject& self, std::vector<FXId>& args) {
        static_cast<NDTransTaskManager&>(self).transferCallBack(args.at(0));
        return FXId{};
    });
}

void NDTransTaskManager::requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>&, const Task&) {}

void NDTransTaskManager::batchOverExtInfoFinishTasks(const std::string&, const std::shared_ptr<FXObject>&,
                                                     const Tasks&) {}
