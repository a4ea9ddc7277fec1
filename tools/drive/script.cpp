/*
 * Turns the text of a script into a flat list of steps, and holds the help text that describes the
 * script's language. ParseScript cuts the text into lines, Tokens cuts a line into words, quoted
 * texts and @names, and ParseStep picks the kind of step by the first word and reads its arguments
 * through a Reader. Nothing is carried out here: a step is stored as an action with the number of
 * its line. Repeat blocks are unrolled while parsing, so the list has no loops left in it. The
 * first mistake throws a ScriptError with its line number, so a caller gets the whole script or
 * nothing.
 */
#include "script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace drive {

// A raw string: quotes and backslashes stand as they are, and the text ends at the first closing
// parenthesis followed directly by a quote, so that pair must not occur inside it. The grammar
// itself lives in the parsers below, so a new step or argument has to be added in both places.
const char* const kScriptHelp = R"(Script: one step a line; blank lines and lines from '#' are skipped.
Targets: "Text" is a visible label showing that text (the whole text, else a part of
  it; when several show it, the topmost); @Name an object by its name or the end of
  its path (@Volume, @Panel/Volume, @"Volume Value"; @"Team 0/Rifleman#2" the second
  so named): a widget, or a world object where the main camera shows it; at X Y a
  point of the screen. Pixels count from the top
  left of the screen, y down.
