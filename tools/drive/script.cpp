#include "script.h"

#include <array>
#include <charconv>
#include <cmath>

namespace drive {

const char* const kScriptHelp = R"(Script: one step a line; blank lines and lines from '#' are skipped.
Targets: "Text" is a visible label showing that text (the whole text, else a part of
  it; when several show it, the topmost); @Name an object by its name or the end of
  its path (@Volume, @Panel/Volume, @"Volume Value"): a widget, or a world object where
  the main camera shows it. Pixels count from the top left of the screen, y down.
Steps:
  start SCENE               the scene the game starts with (first step only; the game's
                            own first scene otherwise)
  battle ARENA              a match on the arena scene, the player against an AI team,
                            with the in-game views, running (first step only)
  click TARGET              press and release the mouse at its centre
  touch TARGET              the same with a finger
  hold TARGET SECONDS       press, keep it down that long, release (touch-hold: a finger)
  drag TARGET TARGET        press on the first, move to the second, release
  drag TARGET RIGHT DOWN    press, move that many pixels, release (touch-drag: a finger)
  swipe TARGET left|right|up|down
                            a quick drag across half of it, then half a second to settle
                            (touch-swipe: a finger)
  type "TEXT"               type into the widget that has the keyboard focus
  key NAME                  press and release a key: Enter, Escape, Backspace, Delete,
                            Left, Right, Up, Down, Home, End, Tab, Space, A..Z, Digit0..9,
                            F1..F12 and the rest of the keyboard by name
  wait SECONDS              let game time pass
  wait text "TEXT" [SECONDS]     until a visible label shows it (30 s unless given)
  wait no text "TEXT" [SECONDS]  until none does
  wait scene NAME [SECONDS]      until the scene is loaded
  expect text "TEXT"        a visible label shows it (a part of its text will do)
  expect no text "TEXT"     no visible label shows it
  expect scene NAME         the scene is loaded
  expect enabled TARGET     the widget takes presses
  expect disabled TARGET    the widget shows but takes no presses
  expect visible TARGET     it shows on screen
  expect hidden TARGET      it does not show (inactive, faded out, clipped or off screen)
  expect value @NAME VALUE  a slider's value (within 1% of its range), a toggle's on or
                            off, a drop-down's option index, a paged menu's page (0 up),
                            a text field's text
  list                      print the visible widgets: text, object, x y width height, state
  shot NAME                 write NAME.png into the shots folder
Each step runs whole frames of 1/60 s. A step fails, and the run ends with
SCRIPT:LINE: why, when its target is missing, hidden, covered by another widget at its
centre or disabled, when a wait runs out, an expectation does not hold, or an error is
logged.)";

namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(stage::Key::Count)> kKeyNames{
    "Unknown", "A",         "B",      "C",      "D",         "E",          "F",           "G",
    "H",       "I",         "J",      "K",      "L",         "M",          "N",           "O",
    "P",       "Q",         "R",      "S",      "T",         "U",          "V",           "W",
    "X",       "Y",         "Z",      "Digit0", "Digit1",    "Digit2",     "Digit3",      "Digit4",
    "Digit5",  "Digit6",    "Digit7", "Digit8", "Digit9",    "Escape",     "Enter",       "Space",
    "Tab",     "Backspace", "Delete", "Insert", "Home",      "End",        "PageUp",      "PageDown",
    "Left",    "Right",     "Up",     "Down",   "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "F1",     "F2",     "F3",        "F4",         "F5",          "F6",
    "F7",      "F8",        "F9",     "F10",    "F11",       "F12",        "Minus",       "Equals",
    "Comma",   "Period",    "Slash"};
static_assert(kKeyNames.back() == "Slash", "one name for every key, in the order of stage::Key");

/// One word of a line: a bare word, a "quoted text" or an @name.
struct Token {
    enum class Kind { Word, Quoted, Name };
    Kind kind;
    std::string text;
};

