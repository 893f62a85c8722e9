#pragma once
// What the program has told its user, in order: the text of each alert and
// toast shown, and of each message a screen put up in place of what it could
// not load. The simulated phone reads it to tell whether a user who met a
// failure was told of it. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class Notices {
public:
    static void told(const std::string& text);
    // How many were told so far: a mark for since().
    static std::size_t count();
    // The texts told after the mark, oldest first (of the last 512 told).
    static std::vector<std::string> since(std::size_t mark);
};

}  // namespace platform
