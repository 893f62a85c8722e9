#pragma once
// A person of the address book: names, organisation, multi-values (phones,
// e-mails, addresses, dates...), an image, and the creation and modification
// dates the store sets when it saves the person.
#include <memory>
#include <optional>

#include "platform/device/addressbook/ABRecord.h"
#include "platform/foundation/Value.h"

namespace platform {

class ABSource;

class ABPerson : public ABRecord {
public:
    // A new person, not yet in any address book.
    static std::shared_ptr<ABPerson> create();
    static std::shared_ptr<ABPerson> createInSource(const std::shared_ptr<ABSource>& source);

    std::optional<std::string> copyCompositeName() const override;

    bool setImageData(const Bytes& data, Error* error = nullptr);
    std::optional<Bytes> copyImageData() const;
    // The same image, read without keeping it in the person, so that a walk
    // over every person's image holds one image at a time.
    std::optional<Bytes> copyImageDataWithoutKeeping() const;
    // The store keeps one image; both formats give it.
    std::optional<Bytes> copyImageDataWithFormat(ABPersonImageFormat format) const;
    bool hasImageData() const;
    bool removeImageData(Error* error = nullptr);

    std::shared_ptr<ABSource> copySource() const;

    // The device's order and name format: last name first for Chinese,
    // Japanese and Korean locales (the setting "device.locale").
    static ABPersonSortOrdering getSortOrdering();
    static ABPersonCompositeNameFormat getCompositeNameFormat();
    // <0, 0 or >0: the order of two people in a list sorted by name, with the
    // locale's collation (pinyin order for Chinese).
    static int comparePeopleByName(const ABPerson& a, const ABPerson& b, ABPersonSortOrdering ordering);

private:
    friend class ABAddressBook;
    friend class ABGroup;
    friend struct MadePerson;  // made with its control block in one allocation
    ABPerson() : ABRecord(kABPersonType) {}
    ABPropertyType typeOfProperty(ABPropertyID property) const override;
    bool isWritable(ABPropertyID property) const override;

    // The image: unknown until asked for (the store keeps the bytes apart).
    mutable std::optional<std::optional<Bytes>> image_;
    bool storedHasImage_ = false;
    bool imageChanged_ = false;
    ABRecordID sourceID_ = 0;
};

}  // namespace platform
