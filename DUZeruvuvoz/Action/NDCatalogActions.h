#pragma once
// The actions of the catalog, content, search and event operations and of the
// preset stage, registered by class name with the cloud-disk manager.
class NDCatalogActions {
public:
    static void registerActionClasses();
};