Steps:
  start SCENE               the scene the game starts with (first step only, after any
                            profile lines; the game's own first scene otherwise)
  profile tutorials N | experience N | command-points N | gold N
  profile missions free|premium MAP N | map free|premium MAP
                            before the first start or battle: the saved profile the game
                            finds: the tutorials finished, experience points (and the
                            tier they reach), command points, gold, the next mission of a
                            map (which unlocks it), or an unlocked map
  restart                   quit the game (it saves on the way out) and start it again
                            with the same folders, from its own first scene
  battle ARENA [MODE] [TEAMS] [kit IDS] [adverts] [seed N] [units N]
                            instead of start: a game on that arena, built without the
                            menus; its opening camera move follows. MODE is
                            CaptureTheBase (unless given), LastManStanding,
                            MaintainMorale or Campaign (a campaign game), TEAMS the
                            slots' players, e.g. Human,AI,AI, IDS the powerups packed in
                            the player's kit, e.g. attack_range_50,flare; 'adverts'
                            brings the game's advert cards as the main menu leaves them
                            (privacy question answered), so that video offers come;
                            seed N seeds the game's draws (0x5eed unless given),
                            units N gives each played placement N units
  tutorial ARENA            a tutorial game on that arena, built without the menus,
                            with the tutorial's views; the first step or any later one
                            (the last game's scenes go)
  click TARGET              press and release the mouse at its centre
  touch TARGET              the same with a finger
  hold TARGET SECONDS       press, keep it down that long, release (touch-hold: a finger)
  drag TARGET TARGET        press on the first, move to the second, release
  drag TARGET RIGHT DOWN    press, move that many pixels, release (touch-drag: a finger)
  right-drag TARGET RIGHT DOWN   the same with the right mouse button
  swipe TARGET left|right|up|down
                            a quick drag across half of it, then half a second to settle
                            (touch-swipe: a finger)
  scroll TARGET NOTCHES     turn the mouse wheel over it (positive: away from you)
  touch-pinch TARGET in|out two fingers on it close or spread apart
  touch-twist TARGET left|right  two fingers on it turn about their middle
  monkey SECONDS [both turns] [avoid TARGET...]
                            random clicks, holds, drags, wheel turns and finger gestures
                            all over the screen (seeded by --seed), none on the targets
                            to avoid; in a battle it fails as soon as a ghost stands
                            that is not the held figure's, and with 'both turns' unless
                            it reached into a person's turn and into the AI's
  type "TEXT"               type into the widget that has the keyboard focus
  key NAME                  press and release a key: Enter, Escape, Backspace, Delete,
                            Left, Right, Up, Down, Home, End, Tab, Space, A..Z, Digit0..9,
                            F1..F12 and the rest of the keyboard by name
  wait SECONDS              let game time pass
  wait text "TEXT" [SECONDS]     until a visible label shows it (30 s unless given)
  wait no text "TEXT" [SECONDS]  until none does
  wait scene NAME [SECONDS]      until the scene is loaded
  wait game start [SECONDS]      until the opening camera move is over and the first
                                 turn has begun
  wait game over [SECONDS]       until the game has a winner (600 s unless given)
  wait turn [SECONDS]            until a person's turn runs and takes orders
  wait enabled TARGET [SECONDS]  until it shows and takes presses (30 s unless given)
  wait camera still [SECONDS]    until the main camera has stood still for half a
                                 second (before a mark, so that a gesture's check
                                 does not see the last one's glide)
  play until game over [SECONDS]
                            play each of the person's turns with the mouse, as a person
                            would: hold a figure of the team, Attack, click the nearest
                            enemy in view when it is within reach (else: Move, click the
                            ground towards it), confirm (touch-play: a finger); 600 s
                            unless given
  play turns N [SECONDS]    the same for N turns
  expect text "TEXT"        a visible label shows it (a part of its text will do)
  expect no text "TEXT"     no visible label shows it
  expect scene NAME         the scene is loaded
  expect enabled TARGET     the widget takes presses
  expect disabled TARGET    the widget shows but takes no presses
  expect visible TARGET     it shows on screen
  expect hidden TARGET      it does not show (inactive, faded out, clipped or off screen);
                            @NAME that several objects share: none of them shows
  expect value @NAME VALUE  a slider's value (within 1% of its range), a toggle's on or
                            off, a drop-down's option index, a paged menu's page (0 up),
                            a text field's text
  mark camera               remember where the main camera is and looks
  expect camera moved|still it has moved or turned since the mark, or not
  mark world                remember the objects of the loaded scenes and the memory
                            the program holds
  expect objects as marked  as many objects as at the mark (the new ones are named)
  expect memory as marked MB
                            at most MB megabytes more resident memory than at the mark
  repeat N ... end          the steps between, N times over (lines keep their numbers)
  mark @NAME                remember where a world object stands
  expect moved|still @NAME  it has moved since its mark, or not
  expect label @NAME "TEXT" a visible label of the widget or of those inside it shows
                            the text (a part of it will do), e.g. a cooldown's rounds
  mark label @NAME          remember what the widget's labels show (kept across restarts)
  expect label @NAME as marked
                            its labels show just what they showed at the mark
  list                      print the visible widgets: text, object, x y width height, state
  shot NAME                 write NAME.png into the shots folder
Each step runs whole frames of 1/60 s. A step fails, and the run ends with
SCRIPT:LINE: why, when its target is missing, hidden, covered by another widget at its
centre or disabled, when a wait runs out, an expectation does not hold, or an error is
logged.)";

namespace {

// A key's position in this table is its numeric value in stage::Key, and KeyNamed casts the index
// straight back to the enum. A name put in or moved without the same change in the enum would make
// scripts press other keys.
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
// With too few names the last entries would be empty and this would fail; too many do not fit the
// array's size and do not compile. Two names swapped in the middle pass both, so their order has
// to be compared with the enum by hand.
static_assert(kKeyNames.back() == "Slash", "one name for every key, in the order of stage::Key");

/// One word of a line: a bare word, a "quoted text" or an @name.
struct Token {
    // The kind keeps "at" in quotes, a label's text, apart from the bare word at, which opens a
    // point of the screen. The quotes and the '@' themselves are not part of the token's text.
    enum class Kind { Word, Quoted, Name };
    Kind kind;
    std::string text;
};

// Cuts one line into tokens, copying their text so that they do not depend on the script's buffer.
// Blank lines and lines with only a comment give an empty list. White space is not needed after a
// closing quote: "a"b gives the quoted text a and the word b.
std::vector<Token> Tokens(std::string_view line, int number) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    // Starts with i on the opening quote and leaves it just past the closing one, so the caller
    // can go on reading from there.
    auto quoted = [&]() {
        std::string text;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size())
                ++i;
            text.push_back(line[i]);
        }
        // Lines are cut before this runs, so a text in quotes cannot go on to the next line.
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
            // '#' opens a comment only where a token would begin, so one may follow a step after a
            // space. Within a word or a name it is an ordinary character, which lets @Rifleman#2
            // through whole.
            break;
        } else if (c == '"') {
            tokens.push_back({Token::Kind::Quoted, quoted()});
        } else if (c == '@') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                tokens.push_back({Token::Kind::Name, quoted()});
            } else {
                // An unquoted name runs to the next white space and, unlike a bare word, goes on
                // over a quote. A name with spaces in it needs the form @"Volume Value".
                const std::size_t start = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                    ++i;
                tokens.push_back({Token::Kind::Name, std::string(line.substr(start, i - start))});
            }
            // Catches both a lone '@' followed by a space and @"". An empty text in plain quotes,
            // by contrast, is let through as a token.
            if (tokens.back().text.empty())
                throw ScriptError(number, "'@' needs an object's name after it");
        } else {
            // The first character is none of those the loop stops at, so a word has at least one
            // character and the outer loop always moves on.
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
    // The tokens come without the step's name, which ParseScript has already taken off; the line
    // number serves only the error messages.
    Reader(std::vector<Token> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    // Null at the end of the line. The pointer stays good after next_ moves on, because the tokens
    // are not changed once the Reader is built; the methods below rely on this when they return
    // t->text after the step forward.
    const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }
    // Being marked as not returning lets callers use a token right after the check that calls
    // this, and lets parsers end in a call to it without a return value.
    [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(line_, message); }

    // Takes a bare word only, so a scene or key name written in quotes is refused. The argument
    // says what was expected and goes into the message.
    std::string Word(const char* what) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Kind::Word)
            Fail(std::string("expected ") + what);
        ++next_;
        return t->text;
    }
    // Moves on only when the word matches, so a parser can try one keyword after another at the
    // same place. The match is exact, upper and lower case included. In a chain of calls the words
    // before a mismatch stay taken, which does no harm where the chain then fails the line.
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
    // Tells a target from a number without taking anything: texts, names and the word at begin a
    // target. At the end of the line it is false, so the read that follows reports what is
    // missing.
    bool NextIsTarget() const {
        const Token* t = Peek();
        return t && (t->kind != Token::Kind::Word || t->text == "at");
    }
    // Takes one token for a text or an object and three for a point: at 40 25 gives x 40 and y 25.
    // Points cannot be negative, as they count from the top left corner of the screen.
    Target TakeTarget() {
        const Token* t = Peek();
        if (t && t->kind == Token::Kind::Word && t->text == "at") {
            ++next_;
            Target point{Target::Kind::Point, "", 0, 0};
            point.x = Number("a number of pixels from the left", false);
            point.y = Number("a number of pixels from the top", false);
            return point;
        }
        if (!t || t->kind == Token::Kind::Word)
            Fail("expected a \"text\", an @object or at X Y");
        ++next_;
        return {t->kind == Token::Kind::Quoted ? Target::Kind::Text : Target::Kind::Object, t->text};
    }
    // For steps that make sense only for a named object; a label's text or a point is refused here
    // already, when the script is read.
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
    // The whole word has to be a finite number: 5s fails because reading stops before the s, and
    // inf and nan are refused although from_chars accepts them. A leading plus sign is refused
    // too, while -3.5 passes where negative numbers are allowed.
    float Number(const char* what, bool allowNegative) {
        const std::string word = Word(what);
        float value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc{} || result.ptr != word.data() + word.size() || !std::isfinite(value) ||
            (!allowNegative && value < 0))
            Fail("'" + word + "' is not " + what);
        return value;
    }
    // The fallback stands in only when the line is over. Something there that is not a number
    // fails, so a misspelt time does not quietly turn into the default.
    float Seconds(float fallback) {
        if (AtEnd())
            return fallback;
        return Number("a number of seconds", false);
    }
    // The parsers take just the tokens they know and leave the rest, so ParseScript calls this
    // after each step. Without it click "OK" 3 would pass with the 3 ignored.
    void End() const {
        if (!AtEnd())
            Fail("unexpected '" + tokens_[next_].text + "' at the end of the step");
    }

