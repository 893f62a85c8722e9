/*
 * Stores the keyboard settings of a text control and declares the key operations that the control
 * has to implement. The settings are plain values, and the setters here store them without
 * notifying anything. TextField reads the secure flag from here when it draws, copies and cuts.
 */
#pragma once
// What text fields, text views and search bars share with the keyboard: the
// keyboard traits and the key input operations.
#include <string>

namespace platform {

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
                          EmailAddress, DecimalPad, Twitter, WebSearch };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class KeyboardAppearance { Default, Dark, Light };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class TextAutocorrectionType { Default, No, Yes };

// Serves as a second base beside a control class: the virtual destructor allows deletion through
// it, and insertText, deleteBackward and hasText are pure, so a derived class has to supply them
// before it can be created.
class TextInputTraits {
public:
    virtual ~TextInputTraits() = default;
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType t) { keyboardType_ = t; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType t) { returnKeyType_ = t; }
    KeyboardAppearance keyboardAppearance() const { return appearance_; }
    void setKeyboardAppearance(KeyboardAppearance a) { appearance_ = a; }
    bool isSecureTextEntry() const { return secure_; }
    // The one virtual setter, which lets a control react when secure entry is switched; an
    // override has to store the flag through this version, as secure_ is private.
    virtual void setSecureTextEntry(bool s) { secure_ = s; }
    TextAutocapitalizationType autocapitalizationType() const { return autocap_; }
    void setAutocapitalizationType(TextAutocapitalizationType t) { autocap_ = t; }
    TextAutocorrectionType autocorrectionType() const { return autocorrect_; }
    void setAutocorrectionType(TextAutocorrectionType t) { autocorrect_ = t; }
    bool enablesReturnKeyAutomatically() const { return enablesReturn_; }
    void setEnablesReturnKeyAutomatically(bool v) { enablesReturn_ = v; }

    // Key input, as the system keyboard (and custom keypads) send it.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual bool hasText() const = 0;
    // The return key.
    virtual void returnKeyPressed() {}

private:
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    KeyboardAppearance appearance_ = KeyboardAppearance::Default;
    bool secure_ = false;
    TextAutocapitalizationType autocap_ = TextAutocapitalizationType::Sentences;
    TextAutocorrectionType autocorrect_ = TextAutocorrectionType::Default;
    bool enablesReturn_ = false;
};

}  // namespace platform
