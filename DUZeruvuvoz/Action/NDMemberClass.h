#pragma once
// The class that declares a member function, for code handed the member alone
// (an action's reply handler names the action whose name the traces carry).
template <class Member>
struct NDMemberClass;
template <class C, class R, class... A>
struct NDMemberClass<R (C::*)(A...)> {
    using type = C;
};
template <auto Member>
using NDMemberClassOf = typename NDMemberClass<decltype(Member)>::type;

// A constructor's tag naming the member of the action's own class that its
// replies come back to; the base exposes it under its selector's entry.
template <auto Handler>
struct NDRepliesTo {};