private:
    std::vector<Token> tokens_;
    // Index of the first token not yet taken. It only moves forward, and equals the number of
    // tokens at the end of the line.
    std::size_t next_ = 0;
    int line_;
};

/// The parts of a comma-separated list, empty ones included.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The comparison includes the end of the list, which is what yields the empty part after a
    // last comma. When no comma is left, comma becomes the size and from one more than that, which
    // ends the loop.
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        parts.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return parts;
}

// Seconds a wait lasts when the script gives none. The longer one is for steps that may span a
// whole game: waiting for its end, and play in both its forms.
constexpr float kDefaultWait = 30;
constexpr float kDefaultGameWait = 600;

// With upAndDown false, up and down are refused like any other word, since a twist can only go
// left or right.
Direction ParseDirection(Reader& r, bool upAndDown) {
    const std::string way = r.Word(upAndDown ? "left, right, up or down" : "left or right");
    if (way == "left")
        return Direction::Left;
    if (way == "right")
        return Direction::Right;
    if (upAndDown && way == "up")
        return Direction::Up;
    if (upAndDown && way == "down")
        return Direction::Down;
    r.Fail("'" + way + (upAndDown ? "' is not left, right, up or down" : "' is not left or right"));
}

// Reads what comes after wait. The keywords are tried first, and whatever matches none of them
// must be a plain number of seconds; that form has no default, so wait alone fails.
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
    } else if (r.TakeWord("turn")) {
        wait.what = Wait::What::Turn;
    } else if (r.TakeWord("enabled")) {
        wait.what = Wait::What::Enabled;
        // The target takes its own tokens first, so in wait enabled at 10 20 5 the point is 10, 20
        // and the time 5 seconds.
        wait.target = r.TakeTarget();
    } else if (r.TakeWord("camera")) {
        if (!r.TakeWord("still"))
            r.Fail("expected 'wait camera still'");
        wait.what = Wait::What::CameraStill;
    } else if (r.TakeWord("game")) {
        if (r.TakeWord("start")) {
            wait.what = Wait::What::GameStart;
            // Both game waits return from here with a default of their own, before the common one
            // at the end could try to read the time a second time.
            wait.seconds = r.Seconds(kDefaultWait);
            return wait;
        }
        if (!r.TakeWord("over"))
            r.Fail("expected 'wait game start' or 'wait game over'");
        wait.what = Wait::What::GameOver;
        wait.seconds = r.Seconds(kDefaultGameWait);
        return wait;
    } else {
        wait.seconds = r.Number("a number of seconds", false);
        return wait;
    }
    wait.seconds = r.Seconds(kDefaultWait);
    return wait;
}

