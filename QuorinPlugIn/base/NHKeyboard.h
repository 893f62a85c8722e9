#pragma once
// The plug-in's own keyboard, installed as a text field's input view in
// place of the system keyboard, under the title "安全输入". It types into its
// input source (a text field, text view or search bar) as the system keyboard
// does: the source's delegate is asked first (with the range (length, 1)),
// then the key goes in. Layouts by `type`: 1 number pad, 2 decimal pad, 4
// letters and symbols; the pads' digits in order (`type1` 1) or shuffled
// (`type1` 0), shuffled anew every time the keyboard is hidden. The keyboard
// keeps none of what is typed.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace platform
class NHChar;

class NHKeyboard : public platform::View, public platform::InterfaceBindable, public platform::KeyInputView {
public:
    static constexpr double kHeight = 251;
    static constexpr double kKeyHeight = 54;
    static constexpr const char* kTitle = "安全输入";

    // Type 1 with shuffled digits, as a keyboard from an interface file is.
    NHKeyboard();
    NHKeyboard(const platform::Rect& frame, int type, int type1);
    ~NHKeyboard() override;
    const char* className() const override { return "NHKeyboard"; }
    // A new keyboard of the screen's width and 251 points high.
    static std::shared_ptr<NHKeyboard> keyboardWithTypeNSsting(int type, int type1);
    static std::shared_ptr<NHKeyboard> initWithFrameWithTypeWithsring(const platform::Rect& frame, int type, int type1);
    void awakeFromNib() override;

    int type() const { return type_; }
    int type1() const { return type1_; }
    bool shiftEnable() const { return shiftEnable_; }
    bool showSymbol() const { return showSymbol_; }
    bool showMoreSymbol() const { return showMoreSymbol_; }
    const std::string& enterprise() const { return enterprise_; }
    void setEnterprise(const std::string& text);
    const std::string& icon() const { return icon_; }
    void setIcon(const std::string& name);
    std::shared_ptr<platform::View> inputSource() const { return inputSource_.lock(); }
    // Held weakly: the source holds the keyboard as its input view.
    void setInputSource(const std::shared_ptr<platform::View>& source) { inputSource_ = source; }
    static double widthForInfo(const std::string& text);
    // The pads' digits (and the decimal point of type 2), the letter layout's
    // printable ASCII.
    bool hasKeyFor(const std::string& character) const override;

    // ---- the pads ----
    void reloadNumberPad(bool decimal);
    void loadRandomNumber();
    std::vector<std::string> generateRandomNumberWith(bool decimal) const;
    std::vector<std::string> generateRandomNumberWithDecimal(bool decimal) const;
    void touchDownAction(platform::Button& key);
    void touchCancelAction(platform::Button& key);
    void numberOrDecimalAction(platform::Button& key);
    void deleteAction(platform::Button& key);
    void doneAction(platform::Button& key);
    void change2System();
    void change2Custom() {}

    // ---- the letter layout ----
    void setupASCIICapableLayout(bool full);
    void loadCharacters(const std::vector<std::string>& characters);
    void shiftAction(platform::Button& key);
    void charDeleteAction(platform::Button& key);
    void charSymbolSwitch(platform::Button& key);
    void charSpaceAction(platform::Button& key);
    void charDoneAction(platform::Button& key);
    void updateShiftBtnTitleState();
    void characterTouchAction(NHChar& key);
    const std::vector<std::shared_ptr<NHChar>>& charsBtn() const { return charsBtn_; }
    std::shared_ptr<platform::Button> shiftBtn() const { return shiftBtn_.lock(); }
    std::shared_ptr<platform::Button> charSymSwitch() const { return charSymSwitch_.lock(); }

    // The pad's key with that tag (0 to 11), nothing on the letter layout.
    std::shared_ptr<platform::Button> padKey(long tag) const;

    bool resignFirstResponder() override;
    void willMoveToWindow(platform::Window* window) override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesMovedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEndedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelledWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    void initSetup();
    // The key text to the input source, as typing would.
    void typeText(const std::string& text);
    void endEditingOfSource();
    // Deletes the character before the caret; `report`: the pad tells the
    // field's delegate what is left.
    void deleteFromSource(bool report);
    void removePopups();
    std::shared_ptr<NHChar> charAt(platform::Point point) const;
    std::shared_ptr<platform::Button> functionKey(const platform::Rect& frame, const std::string& title, double faceWidth,
                                                  void (NHKeyboard::*action)(platform::Button&));
    std::vector<std::string> currentCharacters() const;

    bool set_ = false;
    bool shiftEnable_ = false, showSymbol_ = false, showMoreSymbol_ = false;
    int type_ = 1, type1_ = 0;
    std::string icon_, enterprise_;
    std::weak_ptr<platform::View> inputSource_;
    std::vector<std::shared_ptr<NHChar>> charsBtn_;
    std::weak_ptr<platform::Button> shiftBtn_, charSymSwitch_;
    std::shared_ptr<platform::ImageView> iconFlag_;
    std::shared_ptr<platform::Label> iconLabel_;
};
