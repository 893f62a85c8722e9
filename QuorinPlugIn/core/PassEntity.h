#pragma once
// A value handed from one plug-in screen to the screen below it.
#include <cstdint>
#include <memory>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct PassEntity : ObjectConvertible {
    std::string string1;
    std::string string2;
    std::int32_t code = 0;
    std::int64_t type = 0;
    std::shared_ptr<void> attachObject;

    void declaredProperties(ObjectProperties& out) const override {
        out.add("string1", string1);
        out.add("string2", string2);
        out.add("code", code);
        out.add("type", type);
        if (!attachObject) out.addNothing("attachObject");
        else out.add("attachObject", platform::Value::object());  // an object of no declared properties
    }
};
