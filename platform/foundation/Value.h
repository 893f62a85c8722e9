#pragma once
// Dictionaries, arrays and numbers from JSON and property lists, complete;
// and raw bytes.
#include <nlohmann/json.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"
