/*
 * Edits one line of UTF-8 text around a caret kept as a byte offset that must rest on a character
 * boundary. Each frame Update reads typed text and keys while focused, and edits pass through
 * SetText, which stores the text, refreshes the visuals and then tells the listeners. Refresh
 * copies the text to the label and places the blinking caret from the label's layout. A press uses
 * the same layout the other way, from a position to a byte offset.
 */
#include "stage/ui/input_field.h"

#include <cmath>

#include "stage/input/input.h"
#include "stage/ui/graphic.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/theme.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage::ui {

void InputField::Describe(Schema<InputField>& schema) {
    DescribeSelectable(schema);
    schema.Field("text", &InputField::text)
        .Field("label", &InputField::label)
        .Field("placeholder", &InputField::placeholder)
        .Field("caret", &InputField::caret)
        .Field("password", &InputField::password)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("SetText", &InputField::SetText);
}
const bool registeredField = RegisterComponent<InputField>("InputField");

namespace {

constexpr const char* kDot = "\xE2\x80\xA2";

// UTF-8 bytes after a character's first have the top bits 10; skipping them keeps counts and caret
// steps on whole code points.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    caretIndex_ = text.size();
    Refresh();
}

std::size_t InputField::CharacterCount() const {
    std::size_t count = 0;
    for (char c : text)
        count += IsContinuation(c) ? 0 : 1;
    return count;
}

// Equal text returns early, so listeners hear only real changes. The character limit is not
// applied here, only in InsertText.
void InputField::SetText(std::string value) {
    if (value == text)
        return;
    text = std::move(value);
    // The new text may be shorter or have a multi-byte character where the caret stood, so the
    // caret is clamped, then backed up to a boundary.
    caretIndex_ = std::min(caretIndex_, text.size());
    while (caretIndex_ > 0 && caretIndex_ < text.size() && IsContinuation(text[caretIndex_]))
        --caretIndex_;
    Refresh();
    onValueChanged.Invoke(base::Value(text));
    Changed.Raise(*this, text);
}

void InputField::InsertText(std::string_view typed) {
    std::string kept;
    std::size_t count = CharacterCount();
    std::size_t at = 0;
    while (at < typed.size()) {
        const std::size_t start = at;
        const char32_t cp = NextCodepoint(typed, at);
        if (cp < 0x20 || cp == 0x7F)
            continue;
        // The limit counts code points, not bytes; what no longer fits is dropped, while the part
        // already kept still goes in.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit))
            break;
        kept.append(typed.substr(start, at - start));
        ++count;
    }
    if (kept.empty())
        return;
    std::string next = text;
    next.insert(caretIndex_, kept);
    // The caret moves before SetText, which clamps it against the longer text; listeners then
    // already see it after the insertion.
    caretIndex_ += kept.size();
    SetText(std::move(next));
}

void InputField::Erase(bool forward) {
    std::size_t from = caretIndex_;
    std::size_t to = caretIndex_;
    if (forward) {
        if (to >= text.size())
            return;
        ++to;
        while (to < text.size() && IsContinuation(text[to]))
            ++to;
    } else {
        if (from == 0)
            return;
        // Steps back over a whole character: in "aé" with the caret at 3, from goes to 2, then to
        // 1, and both bytes of "é" are erased.
        --from;
        while (from > 0 && IsContinuation(text[from]))
            --from;
    }
    std::string next = text;
    next.erase(from, to - from);
    caretIndex_ = from;
    SetText(std::move(next));
}

void InputField::MoveCaret(int characters) {
    for (; characters < 0 && caretIndex_ > 0; ++characters) {
        --caretIndex_;
        while (caretIndex_ > 0 && IsContinuation(text[caretIndex_]))
            --caretIndex_;
    }
    for (; characters > 0 && caretIndex_ < text.size(); --characters) {
        ++caretIndex_;
        while (caretIndex_ < text.size() && IsContinuation(text[caretIndex_]))
            ++caretIndex_;
    }
    blink_ = 0;
}

void InputField::OnFocus(bool focused) {
    focused_ = focused;
    blink_ = 0;
    repeating_ = Key::Unknown;
    // Any loss of focus reports the end of the edit, whether or not the text changed.
    if (!focused) {
        onEndEdit.Invoke(base::Value(text));
        EndEdit.Raise(*this, text);
    }
    Refresh();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // The caret goes to the character boundary nearest the press.
    const Text* shown = label.Get();
    if (!shown)
        return;
    const TextResult& laid = shown->Layout();
    const float x = event.point.x - shown->CanvasRect().min.x;
    const std::size_t maskBytes = password ? std::string_view(kDot).size() : 1;
    float best = 1e30f;
    for (const auto& stop : laid.carets) {
        const float distance = std::abs(stop.at.x - x);
        if (distance >= best)
            continue;
        best = distance;
        if (!password) {
            caretIndex_ = std::min<std::size_t>(stop.byte, text.size());
        } else {
            // Dots stand for characters: count characters up to the stop.
            std::size_t chars = stop.byte / maskBytes;
            // The real text may mix character lengths, so the caret walks from the start: a stop
            // at byte 6 of three-byte dots is two characters in.
            caretIndex_ = 0;
            MoveCaret(static_cast<int>(chars));
        }
    }
    blink_ = 0;
    Refresh();
}

