#pragma once
// The plug-in's shared views come from interface files of QuorinLibBundle:
// the first object of the file, as its class.
#include <memory>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/InterfaceFile.h"

template <class T>
std::shared_ptr<T> loadBundleNib(const std::string& name) {
    return platform::InterfaceFile::firstObject<T>(
        platform::InterfaceFile::loadNibNamedOwner(name, nullptr, platform::Bundle::named("QuorinLibBundle")), name);
}
