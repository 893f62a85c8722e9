#pragma once
// Performing a selector on any object with three to seven objects: like the
// FXObject forms, except that a receiver without the method yields nil.
#include "FXCore/X/Foundation/FXObject.h"

struct NSObjectAdditions {
    static FXId performSelectorWithObjectWithObjectWithObject(const FXId& receiver, const FXSelector& selector,
                                                              FXId a, FXId b, FXId c);
    static FXId performSelectorWithObjectWithObjectWithObjectWithObject(const FXId& receiver,
                                                                        const FXSelector& selector, FXId a, FXId b,
                                                                        FXId c, FXId d);
    static FXId performSelectorWithObjectWithObjectWithObjectWithObjectWithObject(const FXId& receiver,
                                                                                  const FXSelector& selector, FXId a,
                                                                                  FXId b, FXId c, FXId d, FXId e);
    static FXId performSelectorWithObjectWithObjectWithObjectWithObjectWithObjectWithObject(
        const FXId& receiver, const FXSelector& selector, FXId a, FXId b, FXId c, FXId d, FXId e, FXId f);
    static FXId performSelectorWithObjectWithObjectWithObjectWithObjectWithObjectWithObjectWithObject(
        const FXId& receiver, const FXSelector& selector, FXId a, FXId b, FXId c, FXId d, FXId e, FXId f, FXId g);

    static FXId performSelectorWithObjects(const FXId& receiver, const FXSelector& selector, std::vector<FXId> objects);
    static bool respondsToSelector(const FXId& receiver, const FXSelector& selector);
};

// Operations over the elements of an array.
struct NSArrayAdditions {
    static void perform(const FXArray& array, const FXSelector& selector);
    static void performWithObject(const FXArray& array, const FXSelector& selector, const FXId& a);
    static void performWithObjectWithObject(const FXArray& array, const FXSelector& selector, const FXId& a,
                                            const FXId& b);
    static void performWithObjectWithObjectWithObject(const FXArray& array, const FXSelector& selector,
                                                      const FXId& a, const FXId& b, const FXId& c);
    // Without a responds check: an element without the method raises.
    static void makeObjectsPerformSelectorWithObjectWithObject(const FXArray& array, const FXSelector& selector,
                                                               const FXId& a, const FXId& b);
    static void makeObjectsPerformSelectorWithObjectWithObjectWithObject(const FXArray& array,
                                                                         const FXSelector& selector, const FXId& a,
                                                                         const FXId& b, const FXId& c);
    static FXId objectWithValueForKey(const FXArray& array, const FXId& value, const std::string& key);
    template <class T>
    static std::shared_ptr<T> objectWithClass(const FXArray& array) {
        for (const auto& element : array)
            if (auto match = FXCast<T>(element)) return match;
        return nullptr;
    }
    static bool containsObjectWithSelector(const FXArray& array, const FXId& object, const FXSelector& selector);
};

// Truth of an object the way a boolValue reads it (nil is false).
bool FXBoolValue(const FXId& object);
