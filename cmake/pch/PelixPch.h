// Precompiled once per build and given to every library's files: the JSON
// and log libraries and the standard headers nearly every file reads cost
// seconds each otherwise. Only headers that seldom change belong here, and
// no header of ours: its names would reach files that declare their own.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
