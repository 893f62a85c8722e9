#pragma once
// A step of a cloud operation. Every action class has exactly one instance for
// the process, shared by every session that lists it, possibly on several
// threads at once; so an action keeps nothing about one operation and finds
// the operation's session again through its manager by sequence.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FXManagerBase;
class FXSessionBase;

class FXGeneralActionBase : public FXObject {
public:
    // Every concrete action provides its own through
    // FX_IMPLEMENT_ACTION_SINGLETON_METHOD; the base refuses.
    static std::shared_ptr<FXGeneralActionBase> defaultInstance();

    // Names the action and returns it, so that a list is built in one expression.
    std::shared_ptr<FXGeneralActionBase> setNameAndReturn(const std::string& name);

    // The framework's entry into the step (called by the manager only).
    void executeActionWithSessionWithHostManager(const std::shared_ptr<FXSessionBase>& session,
                                                 const std::shared_ptr<FXManagerBase>& manager);
    // The step's body; every subclass overrides it.
    virtual void startActionWithSession(const std::shared_ptr<FXSessionBase>& session);
    // Entry after a pause inside this step; by default the step starts over.
    virtual void resumeActionWithSession(const std::shared_ptr<FXSessionBase>& session);

    // For events that carry only a key of the action's own choosing.
    void registerSessionMatchingWithSequenceWithKey(std::uint32_t sequence, const std::string& key);
    // 0 when the key is not registered; the entry stays.
    std::uint32_t fetchSessionSequenceWithKey(const std::string& key);
    void removeSessionMatchingWithKey(const std::string& key);

    std::string actionName() const;
    void setActionName(const std::string& name);
    std::shared_ptr<FXManagerBase> hostManager() const;
    void setHostManager(const std::shared_ptr<FXManagerBase>& manager);

    std::string description() const override;

protected:
    FXGeneralActionBase() = default;

private:
    mutable std::mutex fieldsLock_;  // name and manager are written by every session that starts the action
    std::weak_ptr<FXManagerBase> hostManager_;
    std::string actionName_;

    std::mutex matchingLock_;
    std::map<std::string, std::uint32_t> sessionMatchingHelper_;
};

// Inside the class body of a concrete action: its one lazily created instance
// (thread-safe creation; the instance lives for the process).
#define FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ActionClass)                            \
    static std::shared_ptr<ActionClass> defaultInstance() {                          \
        static auto* instance = new std::shared_ptr<ActionClass>(new ActionClass()); \
        return *instance;                                                            \
    }
