#pragma once
// Action classes by type. Each class that is known by its name (in a
// session's list, a trace, an error's domain, a manager's class registry) has
// one entry, FX_ACTION_NAME(PutFileAction), whose name is the class's own;
// code asks for the name or the instance by the class (fxActionName<C>(),
// fxActionOf<C>()), so a misspelt class does not compile and a reader can
// follow the call. FXActionList<A, B, …> gives a family's names and
// factories in one place, for registering them and for the test that lists
// them.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

// Left undefined: a class without an entry is refused by the compiler.
template <class Action>
struct FXActionName;

#define FX_ACTION_NAME(Class)                        \
    template <>                                      \
    struct FXActionName<Class> {                     \
        static constexpr const char* value = #Class; \
    };

template <class Action>
constexpr const char* fxActionName() {
    return FXActionName<Action>::value;
}

// The class's one instance, named for the session that runs it. The caller
// includes the action's own header.
template <class Action>
std::shared_ptr<FXGeneralActionBase> fxActionOf() {
    return std::static_pointer_cast<FXGeneralActionBase>(Action::defaultInstance())
        ->setNameAndReturn(fxActionName<Action>());
}

using FXActionFactory = std::function<std::shared_ptr<FXGeneralActionBase>()>;

template <class... Actions>
struct FXActionList {
    static std::vector<std::string> names() { return {fxActionName<Actions>()...}; }
    // Hands each class's name and factory to `add`, in the list's order.
    template <class Add>
    static void each(Add&& add) {
        (add(std::string(fxActionName<Actions>()),
             FXActionFactory([] { return std::static_pointer_cast<FXGeneralActionBase>(Actions::defaultInstance()); })),
         ...);
    }
};
