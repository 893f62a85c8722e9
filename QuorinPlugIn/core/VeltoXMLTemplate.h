#pragma once
// A message template: literal pieces and named slots. A slot is filled once,
// where it stands, by its value as final text; what a value holds (even a
// slot word) never reaches another slot. Open slots render as their words.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class VeltoXMLTemplate {
public:
    VeltoXMLTemplate() = default;
    // Every occurrence of each slot word in `literal` becomes a slot.
    VeltoXMLTemplate(std::string_view literal, const std::vector<std::string>& slotWords);

    // Fills every open slot `word` with `text`; nothing when none is open.
    void fix(const std::string& word, const std::string& text);
    bool isOpen(const std::string& word) const;
    // The text, open slots shown as their words.
    std::string text() const;

    bool operator==(const VeltoXMLTemplate&) const = default;

private:
    struct Piece {
        std::string text;  // the literal, or the slot word while open
        bool open = false;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> pieces_;
};
