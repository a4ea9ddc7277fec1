/*
 * Parses content into JSON and reads it back with the origin of each value, so that a fault can
 * name its file and place. Reading owns the documents and file names, and Sourced points into
 * them. MergeFrom lays one Sourced over another, after which the result lives in a member list
 * instead of a JSON node. SourcedReader offers both forms through the same calls and throws
 * SceneError when a value is not of the expected kind. The Reading must therefore outlive the
 * values and readers made from it.
 */
#include "stage/world/scene_data.h"

#include <set>

#include <nlohmann/json.hpp>

#include "stage/world/stage.h"

namespace stage::scene_data {
namespace {

// Where a parse error lies, from the byte nlohmann reports (1-based, the last byte read).
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    // Byte 0 is handled apart, since 0 - 1 would wrap to a huge unsigned value and point to the
    // end of the text.
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's message without its own prefix and position.
std::string ParseProblem(const std::string& what) {
    // Parse errors carry a position, which ends at the first ": " after "column "; what follows is
    // the problem itself. Other messages lose just the bracketed prefix.
    std::size_t at = what.find("column ");
    if (at != std::string::npos) {
        std::size_t colon = what.find(": ", at);
        if (colon != std::string::npos)
            return what.substr(colon + 2);
    }
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Finds a member stated twice in one object, which JSON readers silently settle by
// keeping one: in hand-written content it is a slip. Follows the parse to name the place.
class DuplicateFinder {
public:
    explicit DuplicateFinder(const std::string& file) : file_(file) {}

    // Called by nlohmann during the parse. `stack_` mirrors the open objects and arrays, and
    // returning true keeps the value in the document.
    bool operator()(int /*depth*/, nlohmann::detail::parse_event_t event, Json& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        switch (event) {
            case Event::object_start:
                stack_.push_back(Level{false, {}, {}, 0});
                break;
            case Event::array_start:
                stack_.push_back(Level{true, {}, {}, 0});
                break;
            case Event::key: {
                Level& level = stack_.back();
                level.key = parsed.get<std::string>();
                // Keys are collected per open object, so siblings may use the same ones. The
                // SceneError passes through the catch clauses in Parse, which take nlohmann's
                // exceptions.
                if (!level.keys.insert(level.key).second)
                    throw SceneError(file_, Place(), "\"" + level.key + "\" is stated twice in one object");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                // The closed container was itself a value of the one around it, so it is popped
                // before Next steps the index of the enclosing array.
                stack_.pop_back();
                Next();
                break;
            case Event::value:
                Next();
                break;
        }
        return true;
    }

private:
    struct Level {
        bool array;
        std::set<std::string> keys;
        std::string key;
        std::size_t index;
    };
    // Moves on to the next array item; in an object the next key event sets the position instead.
    // In [[1, 2], {"a": 1, "a": 2}] the inner array's end sets the outer index to 1, so the
    // repeated key is reported at /1/a.
    void Next() {
        if (!stack_.empty() && stack_.back().array)
            ++stack_.back().index;
    }
    std::string Place() const {
        std::string place;
        for (const Level& level : stack_)
            place = level.array ? ItemPlace(place, level.index) : MemberPlace(place, level.key);
        return place;
    }

    const std::string& file_;
    std::vector<Level> stack_;
};

}  // namespace

std::string ShownPlace(const std::string& place) {
    return place.empty() ? "/" : place;
}

// Escapes as a JSON Pointer does, so that a slash within a name is not taken for a separator:
// "a/b~c" adds "/a~1b~0c".
std::string MemberPlace(const std::string& place, std::string_view member) {
    std::string result = place;
    result += '/';
    for (char c : member) {
        if (c == '~')
            result += "~0";
        else if (c == '/')
            result += "~1";
        else
            result += c;
    }
    return result;
}

std::string ItemPlace(const std::string& place, std::size_t index) {
    return place + '/' + std::to_string(index);
}

std::string Labelled(const std::string& label, const std::string& message) {
    return label.empty() ? message : label + ": " + message;
}

bool Sourced::IsObject() const {
    // The merged form is tested first, because such a value has no JSON node to ask.
    return IsMerged() || json->is_object();
}

// Lays `over` on this value. Laying {"b": {"y": 3}, "c": 4} on {"a": 1, "b": {"x": 1, "y": 2}}
// leaves a at 1, b with x 1 and y 3, and c at 4.
void Sourced::MergeFrom(const Sourced& over, int depth) {
    // Deeper than any record a component holds: past it, the override replaces.
    constexpr int kMaxMergeDepth = 32;
    // Unless both sides are objects the override replaces the value whole, origin included; arrays
    // are thus not merged item by item.
    if (!IsObject() || !over.IsObject() || depth >= kMaxMergeDepth) {
        *this = over;
        return;
    }
    // Lists one level of members. Those taken from JSON get their own place and the file and frame
    // of their parent, so their origin survives the merge.
    auto expand = [](const Sourced& value) {
        std::vector<SourcedMember> members;
        if (value.IsMerged())
            return value.members;
        for (const auto& [key, item] : value.json->items())
            members.push_back(
                {key, Sourced{&item, value.file, MemberPlace(value.place, key), value.frame, {}}});
        return members;
    };
    // The members have to be taken before `json` is cleared, as expand reads them through it.
    // File, place and frame remain those of the first statement.
    if (!IsMerged()) {
        members = expand(*this);
        json = nullptr;
    }
    // expand returns a fresh list, so moving members out of it leaves `over` intact. Overridden
    // members keep their position and new ones go to the end.
    for (SourcedMember& member : expand(over)) {
        auto it = std::find_if(members.begin(), members.end(),
                               [&member](const SourcedMember& m) { return m.key == member.key; });
        if (it == members.end())
            members.push_back(std::move(member));
        else
            it->value.MergeFrom(member.value, depth + 1);
    }
}

// ---------------------------------------------------------------- reading

Reading::~Reading() = default;

// Returns the one kept copy of a name. Blueprints and readers hold its address, so kept names must
// neither move nor be dropped while those are in use.
const std::string& Reading::KeepName(std::string name) {
    for (const std::string& kept : names_)
        if (kept == name)
            return kept;
    return names_.emplace_back(std::move(name));
}

const Json* Reading::Parsed(std::string_view name) const {
    auto it = documents_.find(name);
    return it == documents_.end() ? nullptr : it->second.get();
}

// Parsing a name again replaces its document and invalidates pointers into the old one; ask Parsed
// first. Comments in the text are accepted.
const Json& Reading::Parse(std::string name, std::string_view text) {
    const std::string& file = KeepName(std::move(name));
    auto at = [&text](std::size_t byte) {
        auto [line, column] = LineAndColumn(text, byte);
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    try {
        auto document =
            std::make_unique<Json>(Json::parse(text.begin(), text.end(), DuplicateFinder(file),
                                               /*allow_exceptions=*/true, /*ignore_comments=*/true));
        // Stored once the parse has succeeded, so a failure leaves an earlier document of that
        // name in place. The document sits on the heap, so its address holds when the map changes.
        return *(documents_[file] = std::move(document));
    } catch (const Json::parse_error& e) {
        throw SceneError(file, at(e.byte), "malformed JSON: " + ParseProblem(e.what()));
    } catch (const Json::out_of_range& e) {
        // A number too large for a double; nlohmann names the number but not where it is.
        std::string message = ParseProblem(e.what());
        std::string place = "/";
        // The message quotes the number, so its first occurrence in the text gives the place. The
        // offset is 0-based and `at` expects a 1-based byte, hence the + 1. If nothing is quoted
        // or found, the place stays "/".
        if (std::size_t quote = message.find('\''); quote != std::string::npos) {
            std::string number = message.substr(quote + 1, message.rfind('\'') - quote - 1);
            if (std::size_t found = text.find(number); !number.empty() && found != std::string_view::npos)
                place = at(found + 1);
        }
        throw SceneError(file, place, "malformed JSON: " + message);
    } catch (const Json::exception& e) {
        throw SceneError(file, "/", "malformed JSON: " + ParseProblem(e.what()));
    }
}

// ---------------------------------------------------------------- reader

SourcedReader::SourcedReader(Reading& reading, const Sourced& value, std::string label)
    : reading_(&reading),
      merged_(value.IsMerged() ? &value : nullptr),
      json_(value.json),
      file_(value.file),
      place_(value.place),
      frame_(value.frame),
      label_(std::move(label)) {}

SourcedReader::SourcedReader(Reading& reading, const Json& json, const std::string* file, std::string place,
                             int frame, std::string label)
    : reading_(&reading),
      json_(&json),
      file_(file),
      place_(std::move(place)),
      frame_(frame),
      label_(std::move(label)) {}

// Reads a component's fields. For a merged value the reader keeps a pointer to `value`, which must
// outlive it. With `fieldsOf_` set, Member labels each field, as in: field "speed" of Mover.
// Readers below a field carry that label on.
SourcedReader SourcedReader::Fields(Reading& reading, const Sourced& value, const std::string& typeName) {
    SourcedReader reader(reading, value, "");
    reader.fieldsOf_ = typeName;
    return reader;
}

// A merged value has no JSON node, so this and the other kind tests except IsObject answer false
// for it.
bool SourcedReader::IsNull() const {
    return json_ && json_->is_null();
}
bool SourcedReader::IsBool() const {
    return json_ && json_->is_boolean();
}
bool SourcedReader::IsNumber() const {
    return json_ && json_->is_number();
}
bool SourcedReader::IsString() const {
    return json_ && json_->is_string();
}
bool SourcedReader::IsArray() const {
    return json_ && json_->is_array();
}
bool SourcedReader::IsObject() const {
    return merged_ || json_->is_object();
}

bool SourcedReader::Bool() const {
    if (!IsBool())
        Fail("expected true or false");
    return json_->get<bool>();
}
// Whole numbers are accepted and converted; a number written as text is not.
double SourcedReader::Number() const {
    if (!IsNumber())
        Fail("expected a number");
    return json_->get<double>();
}
std::string SourcedReader::String() const {
    if (!IsString())
        Fail("expected a text");
    return json_->get<std::string>();
}
std::size_t SourcedReader::Size() const {
    if (merged_)
        return merged_->members.size();
    // nlohmann reports size 1 for a plain number or text, so such values are given 0 here.
    return json_->is_array() || json_->is_object() ? json_->size() : 0;
}

std::unique_ptr<DataReader> SourcedReader::At(std::size_t index) const {
    if (!IsArray())
        Fail("expected an array");
    if (index >= json_->size())
        Fail("expected an item " + std::to_string(index));
    return std::make_unique<SourcedReader>(*reading_, (*json_)[index], file_, ItemPlace(place_, index),
                                           frame_, label_);
}

// Returns nullptr both for an absent member and for a value that is not an object; a member stated
// as null does get a reader.
std::unique_ptr<DataReader> SourcedReader::Member(std::string_view name) const {
    std::string label = fieldsOf_.empty() ? label_ : "field \"" + std::string(name) + "\" of " + fieldsOf_;
    if (merged_) {
        // A merged member brings its own file, place and frame, which may differ from those of its
        // neighbours.
        for (const SourcedMember& member : merged_->members)
            if (member.key == name)
                return std::make_unique<SourcedReader>(*reading_, member.value, std::move(label));
        return nullptr;
    }
    if (!json_->is_object())
        return nullptr;
    auto it = json_->find(std::string(name));
    if (it == json_->end())
        return nullptr;
    return std::make_unique<SourcedReader>(*reading_, *it, file_, MemberPlace(place_, name), frame_,
                                           std::move(label));
}

std::vector<std::string> SourcedReader::MemberNames() const {
    std::vector<std::string> names;
    if (merged_) {
        for (const SourcedMember& member : merged_->members)
            names.push_back(member.key);
    } else if (json_->is_object()) {
        for (const auto& [key, value] : json_->items())
            names.push_back(key);
    }
    return names;
}

void SourcedReader::Fail(const std::string& message) const {
    throw SceneError(*file_, ShownPlace(place_), Labelled(fieldsOf_.empty() ? label_ : fieldsOf_, message));
}

// Queues a reference to be resolved later. File, place and label go along for errors raised then,
// and the frame tells which template instance the reference is relative to.
void SourcedReader::Defer(std::function<void(ReferenceResolver&)> resolve) const {
    if (!reading_->allowReferences)
        Fail("references to objects cannot appear in an asset");
    reading_->Defer(Deferred{std::move(resolve), file_, place_, label_, frame_});
}

Stage& SourcedReader::GetStage() const {
    return reading_->GetStage();
}

}  // namespace stage::scene_data