// Reads what comes after expect. Forms with arguments of their own are tried by keyword; the last
// branch serves the four states that share the shape of a word and a target. The result is only a
// description of the check, with texts and values kept as written.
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
        // Kept as text because its meaning depends on the widget: a number, on or off, or a
        // field's content. Quotes are allowed, so a text field's value may have spaces in it.
        expect.subject = r.Value("the value");
    } else if (r.TakeWord("label")) {
        expect.what = Expect::What::Label;
        expect.target = r.TakeObject();
        // The bare word as is looked for before a text in quotes. A label that really shows "as
        // marked" can still be expected, since in quotes it is a different kind of token.
        if (r.TakeWord("as")) {
            if (!r.TakeWord("marked"))
                r.Fail("expected 'expect label @NAME as marked'");
            expect.asMarked = true;
        } else {
            expect.subject = r.Quoted("the text");
        }
    } else if (r.TakeWord("moved")) {
        expect.what = Expect::What::Moved;
        expect.target = r.TakeObject();
    } else if (r.TakeWord("still")) {
        expect.what = Expect::What::Still;
        expect.target = r.TakeObject();
    } else if (r.TakeWord("objects")) {
        if (!r.TakeWord("as") || !r.TakeWord("marked"))
            r.Fail("expected 'expect objects as marked'");
        expect.what = Expect::What::ObjectsAsMarked;
    } else if (r.TakeWord("memory")) {
        if (!r.TakeWord("as") || !r.TakeWord("marked"))
            r.Fail("expected 'expect memory as marked MB'");
        expect.what = Expect::What::MemoryAsMarked;
        expect.megabytes = r.Number("a number of megabytes", false);
    } else if (r.TakeWord("camera")) {
        const std::string how = r.Word("moved or still");
        if (how == "moved")
            expect.what = Expect::What::CameraMoved;
        else if (how == "still")
            expect.what = Expect::What::CameraStill;
        else
            r.Fail("'" + how + "' is not moved or still");
    } else {
        // The word is checked before the target is read, so a misspelt expectation is reported as
        // such and not as a missing target.
        const std::string what = r.Word(
            "text, no text, scene, enabled, disabled, visible, hidden, value, label, moved, still or camera");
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

// Reads a count for a profile line. The number may be 0 but not negative, and 2.5 is refused. The
// upper bound comes before the cast and also keeps the result within an int, which the map id
// needs.
long long WholeNumber(Reader& r, const char* what) {
    const float number = r.Number(what, false);
    if (number != std::floor(number) || number > 1e9f)
        r.Fail(std::string("'profile' takes ") + what + " as a whole number up to a billion");
    return static_cast<long long>(number);
}

// Reads one saved value. The four plain amounts take a single number and return early; missions
// and map share the type and id of a map, and missions then takes one number more: in missions
// free 3 2 the map id is 3 and the value 2.
Profile ParseProfile(Reader& r) {
    Profile profile;
    const std::string what = r.Word("tutorials, experience, command-points, gold, missions or map");
    if (what == "tutorials" || what == "experience" || what == "command-points" || what == "gold") {
        // The condition above lets only four words in, so the last case can only be
        // command-points. A fifth amount has to be added in both places, or it would be stored as
        // command points.
        profile.what = what == "tutorials"    ? Profile::What::Tutorials
                       : what == "experience" ? Profile::What::Experience
                       : what == "gold"       ? Profile::What::Gold
                                              : Profile::What::CommandPoints;
        profile.value = WholeNumber(r, "a number");
        return profile;
    }
    if (what != "missions" && what != "map")
        r.Fail("'" + what + "' is not tutorials, experience, command-points, gold, missions or map");
    profile.what = what == "missions" ? Profile::What::Missions : Profile::What::Map;
    profile.mapType = r.Word("free or premium");
    if (profile.mapType != "free" && profile.mapType != "premium")
        r.Fail("'" + profile.mapType + "' is not free or premium");
    profile.mapId = static_cast<int>(WholeNumber(r, "a map's id"));
    if (profile.what == Profile::What::Missions)
        profile.value = WholeNumber(r, "the next mission");
    return profile;
}

// Turns a step's name and arguments into its action. The name is split into a device and a verb
// first, so that the finger forms share the code of the mouse forms. Leftover tokens are not
// looked at here; the caller does that.
Action ParseStep(const std::string& command, Reader& r) {
    Device device = Device::Mouse;
    std::string verb = command;
    if (command == "touch") {
        return Click{r.TakeTarget(), Device::Touch};
    }
    if (command.rfind("touch-", 0) == 0) {
        device = Device::Touch;
        verb = command.substr(6);
        // Only these verbs have a finger form. The others must be stopped here: touch-scroll would
        // otherwise be read as scroll, which keeps no device, and run with the mouse wheel. The
        // message names the command as it was written, prefix included.
        if (verb != "hold" && verb != "drag" && verb != "swipe" && verb != "pinch" && verb != "twist" &&
            verb != "play")
            r.Fail("unknown step '" + command + "'");
    }
    if (verb == "pinch" || verb == "twist") {
        // Without the prefix the gesture is known but has no mouse form, so the message gives the
        // name to use in place of an unknown step error.
        if (device != Device::Touch)
            r.Fail("'" + verb + "' is a finger gesture: touch-" + verb);
        Target target = r.TakeTarget();
        if (verb == "twist")
            return Twist{std::move(target), ParseDirection(r, false)};
        const std::string way = r.Word("in or out");
        if (way != "in" && way != "out")
            r.Fail("'" + way + "' is not in or out");
        return Pinch{std::move(target), way == "out"};
    }
    // Has a branch of its own because it takes only an offset in pixels, not a second target as
    // drag does. Positive numbers go right and down, negative ones left and up.
    if (verb == "right-drag") {
        Drag drag;
        drag.button = 1;
        drag.from = r.TakeTarget();
        drag.right = r.Number("a number of pixels", true);
        drag.down = r.Number("a number of pixels", true);
        return drag;
    }
    if (verb == "scroll") {
        Scroll scroll{r.TakeTarget(), 0};
        scroll.notches = r.Number("a number of notches", true);
        return scroll;
    }
    if (verb == "monkey") {
        Monkey monkey;
        monkey.seconds = r.Number("a number of seconds", false);
        // The order of the options is fixed: avoid takes all the rest of the line as targets, so
        // both turns has to come before it. Written after it, the word both would be read as a
        // target and fail.
        if (r.TakeWord("both")) {
            if (!r.TakeWord("turns"))
                r.Fail("expected 'both turns'");
            monkey.bothTurns = true;
        }
        if (r.TakeWord("avoid"))
            while (!r.AtEnd())
                monkey.avoid.push_back(r.TakeTarget());
        return monkey;
    }
    if (verb == "mark") {
        if (r.TakeWord("camera"))
            return MarkCamera{};
        if (r.TakeWord("world"))
            return MarkWorld{};
        if (r.TakeWord("label"))
            return MarkLabel{r.TakeObject()};
        // TakeObject would refuse this as well, but only with a demand for an @object; the check
        // here lets the message list the other forms of mark.
        if (!r.Peek() || r.Peek()->kind != Token::Kind::Name)
            r.Fail("expected 'mark camera', 'mark world' or 'mark @NAME'");
        return MarkObject{r.TakeObject()};
    }
    if (verb == "play") {
        Play play;
        play.device = device;
        if (r.TakeWord("turns")) {
            const float turns = r.Number("a number of turns", false);
            if (turns < 1 || turns != std::floor(turns))
                r.Fail("'play turns' takes a whole number of turns, 1 or more");
            play.turns = static_cast<int>(turns);
        } else if (!r.TakeWord("until") || !r.TakeWord("game") || !r.TakeWord("over")) {
            r.Fail("expected 'play until game over' or 'play turns N'");
        }
        play.seconds = r.Seconds(kDefaultGameWait);
        return play;
    }
    // The mode and the teams are told apart by position alone, so the teams can be given only
    // after a mode: in battle X Human,AI the list is read as the mode and refused. The options
    // after them may come in any order, and of one given twice the last counts.
    if (verb == "battle") {
        Battle battle;
        battle.arena = r.Word("an arena's scene");
        // Tells whether the next token opens the options, so that mode and teams can be left out.
        // It reads the token without a null check, so AtEnd has to be tested before it.
        const auto optionNext = [&] {
            const Token* t = r.Peek();
            return t->kind == Token::Kind::Word &&
                   (t->text == "kit" || t->text == "adverts" || t->text == "seed" || t->text == "units");
        };
        if (!r.AtEnd() && !optionNext())
            battle.mode = r.Word("a game mode");
        // Runs for a mode left out as well, so the default in Battle must be one of these names
        // too.
        if (battle.mode != "CaptureTheBase" && battle.mode != "LastManStanding" &&
            battle.mode != "MaintainMorale" && battle.mode != "Campaign")
            r.Fail("'" + battle.mode +
                   "' is not CaptureTheBase, LastManStanding, MaintainMorale or Campaign");
        if (!r.AtEnd() && !optionNext()) {
            // An entry stands for a slot, and None counts as one: Human,None,AI has three. A stray
            // comma gives an empty name, which the check below refuses.
            battle.teams = Split(r.Word("the teams, e.g. Human,AI"));
            if (battle.teams.size() < 2 || battle.teams.size() > 4)
                r.Fail("a game has 2 to 4 slots, not " + std::to_string(battle.teams.size()));
            for (const std::string& team : battle.teams)
                if (team != "Human" && team != "AI" && team != "None")
                    r.Fail("'" + team + "' is not Human, AI or None");
        }
        while (!r.AtEnd()) {
            if (r.TakeWord("kit")) {
                battle.kit = Split(r.Word("the kit's powerup ids, e.g. attack_range_50,flare"));
                // Split gives at least one part, so only the upper limit and empty ids need a
                // check: "flare," has two parts, the second of them empty, and fails.
                if (battle.kit.size() > 3 || std::any_of(battle.kit.begin(), battle.kit.end(),
                                                         [](const std::string& id) { return id.empty(); }))
                    r.Fail("a kit packs one to three powerup ids, separated by commas");
            } else if (r.TakeWord("adverts")) {
                battle.adverts = true;
            } else if (r.TakeWord("seed")) {
                const float seed = r.Number("a seed", false);
                if (seed < 0 || seed != std::floor(seed))
                    r.Fail("a seed is a whole number, 0 or more");
                battle.seed = static_cast<std::uint64_t>(seed);
            } else if (r.TakeWord("units")) {
                const float units = r.Number("a number of units", false);
                if (units < 1 || units != std::floor(units))
                    r.Fail("'units' takes a whole number, 1 or more");
                battle.startUnitCount = static_cast<int>(units);
            } else {
                r.Fail("expected kit, adverts, seed or units");
            }
        }
        return battle;
    }
    if (verb == "tutorial")
        return Tutorial{r.Word("a tutorial arena's scene")};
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
        // Chooses between the two forms of drag by the next token: drag @A @B goes to a target,
        // while drag @A 40 -10 moves 40 pixels right and 10 up. Since a point begins with the word
        // at, bare numbers here are always an offset.
        if (r.NextIsTarget()) {
            drag.to = r.TakeTarget();
        } else {
            drag.right = r.Number("a number of pixels", true);
            drag.down = r.Number("a number of pixels", true);
        }
        return drag;
    }
    if (verb == "swipe") {
        // Left only fills the field until the next line reads the real direction, which stands
        // after the target in the script.
        Swipe swipe{r.TakeTarget(), Direction::Left, device};
        swipe.direction = ParseDirection(r, true);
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
        // The name becomes part of a file name. Slashes are not among the allowed characters and a
        // leading dot is refused, which rules out ".." too, so a name cannot lead to another
        // folder. Quotes are accepted, but a space within them is not.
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
    if (verb == "profile")
        return ParseProfile(r);
    if (verb == "restart")
        return Restart{};
    r.Fail("unknown step '" + command + "'");
}

}  // namespace

