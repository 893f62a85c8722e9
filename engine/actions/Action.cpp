/*
 * Sets and clears an action's target; stop() leaves the original target.
 */
#include "engine/actions/Action.h"

namespace cocos2d {

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }

void Action::stop() { target_ = nullptr; }

}  // namespace cocos2d
