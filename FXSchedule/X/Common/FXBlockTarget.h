#pragma once
// A callback target made of blocks, for callers that are not framework
// objects themselves (a screen keeps one and hands it to the operations it
// starts). Each selector has a fixed number of object arguments.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

class FXBlockTarget : public FXObject {
public:
    using Handler = std::function<void(std::vector<FXId>& arguments)>;
    struct Method {
        FXSelector selector;
        int argumentCount;
        Handler handler;
    };

    static std::shared_ptr<FXBlockTarget> targetWithMethods(std::vector<Method> methods);
    // One selector taking one object.
    static std::shared_ptr<FXBlockTarget> targetWithSelector(const FXSelector& selector,
                                                             std::function<void(const FXId&)> handler);

private:
    explicit FXBlockTarget(std::vector<Method> methods);
};
