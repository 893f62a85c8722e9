#pragma once
// The province's mobile number blocks (first seven digits) and, index-aligned,
// the city area code of each block (without its leading zero). Blocks past
// the end of the code list have no code. The lists ship as the resource
// "KestalTelString.json" ({"tels": "...", "codes": "..."}, blank-separated).
#include <string>
#include <string_view>
#include <vector>

class KestalTelString {
public:
    // The block list, a new copy on each call; empty when the resource is missing.
    std::vector<std::string> telsArray() const;
    // The area code of the number's block, or "" (fewer than seven
    // characters, a block outside the province, or a block without a code).
    std::string codeWithTel(std::string_view tel) const;
};
