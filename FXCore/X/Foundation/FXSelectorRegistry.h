#pragma once
// Selectors named by the member they call. A class's registry header gives
// each selector it answers one entry, written once beside the member:
//
//     FX_SELECTOR(&CopyAction::handleCopyContentCatalog, "handleCopyContentCatalog:")
//
// Code that exposes, stores or performs the selector names the member
// (expose<&CopyAction::handleCopyContentCatalog>(), fxSelector<&…>()), so a
// misspelt member does not compile and a reader's go-to-definition leads to
// the method. The name must carry one colon for each argument the member
// takes, which the compiler checks too. Names that arrive as data (a record,
// a table, a reply) are resolved with respondsToSelector where they arrive.
#include <cstddef>
#include <type_traits>

#include "FXCore/X/Foundation/FXTypes.h"

// Left undefined: a member without an entry is refused by the compiler.
template <auto Member>
struct FXSelectorEntry;

namespace fxselector_detail {

constexpr std::size_t colons(const char* name) {
    std::size_t n = 0;
    for (; *name != '\0'; ++name) n += (*name == ':') ? 1 : 0;
    return n;
}

template <class T>
struct MemberArity;
template <class C, class R, class... A>
struct MemberArity<R (C::*)(A...)> {
    using Class = C;
    static constexpr std::size_t value = sizeof...(A);
};
template <class C, class R, class... A>
struct MemberArity<R (C::*)(A...) const> {
    using Class = C;
    static constexpr std::size_t value = sizeof...(A);
};

}  // namespace fxselector_detail

#define FX_SELECTOR(Member, Name)                                                                          \
    template <>                                                                                            \
    struct FXSelectorEntry<Member> {                                                                       \
        static constexpr const char* name = Name;                                                          \
        static_assert(::fxselector_detail::colons(Name) ==                                                 \
                          ::fxselector_detail::MemberArity<std::remove_cv_t<decltype(Member)>>::value,     \
                      "a selector's name has one colon for each argument of its member");                 \
    };

// The selector of a member with an entry, as the framework's calls take it.
template <auto Member>
const FXSelector& fxSelector() {
    static const FXSelector selector{FXSelectorEntry<Member>::name};
    return selector;
}