namespace {

constexpr float kRepeatDelay = 0.5f;  // seconds
constexpr float kRepeatEvery = 1.0f / 30;

bool Repeats(Key key) {
    return key == Key::Backspace || key == Key::Delete || key == Key::Left || key == Key::Right;
}

}  // namespace

void InputField::Edit(Key key) {
    switch (key) {
        case Key::Backspace:
            Erase(false);
            break;
        case Key::Delete:
            Erase(true);
            break;
        case Key::Left:
            MoveCaret(-1);
            break;
        case Key::Right:
            MoveCaret(1);
            break;
        case Key::Home:
            caretIndex_ = 0;
            blink_ = 0;
            break;
        case Key::End:
            caretIndex_ = text.size();
            blink_ = 0;
            break;
        default:
            break;
    }
}

void InputField::ReadKeys() {
    const Input* input = GetStage().TryGet<Input>();
    if (!input)
        return;
    // The frame's text goes in before its editing keys act.
    InsertText(input->TypedText());
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (!input->GetKeyDown(key))
            continue;
        if (key == Key::Enter || key == Key::Escape) {
            repeating_ = Key::Unknown;
            GetStage().Get<Ui>().SetFocus(nullptr);
            return;
        }
        Edit(key);
        if (Repeats(key)) {
            repeating_ = key;
            repeatIn_ = kRepeatDelay;
        }
    }
    if (repeating_ == Key::Unknown)
        return;
    if (!input->GetKey(repeating_)) {
        repeating_ = Key::Unknown;
        return;
    }
    // The press itself has already acted this frame, so the delay starts to run down on the next.
    if (input->GetKeyDown(repeating_))
        return;
    // A long frame catches up: with 0.01 s left and a frame of 0.05 s, the key acts twice and
    // about 0.027 s remain.
    for (repeatIn_ -= GetStage().GetClock().UnscaledDeltaTime(); repeatIn_ <= 0; repeatIn_ += kRepeatEvery)
        Edit(repeating_);
}

void InputField::Update() {
    Selectable::Update();
    // A field disabled while focused gives up focus before it can read this frame's keys.
    if (focused_ && !IsInteractable())
        GetStage().Get<Ui>().SetFocus(nullptr);
    if (focused_)
        ReadKeys();
    blink_ += GetStage().GetClock().UnscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    // The label needs its new text before Layout is called below, or the caret stops would belong
    // to the old text.
    if (Text* shown = label.Get()) {
        shown->text = text;
        shown->mask = password ? kDot : "";
    }
    if (Text* hint = placeholder.Get())
        hint->SetEnabled(text.empty() && !focused_);
    Graphic* mark = caret.Get();
    if (!mark)
        return;
    const bool visible = focused_ && std::fmod(blink_, 1.0f) < 0.55f;
    mark->SetEnabled(visible);
    const Text* shown = label.Get();
    auto* markRect = mark->GetRectTransform();
    const auto* ownRect = GetComponent<RectTransform>();
    if (!visible || !shown || !markRect || !ownRect)
        return;
    const TextResult& laid = shown->Layout();
    // Stops count bytes of what the label shows; for a password, a caret after two characters
    // becomes byte 6 in the dots, however long those characters are in text.
    std::size_t wanted = caretIndex_;
    if (password) {
        std::size_t chars = 0;
        for (std::size_t i = 0; i < caretIndex_; ++i)
            chars += IsContinuation(text[i]) ? 0 : 1;
        wanted = chars * std::string_view(kDot).size();
    }
    Vec2 at{0, 0};
    for (const auto& stop : laid.carets)
        if (stop.byte <= wanted)
            at = stop.at;
    const float height = laid.lineHeight > 0 ? laid.lineHeight * 0.8f : shown->CanvasRect().Height() * 0.6f;
    // Text baselines sit about a fifth of the line above its bottom.
    const Vec2 bottom =
        shown->CanvasRect().min + Vec2(at.x, at.y - height * 0.22f) - ownRect->CanvasRect().min;
    // The position is measured from the field's own lower-left corner, so anchors and pivot go to
    // that corner too.
    markRect->anchorMin = markRect->anchorMax = {0, 0};
    markRect->pivot = {0, 0};
    markRect->position = bottom;
    markRect->size = {mark->GetTheme().caretWidth, height};
}

}  // namespace stage::ui
