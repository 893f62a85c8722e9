#pragma once
// The receiver of a PassEntity: whether it took the value.
#include "QuorinPlugIn/core/PassEntity.h"

class PassValueDelegate {
public:
    virtual ~PassValueDelegate() = default;
    virtual bool passValue(const PassEntity& entity) = 0;
};