std::vector<Token> Tokens(std::string_view line, int number) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto quoted = [&]() {
        std::string text;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size())
                ++i;
            text.push_back(line[i]);
        }
        if (i >= line.size())
            throw ScriptError(number, "a text in quotes has no closing quote");
        ++i;
        return text;
    };
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            tokens.push_back({Token::Kind::Quoted, quoted()});
        } else if (c == '@') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                tokens.push_back({Token::Kind::Name, quoted()});
            } else {
                const std::size_t start = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                    ++i;
                tokens.push_back({Token::Kind::Name, std::string(line.substr(start, i - start))});
            }
            if (tokens.back().text.empty())
                throw ScriptError(number, "'@' needs an object's name after it");
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
                ++i;
            tokens.push_back({Token::Kind::Word, std::string(line.substr(start, i - start))});
        }
    }
    return tokens;
}

/// Reads the tokens of one line in order, failing with what was expected.
class Reader {
public:
    Reader(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }
    [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(line_, message); }

    std::string Word(const char* what) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Kind::Word)
            Fail(std::string("expected ") + what);
        ++next_;
        return t->text;
    }
    bool TakeWord(std::string_view word) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Kind::Word || t->text != word)
            return false;
        ++next_;
        return true;
    }
    std::string Quoted(const char* what) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Kind::Quoted)
            Fail(std::string("expected ") + what + " in quotes");
        ++next_;
        return t->text;
    }
    bool NextIsTarget() const {
        const Token* t = Peek();
        return t && t->kind != Token::Kind::Word;
    }
    Target TakeTarget() {
        const Token* t = Peek();
        if (!t || t->kind == Token::Kind::Word)
            Fail("expected a \"text\" or an @object");
        ++next_;
        return {t->kind == Token::Kind::Quoted ? Target::Kind::Text : Target::Kind::Object, t->text};
    }
    Target TakeObject() {
        const Token* t = Peek();
        if (!t || t->kind != Token::Kind::Name)
            Fail("expected an @object");
        ++next_;
        return {Target::Kind::Object, t->text};
    }
    /// Any word or quoted text, as written.
    std::string Value(const char* what) {
        const Token* t = Peek();
        if (!t || t->kind == Token::Kind::Name)
            Fail(std::string("expected ") + what);
        ++next_;
        return t->text;
    }
    float Number(const char* what, bool allowNegative) {
        const std::string word = Word(what);
        float value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc{} || result.ptr != word.data() + word.size() || !std::isfinite(value) ||
            (!allowNegative && value < 0))
            Fail("'" + word + "' is not " + what);
        return value;
    }
    float Seconds(float fallback) {
        if (AtEnd())
            return fallback;
        return Number("a number of seconds", false);
    }
    void End() const {
        if (!AtEnd())
            Fail("unexpected '" + tokens_[next_].text + "' at the end of the step");
    }

private:
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    int line_;
};

constexpr float kDefaultWait = 30;

Action ParseWait(Reader& r) {
    Wait wait;
    if (r.TakeWord("text")) {
        wait.what = Wait::What::Text;
        wait.subject = r.Quoted("the text");
    } else if (r.TakeWord("no")) {
        if (!r.TakeWord("text"))
            r.Fail("expected 'wait no text \"...\"'");
        wait.what = Wait::What::NoText;
        wait.subject = r.Quoted("the text");
    } else if (r.TakeWord("scene")) {
        wait.what = Wait::What::Scene;
        wait.subject = r.Word("a scene's name");
    } else {
        wait.seconds = r.Number("a number of seconds", false);
        return wait;
    }
    wait.seconds = r.Seconds(kDefaultWait);
    return wait;
}

Action ParseExpect(Reader& r) {
    Expect expect;
    if (r.TakeWord("text")) {
        expect.what = Expect::What::Text;
        expect.subject = r.Quoted("the text");
    } else if (r.TakeWord("no")) {
        if (!r.TakeWord("text"))
            r.Fail("expected 'expect no text \"...\"'");
        expect.what = Expect::What::NoText;
        expect.subject = r.Quoted("the text");
    } else if (r.TakeWord("scene")) {
        expect.what = Expect::What::Scene;
        expect.subject = r.Word("a scene's name");
    } else if (r.TakeWord("value")) {
        expect.what = Expect::What::Value;
        expect.target = r.TakeObject();
        expect.subject = r.Value("the value");
    } else {
        const std::string what = r.Word("text, no text, scene, enabled, disabled, visible, hidden or value");
        if (what == "enabled")
            expect.what = Expect::What::Enabled;
        else if (what == "disabled")
            expect.what = Expect::What::Disabled;
        else if (what == "visible")
            expect.what = Expect::What::Visible;
        else if (what == "hidden")
            expect.what = Expect::What::Hidden;
        else
            r.Fail("cannot expect '" + what + "'");
        expect.target = r.TakeTarget();
    }
    return expect;
}

