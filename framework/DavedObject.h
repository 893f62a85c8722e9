#pragma once
// The base of the classes the framework makes by name that are neither views
// nor screens (action handlers, other beans): C++ has no run-time class
// lookup, so they register with DavedClassRegistry.
class DavedObject {
public:
    virtual ~DavedObject() = default;
};
