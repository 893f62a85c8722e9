#pragma once
// The root of what the director shows: the size of the design area.
#include "engine/base/Macros.h"
#include "engine/2d/Node.h"

namespace cocos2d {

class Scene : public Node {
public:
    CREATE_FUNC(Scene)
    bool init() override;
    const char* getClassName() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace cocos2d
