/*
 * Keeps one Element per node with its list of actions, found through byTarget_ and walked in order
 * through elements_; the two must always change together. An action is retained when added and
 * released through removeAt, and a node is retained from its first action until dropIfEmpty lets
 * it go. Steps may add or remove actions while update is walking a list, so removal only nulls a
 * slot, and the list is compacted once nobody walks it.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineLog.h"

namespace cocos2d {

struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<Action*> actions;  // null: removed while the list was being run
    bool paused = false;
    int running = 0;               // > 0 while update walks this list
};

ActionManager::ActionManager() = default;

// Gives back the references still held on actions and nodes.
ActionManager::~ActionManager() { removeAllActions(); }

std::shared_ptr<ActionManager::Element> ActionManager::elementFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        engineLog("an action without a target (or a null action) is not run");
        return;
    }
    auto element = elementFor(target);
    if (!element) {
        element = std::make_shared<Element>();
        element->target = target;
        // The paused argument counts only for a node's first action; a node that already has an
        // element keeps its present state.
        element->paused = paused;
        target->retain();
        elements_.push_back(element);
        byTarget_[target] = element;
    }
    // The check covers this node's list only, and it comes before retain so that a refused action
    // gains no extra reference.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        engineLog("an action that already runs is not added again");
        return;
    }
    action->retain();
    element->actions.push_back(action);
    // Started last, when the action is already retained and listed, so code run by the start can
    // find or remove it.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    // Nulled rather than erased, so the indexes of a walk in progress stay valid. A second call
    // for the same slot returns above, so the reference is given up once. stop is not called here;
    // only update does that, for an action that has finished.
    element.actions[index] = nullptr;
    // It may be the action whose step is on the stack: let the frame end first.
    action->autorelease();
}

void ActionManager::dropIfEmpty(const std::shared_ptr<Element>& element) {
    // A list being walked must not shrink; update calls again when its walk is over.
    if (element->running > 0) return;
    std::erase(element->actions, nullptr);
    if (!element->actions.empty()) return;
    byTarget_.erase(element->target);
    // Callers pass a shared_ptr of their own, never a reference into elements_, because this erase
    // would otherwise destroy the very pointer that is used on the next line.
    std::erase(elements_, element);
    element->target->autorelease();
}

void ActionManager::removeAllActions() {
    // Walks a copy, since dropIfEmpty erases from elements_ on the way.
    auto elements = elements_;
    for (auto& e : elements) removeAllActionsFromTarget(e->target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto element = elementFor(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeAt(*element, i);
    dropIfEmpty(element);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The action itself names its node, so one that was never started on a listed node is simply
    // not found.
    auto element = elementFor(action->getOriginalTarget());
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] == action) removeAt(*element, i);
    dropIfEmpty(element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto element = elementFor(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            // Only the first match in order of adding goes; removeAllActionsByTag takes the rest
            // too.
            break;
        }
    dropIfEmpty(element);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto element = elementFor(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) removeAt(*element, i);
    dropIfEmpty(element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto element = elementFor(target);
    if (!element) return nullptr;
    for (auto* a : element->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

bool ActionManager::movesTarget(const Node* target) const {
    auto element = elementFor(target);
    if (!element || element->paused) return false;
    // The null test matters here: dynamic_cast of a null gives null, so without it a removed slot
    // would count as an action that ends. A DelayTime counts as well, though it changes nothing.
    return std::any_of(element->actions.begin(), element->actions.end(),
                       [](const Action* a) { return a && !dynamic_cast<const RepeatForever*>(a); });
}

bool ActionManager::repeatsOnTarget(const Node* target) const {
    auto element = elementFor(target);
    if (!element || element->paused) return false;
    return std::any_of(element->actions.begin(), element->actions.end(),
                       [](const Action* a) { return dynamic_cast<const RepeatForever*>(a) != nullptr; });
}

bool ActionManager::carriesTargetForEver(const Node* target) const {
    auto element = elementFor(target);
    if (!element || element->paused) return false;
    return std::any_of(element->actions.begin(), element->actions.end(), [](const Action* a) {
        // carriesTarget is asked afresh on each call, so the answer may change during a lap.
        return dynamic_cast<const RepeatForever*>(a) && a->carriesTarget();
    });
}

bool ActionManager::fadesTargetForEver(const Node* target) const {
    auto element = elementFor(target);
    if (!element || element->paused) return false;
    return std::any_of(element->actions.begin(), element->actions.end(), [](const Action* a) {
        return dynamic_cast<const RepeatForever*>(a) && a->fadesTarget();
    });
}

bool ActionManager::turnsTargetForEver(const Node* target) const {
    auto element = elementFor(target);
    if (!element || element->paused) return false;
    return std::any_of(element->actions.begin(), element->actions.end(), [](const Action* a) {
        const auto* forever = dynamic_cast<const RepeatForever*>(a);
        // Looks one level deep: a rotation held directly by the RepeatForever is found, but one
        // inside a Sequence or an EaseOut is not.
        const ActionInterval* inner = forever ? forever->getInnerAction() : nullptr;
        return dynamic_cast<const RotateBy*>(inner) || dynamic_cast<const RotateTo*>(inner);
    });
}

long ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto element = elementFor(target);
    if (!element) return 0;
    return static_cast<long>(std::count_if(element->actions.begin(), element->actions.end(),
                                           [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::runningActionCount() const {
    std::size_t n = 0;
    for (const auto& e : elements_) n += static_cast<std::size_t>(getNumberOfRunningActionsInTarget(e->target));
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // Without an element there is nothing to mark, and the pause is not remembered for actions
    // added later.
    if (auto e = elementFor(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (auto e = elementFor(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    // Steps can add or drop elements, so the loop runs over a copy, whose shared pointers also
    // keep dropped elements alive. Nodes that get their first action during this pass begin to
    // step next frame.
    auto elements = elements_;
    for (auto& element : elements) {
        if (element->paused || byTarget_.count(element->target) == 0) continue;
        ++element->running;
        // Actions added meanwhile wait for the next frame.
        std::size_t count = element->actions.size();
        for (std::size_t i = 0; i < count && i < element->actions.size(); ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // Holds the action through its own step, in which it may be removed.
            action->retain();
            action->step(dt);
            // If the step removed the action, its slot is now null, and neither stop nor a second
            // removal follows.
            if (element->actions[i] == action && action->isDone()) {
                action->stop();
                removeAt(*element, i);
            }
            action->release();
        }
        --element->running;
        // The walk is over, so nulled slots can go, and the node too if nothing is left.
        if (byTarget_.count(element->target)) dropIfEmpty(element);
    }
}

}  // namespace cocos2d
