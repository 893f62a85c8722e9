#pragma once
// The base of every provisioning input: the caller's callback target (not
// owned) and selector, its context, extra request headers and options.
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "FXCore/X/Foundation/FXObject.h"

using ProvisionText = std::optional<std::string>;
using ProvisionTextMap = std::map<std::string, std::string>;

// A text is given when it is present and not empty.
inline bool ProvisionGiven(const ProvisionText& text) { return text && !text->empty(); }
// Present and at most `most` UTF-16 units long (and at least `least`).
bool ProvisionLengthIn(const ProvisionText& text, std::size_t least, std::size_t most);

// One-line "{name:value,...}" descriptions; secrets show the mask when set.
struct ProvisionField {
    const char* name;
    std::string value;
};
ProvisionField ProvisionPlain(const char* name, const ProvisionText& value);
ProvisionField ProvisionPlain(const char* name, std::int64_t value);
ProvisionField ProvisionSecret(const char* name, const ProvisionText& value);
std::string ProvisionDescribe(std::initializer_list<ProvisionField> fields);

class AuthRequestBase : public FXObject {
public:
    AuthRequestBase() = default;

    std::weak_ptr<FXObject> callbackTarget;
    FXSelector callbackSelector;
    FXId callbackContext;
    ProvisionTextMap customHeaders;
    std::optional<ProvisionTextMap> option;

    // The option's entry when it is not empty.
    ProvisionText optionValue(const std::string& key) const;
    void setCallback(const std::shared_ptr<FXObject>& target, const FXSelector& selector) {
        callbackTarget = target;
        callbackSelector = selector;
    }

    virtual bool isInputValid() const { return true; }
    std::string description() const override { return "{}"; }

protected:
    // Writes "IllegalInputParam! <description>" and answers false.
    bool refused() const;
};
