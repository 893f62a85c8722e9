#pragma once
// The input record of the sub-folder content listing: a folder listing with a content type.
#include <cstdint>

#include "DUZeruvuvoz/Model/ListDirParam.h"

class ListSubDirContentInput : public ListDirInput {
public:
    ListSubDirContentInput() = default;

    std::int64_t contentType = 0;
    std::int64_t containType = 0;
};

class ListSubDirContentOutput : public ListDirOutput {
public:
    ListSubDirContentOutput() = default;
};
