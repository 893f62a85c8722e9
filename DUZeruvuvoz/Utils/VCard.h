#pragma once
// One contact record as one vCard 2.1 text and back, with the tables that
// turn the address book's labels into the type texts the cards carry. The
// format is this client's own subset: no quoted-printable, no charset, no
// folding; an escaped ";" in names and addresses; the avatar travels as its
// file name.
#include <memory>
#include <optional>
#include <string>

class ContactBaseInfo;

class VCard {
public:
    using Text = std::optional<std::string>;

    // Escapes the record's names, company, department and addresses in place, then writes the card.
    static std::string generateStandVCardStringWithContactInfo(const std::shared_ptr<ContactBaseInfo>& contact);
    // A whole card, or the part between its "VERSION:2.1" line and the next card.
    static std::shared_ptr<ContactBaseInfo> generateContactInfoWithStandVcard(const std::string& card);

    static std::string convertLabelToType(const Text& label);
    static std::string convertTypeToLabel(const Text& type);
    static std::string convertAIMLabelToType(const Text& service);
    static std::string convertAIMTypeToLable(const Text& type);
    static std::string convertSNSLabelToType(const Text& service);
    static std::string convertSNSTypeToLable(const Text& type);
    static bool isVcardKey(const std::string& line);
};
