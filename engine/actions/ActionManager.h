#pragma once
// Runs every node's actions once a frame. A node with actions is retained
// until they end or are removed; a paused target keeps its actions.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace cocos2d {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    long getNumberOfRunningActionsInTarget(const Node* target) const;
    // Whether an action that ends (not one repeated for ever) runs on the target.
    bool movesTarget(const Node* target) const;
    // Whether an action repeated for ever (a blink, a pulse) runs on the target.
    bool repeatsOnTarget(const Node* target) const;
    // Whether an action repeated for ever carries the target along at this
    // moment (a ticker's text running through its window), not while it
    // rests between laps.
    bool carriesTargetForEver(const Node* target) const;
    // Whether the target's opacity comes and goes for ever (a blinking hint).
    bool fadesTargetForEver(const Node* target) const;
    // Whether the target turns for ever (a rotation repeated for ever): a wait's spinner.
    bool turnsTargetForEver(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    std::size_t runningActionCount() const;

    void update(float dt);

private:
    struct Element;
    std::shared_ptr<Element> elementFor(const Node* target) const;
    void removeAt(Element& element, std::size_t index);
    void dropIfEmpty(const std::shared_ptr<Element>& element);

    std::vector<std::shared_ptr<Element>> elements_;
    std::unordered_map<const Node*, std::shared_ptr<Element>> byTarget_;
};

}  // namespace cocos2d
