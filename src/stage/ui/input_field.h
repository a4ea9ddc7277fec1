#pragma once
/// A one-line text entry. A press focuses it (and places the caret); while focused it
/// types the input's typed text at the caret and reads the keys: Backspace and Delete
/// erase, Left, Right, Home and End move the caret, Enter ends the edit (`onEndEdit`
/// with the text) and Escape leaves it. An editing key held down repeats, after half a
/// second, 30 times a second. Keys themselves type nothing: the window turns
/// them into text by the player's layout. Code may type through `InsertText`.
///
/// `label` shows the text, `placeholder` shows while it is empty; with `password`
/// on the label shows a dot for every character. `caret` is a graphic the field
/// moves to the caret and blinks while focused.

#include <string>
#include <string_view>

#include "base/event.h"
#include "stage/input/input_events.h"
#include "stage/ui/selectable.h"
#include "stage/ui/text.h"

namespace stage::ui {

class InputField : public Selectable {
public:
    static void Describe(Schema<InputField>& schema);

    std::string text;
    base::Ref<Text> label;
    base::Ref<Text> placeholder;
    base::Ref<Graphic> caret;
    bool password = false;
    int characterLimit = 0;  // characters; 0 for no limit
    Binding onValueChanged;
    Binding onEndEdit;
    base::Event<InputField&, const std::string&> Changed;
    base::Event<InputField&, const std::string&> EndEdit;

    void Awake() override;
    void Update() override;

    bool IsFocused() const { return focused_; }
    void SetText(std::string value);
    /// Types UTF-8 text at the caret, within the character limit; control characters are dropped.
    void InsertText(std::string_view typed);
    /// The caret's byte offset in `text`.
    std::size_t CaretIndex() const { return caretIndex_; }

    bool TakesFocus() const override { return true; }
    void OnFocus(bool focused) override;
    void OnPointerDown(const PointerEvent& event) override;

private:
    void Erase(bool forward);
    void MoveCaret(int characters);
    void Refresh();
    void ReadKeys();
    void Edit(Key key);
    std::size_t CharacterCount() const;

    std::size_t caretIndex_ = 0;
    bool focused_ = false;
    float blink_ = 0;
    Key repeating_ = Key::Unknown;
    float repeatIn_ = 0;  // real seconds to the next repeat
};

}  // namespace stage::ui