Action ParseStep(const std::string& command, Reader& r) {
    Device device = Device::Mouse;
    std::string verb = command;
    if (command == "touch") {
        return Click{r.TakeTarget(), Device::Touch};
    }
    if (command.rfind("touch-", 0) == 0) {
        device = Device::Touch;
        verb = command.substr(6);
        if (verb != "hold" && verb != "drag" && verb != "swipe")
            r.Fail("unknown step '" + command + "'");
    }
    if (verb == "click")
        return Click{r.TakeTarget(), device};
    if (verb == "hold") {
        Hold hold{r.TakeTarget(), 0, device};
        hold.seconds = r.Number("a number of seconds", false);
        return hold;
    }
    if (verb == "drag") {
        Drag drag;
        drag.device = device;
        drag.from = r.TakeTarget();
        if (r.NextIsTarget()) {
            drag.to = r.TakeTarget();
        } else {
            drag.right = r.Number("a number of pixels", true);
            drag.down = r.Number("a number of pixels", true);
        }
        return drag;
    }
    if (verb == "swipe") {
        Swipe swipe{r.TakeTarget(), Direction::Left, device};
        const std::string way = r.Word("left, right, up or down");
        if (way == "left")
            swipe.direction = Direction::Left;
        else if (way == "right")
            swipe.direction = Direction::Right;
        else if (way == "up")
            swipe.direction = Direction::Up;
        else if (way == "down")
            swipe.direction = Direction::Down;
        else
            r.Fail("'" + way + "' is not left, right, up or down");
        return swipe;
    }
    if (verb == "type")
        return Type{r.Quoted("the text to type")};
    if (verb == "key") {
        const std::string name = r.Word("a key's name");
        const auto key = KeyNamed(name);
        if (!key)
            r.Fail("no key named '" + name + "'");
        return PressKey{*key};
    }
    if (verb == "wait")
        return ParseWait(r);
    if (verb == "expect")
        return ParseExpect(r);
    if (verb == "list")
        return List{};
    if (verb == "shot") {
        std::string name = r.Value("the picture's name");
        const bool plain =
            !name.empty() && name[0] != '.' &&
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
                std::string::npos;
        if (!plain)
            r.Fail("a picture's name is letters, digits, '-', '_' and '.', not '" + name + "'");
        return Shot{std::move(name)};
    }
    if (verb == "start")
        return Start{r.Word("a scene's name")};
    if (verb == "battle")
        return Battle{r.Word("an arena scene's name")};
    r.Fail("unknown step '" + command + "'");
}

}  // namespace

std::string Target::Describe() const {
    return kind == Kind::Text ? "\"" + name + "\"" : "@" + name;
}

std::optional<stage::Key> KeyNamed(std::string_view name) {
    for (std::size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name)
            return static_cast<stage::Key>(i);
    return std::nullopt;
}

std::vector<Step> ParseScript(std::string_view text) {
    std::vector<Step> steps;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<Token> tokens = Tokens(line, number);
        if (tokens.empty())
            continue;
        if (tokens.front().kind != Token::Kind::Word)
            throw ScriptError(number, "a step begins with its name, not '" + tokens.front().text + "'");
        const std::string command = tokens.front().text;
        tokens.erase(tokens.begin());
        Reader reader(std::move(tokens), number);
        Action action = ParseStep(command, reader);
        reader.End();
        if (std::holds_alternative<Start>(action) && !steps.empty())
            throw ScriptError(number, "'start' is the first step or none");
        if (std::holds_alternative<Battle>(action) && !steps.empty())
            throw ScriptError(number, "'battle' is the first step or none");
        steps.push_back({number, std::move(action)});
    }
    return steps;
}

}  // namespace drive
