/*
 * Carries a request to create several catalogs at once and its answer. The input wraps a request
 * object, which holds the account and a list of NewCtlg entries; the output wraps a result object
 * in the same way.
 */
#pragma once
// The input records of one cloud operation: NewCtlg, CreatMultiCatalogReq, CreatMultiCatalogInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"

// One parent with the names of its children, so children under two different parents need two
// entries.
class NewCtlg : public FXObject {
public:
    NewCtlg() = default;

    std::optional<std::string> prtCtlgID;
    std::vector<std::string> childCtlgNmLst;
};

class CreatMultiCatalogReq : public FXObject {
public:
    CreatMultiCatalogReq() = default;

    std::optional<std::string> account;
    std::vector<std::shared_ptr<NewCtlg>> newctlgLst;
};

class CreatMultiCatalogInput : public NDRequestBase {
public:
    CreatMultiCatalogInput() = default;

    // Null by default; create and attach the request before filling in its fields.
    std::shared_ptr<CreatMultiCatalogReq> creatMultiCatalogReq;
};

class CreatMultiCatalogRes : public FXObject {
public:
    CreatMultiCatalogRes() = default;
    std::optional<std::vector<std::shared_ptr<CatalogNode>>> ctlgNodeList;
};

class CreatMultiCatalogOutput : public FXObject {
public:
    CreatMultiCatalogOutput() = default;
    std::shared_ptr<CreatMultiCatalogRes> creatMultiCatalogRes;
};
