/*
 * Renders the three AltDiskInfo figures as one line of text.
 */
#include "DUZeruvuvoz/Model/DiskInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string AltDiskInfo::description() const {
    return FXFormat("{cSize:%ld, oSize:%ld, sz:%ld}", cSize, oSize, sz);
}
