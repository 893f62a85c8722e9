#pragma once
// The plug-in's shared views and cells come from interface files of
// QuorinLibBundle: the first object of the file, as its class.
#include <memory>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

template <class T>
std::shared_ptr<T> loadBundleNib(const std::string& name) {
    return platform::InterfaceFile::firstObject<T>(
        platform::InterfaceFile::loadNibNamedOwner(name, nullptr, platform::Bundle::named("QuorinLibBundle")), name);
}

// The last object of the file, for views whose file ends with them.
template <class T>
std::shared_ptr<T> loadBundleNibLast(const std::string& name) {
    return platform::InterfaceFile::lastObject<T>(
        platform::InterfaceFile::loadNibNamedOwner(name, nullptr, platform::Bundle::named("QuorinLibBundle")), name);
}

// A list's cell: a reusable one under the class name, else the first object
// of the interface file of that name.
template <class T>
std::shared_ptr<T> dequeueOrLoadCell(platform::TableView& table, const std::string& name) {
    if (auto cell = std::dynamic_pointer_cast<T>(table.dequeueReusableCellWithIdentifier(name))) return cell;
    return loadBundleNib<T>(name);
}

// A screen that is a scene of a storyboard of a resource bundle ("X" or
// "X.bundle"), found by its nib name as identifier.
template <class T>
std::shared_ptr<T> loadStoryboardScene(const std::string& storyboard, const std::string& nibName, std::string bundle) {
    if (bundle.size() > 7 && bundle.compare(bundle.size() - 7, 7, ".bundle") == 0) bundle.resize(bundle.size() - 7);
    auto board = platform::Storyboard::storyboardWithNameBundle(storyboard, platform::Bundle::named(bundle));
    return std::dynamic_pointer_cast<T>(board->instantiateViewControllerWithIdentifier(nibName));
}
