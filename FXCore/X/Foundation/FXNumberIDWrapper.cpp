#include "FXCore/X/Foundation/FXNumberIDWrapper.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string FXNumberIDWrapper::description() const {
    return FXFormat("FXNumberIDWrapper<%p>{value:%d}", static_cast<const void*>(this), value_);
}
