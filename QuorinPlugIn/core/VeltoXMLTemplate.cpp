/*
 * Cuts a literal into an ordered list of literal and slot pieces, closes slots one word at a time,
 * and joins the pieces on demand. Filling works on the pieces, never on the joined string.
 */
#include "QuorinPlugIn/core/VeltoXMLTemplate.h"

VeltoXMLTemplate::VeltoXMLTemplate(std::string_view literal, const std::vector<std::string>& slotWords) {
    std::string pending;
    std::size_t at = 0;
    while (at < literal.size()) {
        const std::string* found = nullptr;
        // The longest match wins whatever the list order: with words AB and ABC, the text ABCD
        // gives slot ABC and literal D.
        for (const auto& word : slotWords)
            if (literal.compare(at, word.size(), word) == 0 && (!found || word.size() > found->size())) found = &word;
        if (!found) {
            pending += literal[at++];
            continue;
        }
        if (!pending.empty()) pieces_.push_back({std::move(pending), false});
        // A moved-from string has an unspecified value, so it is emptied before the next literal
        // run.
        pending.clear();
        pieces_.push_back({*found, true});
        at += found->size();
    }
    if (!pending.empty()) pieces_.push_back({std::move(pending), false});
}

void VeltoXMLTemplate::fix(const std::string& word, const std::string& text) {
    for (auto& piece : pieces_)
        if (piece.open && piece.text == word) piece = {text, false};
}

bool VeltoXMLTemplate::isOpen(const std::string& word) const {
    for (const auto& piece : pieces_)
        if (piece.open && piece.text == word) return true;
    return false;
}

std::string VeltoXMLTemplate::text() const {
    std::string out;
    for (const auto& piece : pieces_) out += piece.text;
    return out;
}
