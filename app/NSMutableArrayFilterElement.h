#pragma once
// Duplicate removal from a list, in place. Callers may not rely on the order
// afterwards; this one keeps the first occurrence of each element.
#include <algorithm>
#include <vector>

#include "platform/foundation/ValueForward.h"

class NSMutableArrayFilterElement {
public:
    // Elements equal by their own ==; returns the list itself.
    template <class T>
    static std::vector<T>& filterTheSameElement(std::vector<T>& list) {
        std::vector<T> unique;
        unique.reserve(list.size());
        for (auto& element : list)
            if (std::find(unique.begin(), unique.end(), element) == unique.end()) unique.push_back(std::move(element));
        list = std::move(unique);
        return list;
    }
    // A JSON array; any other value is returned unchanged.
    static platform::Value& filterTheSameElement(platform::Value& list);
};
