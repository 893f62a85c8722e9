#include "FXCore/X/Foundation/NSObjectAdditions.h"

#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"

FXId NSObjectAdditions::performSelectorWithObjects(const FXId& receiver, const FXSelector& selector,
                                                   std::vector<FXId> objects) {
    auto object = FXObjectOf(receiver);
    if (!object || !object->respondsToSelector(selector)) return FXId{};
    return object->performSelectorWithObjects(selector, std::move(objects));
}

bool NSObjectAdditions::respondsToSelector(const FXId& receiver, const FXSelector& selector) {
    auto object = FXObjectOf(receiver);
    return object && object->respondsToSelector(selector);
}

FXId NSObjectAdditions::performSelectorWithObjectWithObjectWithObject(const FXId& r, const FXSelector& s, FXId a,
                                                                      FXId b, FXId c) {
    return performSelectorWithObjects(r, s, {a, b, c});
}
FXId NSObjectAdditions::performSelectorWithObjectWithObjectWithObjectWithObject(const FXId& r, const FXSelector& s,
                                                                                FXId a, FXId b, FXId c, FXId d) {
    return performSelectorWithObjects(r, s, {a, b, c, d});
}
FXId NSObjectAdditions::performSelectorWithObjectWithObjectWithObjectWithObjectWithObject(
    const FXId& r, const FXSelector& s, FXId a, FXId b, FXId c, FXId d, FXId e) {
    return performSelectorWithObjects(r, s, {a, b, c, d, e});
}
FXId NSObjectAdditions::performSelectorWithObjectWithObjectWithObjectWithObjectWithObjectWithObject(
    const FXId& r, const FXSelector& s, FXId a, FXId b, FXId c, FXId d, FXId e, FXId f) {
    return performSelectorWithObjects(r, s, {a, b, c, d, e, f});
}
FXId NSObjectAdditions::performSelectorWithObjectWithObjectWithObjectWithObjectWithObjectWithObjectWithObject(
    const FXId& r, const FXSelector& s, FXId a, FXId b, FXId c, FXId d, FXId e, FXId f, FXId g) {
    return performSelectorWithObjects(r, s, {a, b, c, d, e, f, g});
}

namespace {
void performEach(const FXArray& array, const FXSelector& selector, const std::vector<FXId>& objects) {
    FXArray snapshot = array;  // elements added meanwhile wait for the next pass
    for (const auto& element : snapshot)
        if (NSObjectAdditions::respondsToSelector(element, selector))
            NSObjectAdditions::performSelectorWithObjects(element, selector, objects);
}
}  // namespace

void NSArrayAdditions::perform(const FXArray& array, const FXSelector& selector) { performEach(array, selector, {}); }
void NSArrayAdditions::performWithObject(const FXArray& array, const FXSelector& selector, const FXId& a) {
    performEach(array, selector, {a});
}
void NSArrayAdditions::performWithObjectWithObject(const FXArray& array, const FXSelector& selector, const FXId& a,
                                                   const FXId& b) {
    performEach(array, selector, {a, b});
}
void NSArrayAdditions::performWithObjectWithObjectWithObject(const FXArray& array, const FXSelector& selector,
                                                             const FXId& a, const FXId& b, const FXId& c) {
    performEach(array, selector, {a, b, c});
}

void NSArrayAdditions::makeObjectsPerformSelectorWithObjectWithObject(const FXArray& array,
                                                                      const FXSelector& selector, const FXId& a,
                                                                      const FXId& b) {
    for (const auto& element : array) {
        auto object = FXObjectOf(element);
        if (!object || !object->respondsToSelector(selector))
            throw platform::Exception("NSInvalidArgumentException", "unrecognized selector sent to instance: " + selector);
        object->performSelectorWithObjects(selector, {a, b});
    }
}

void NSArrayAdditions::makeObjectsPerformSelectorWithObjectWithObjectWithObject(const FXArray& array,
                                                                                const FXSelector& selector,
                                                                                const FXId& a, const FXId& b,
                                                                                const FXId& c) {
    for (const auto& element : array) {
        // An FXObject without the method raises "Misuse Framework"; any other
        // element yields nothing.
        if (auto object = FXObjectOf(element))
            object->performSelectorWithObjectWithObjectWithObject(selector, a, b, c);
    }
}

FXId NSArrayAdditions::objectWithValueForKey(const FXArray& array, const FXId& value, const std::string& key) {
    for (const auto& element : array) {
        FXId current;
        if (auto object = FXObjectOf(element)) {
            current = object->valueForKey(key);
        } else if (auto dict = std::any_cast<platform::Value>(&element); dict && dict->is_object()) {
            auto it = dict->find(key);
            if (it != dict->end()) current = FXId(*it);
        }
        if (FXIsEqual(current, value)) return element;
    }
    return FXId{};
}

bool NSArrayAdditions::containsObjectWithSelector(const FXArray& array, const FXId& object,
                                                  const FXSelector& selector) {
    for (const auto& element : array)
        if (FXBoolValue(NSObjectAdditions::performSelectorWithObjects(element, selector, {object}))) return true;
    return false;
}

bool FXBoolValue(const FXId& object) {
    if (!object.has_value()) return false;
    if (auto b = std::any_cast<bool>(&object)) return *b;
    if (auto n = std::any_cast<int>(&object)) return *n != 0;
    if (auto n = std::any_cast<long>(&object)) return *n != 0;
    if (auto n = std::any_cast<long long>(&object)) return *n != 0;
    if (auto v = std::any_cast<platform::Value>(&object)) {
        if (v->is_boolean()) return v->get<bool>();
        if (v->is_number()) return v->get<double>() != 0;
    }
    return false;
}
