#pragma once
// Chinese text to the upper-case pinyin spelling of its characters, from a
// built-in table of readings; a character with several readings takes the
// last entry that lists it.
#include <optional>
#include <string>

class FXPinyinTranslator {
public:
    static void initailizeCharacterLibrary();
    static std::optional<std::string> translateToPinyin(const std::string& text);

    // The number of entries of the reading table.
    static std::size_t entryCount();
};
