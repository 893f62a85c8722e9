#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"

std::shared_ptr<NDServiceIFAccessor> NDServiceIFAccessor::defaultAccessor() {
    struct Made : NDServiceIFAccessor {};
    static const std::shared_ptr<NDServiceIFAccessor> accessor = std::make_shared<Made>();
    return accessor;
}