// Writes a target in the script's own notation, for use in messages. Fractions of a pixel are cut
// off, so a point at 10.7 20.2 reads "at 10 20", and a name with spaces comes out without its
// quotes.
std::string Target::Describe() const {
    if (kind == Kind::Point)
        return "at " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    return kind == Kind::Text ? "\"" + name + "\"" : "@" + name;
}

// Starts at 1 to pass over "Unknown", so a script cannot name the key that stands for none. Case
// counts: Enter is found, enter is not.
std::optional<stage::Key> KeyNamed(std::string_view name) {
    for (std::size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name)
            return static_cast<stage::Key>(i);
    return std::nullopt;
}

// Works through the text once, line by line, and checks the order of steps and the nesting of
// blocks along the way. An empty script gives an empty list. Errors come in the order of the
// lines, except for a block left open, which shows only at the end.
std::vector<Step> ParseScript(std::string_view text) {
    std::vector<Step> steps;
    // Open `repeat` blocks: where the block's steps begin, how often, and its line.
    struct Block {
        std::size_t from;
        int times;
        int line;
    };
    // Used as a stack: the block opened last is closed first, which is what lets repeats stand
    // inside one another.
    std::vector<Block> blocks;
    int number = 0;
    while (!text.empty()) {
        // Counts blank and comment lines as well, so that the numbers in messages match the lines
        // of the script as an editor shows them.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // With no line break left the rest becomes empty and the loop ends after this line, so a
        // last line without a break is still read. A carriage return before the break stays in the
        // line, and Tokens skips it as white space.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<Token> tokens = Tokens(line, number);
        if (tokens.empty())
            continue;
        if (tokens.front().kind != Token::Kind::Word)
            throw ScriptError(number, "a step begins with its name, not '" + tokens.front().text + "'");
        const std::string command = tokens.front().text;
        tokens.erase(tokens.begin());
        Reader reader(std::move(tokens), number);
        // repeat and end are handled here and not in ParseStep because they give no step of their
        // own; they only change the list built so far.
        if (command == "repeat") {
            const float times = reader.Number("a number of times", false);
            // The limit holds for one block. Blocks inside one another multiply, as all the copies
            // are really made in the list.
            if (times < 1 || times != std::floor(times) || times > 1000)
                throw ScriptError(number, "'repeat' takes a whole number of times, 1 to 1000");
            reader.End();
            // The current length of the list is the index the block's first step will get.
            blocks.push_back({steps.size(), static_cast<int>(times), number});
            continue;
        }
        if (command == "end") {
            reader.End();
            if (blocks.empty())
                throw ScriptError(number, "'end' without a 'repeat'");
            const Block block = blocks.back();
            blocks.pop_back();
            // The steps are in the list once already, so only times - 1 copies are added: with
            // repeat 3 around two steps, 2 grow to 6. An inner block is unrolled before its outer
            // one closes and is copied with it. The body is copied out first because inserting may
            // move the list's storage, and a range within the list itself must not be inserted
            // into it.
            const std::vector<Step> body(steps.begin() + static_cast<std::ptrdiff_t>(block.from),
                                         steps.end());
            for (int i = 1; i < block.times; ++i)
                steps.insert(steps.end(), body.begin(), body.end());
            continue;
        }
        Action action = ParseStep(command, reader);
        // Comes before the checks on order, so a line with surplus words is reported for those
        // first.
        reader.End();
        // True for an empty list as well, so the same test serves the first step of the script and
        // a start or battle that follows profile lines.
        const bool onlyProfile = std::all_of(steps.begin(), steps.end(), [](const Step& step) {
            return std::holds_alternative<Profile>(step.action);
        });
        if (std::holds_alternative<Profile>(action) && !onlyProfile)
            throw ScriptError(number, "'profile' comes before every other step");
        if ((std::holds_alternative<Start>(action) || std::holds_alternative<Battle>(action)) && !onlyProfile)
            throw ScriptError(number,
                              std::string(std::holds_alternative<Start>(action) ? "'start'" : "'battle'") +
                                  " is the first step or none");
        // Needed besides the test above, because a block opened at the very top has no steps
        // before it and its first step would pass. Unrolled, such a step would stand in the list
        // more than once. It is refused even with repeat 1.
        if (!blocks.empty() &&
            (std::holds_alternative<Start>(action) || std::holds_alternative<Battle>(action) ||
             std::holds_alternative<Profile>(action)))
            throw ScriptError(number, "'" + command + "' cannot be repeated");
        // Copies made by a repeat keep this number, so a failure in any round points to the line
        // as written.
        steps.push_back({number, std::move(action)});
    }
    // When several blocks are open, the one opened last is named, by the line of its repeat and
    // not by the end of the script.
    if (!blocks.empty())
        throw ScriptError(blocks.back().line, "'repeat' without an 'end'");
    return steps;
}

}  // namespace drive
