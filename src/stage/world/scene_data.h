#pragma once
/// Scene data while it is read: parsed files, values that remember where they came
/// from (file, JSON-pointer place, and the root their references are relative to),
/// and the `DataReader` over them. Internal to the stage's world; only its .cpp files
/// include this, and it sees the JSON library's forward declarations only.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "stage/world/schema.h"

namespace stage::scene_data {

using Json = nlohmann::ordered_json;

/// The place of a member below `place`, with '~' and '/' escaped as JSON pointers do.
std::string MemberPlace(const std::string& place, std::string_view member);
std::string ItemPlace(const std::string& place, std::size_t index);
/// A place as messages show it: the top of a file is "/".
std::string ShownPlace(const std::string& place);

struct SourcedMember;

/// A value of scene data. When a template's value and an override are both objects
/// they merge member by member, so a value is either a plain JSON value or a list of
/// members that are values themselves, each from its own file.
struct Sourced {
    const Json* json = nullptr;  // null for a merged object
    const std::string* file = nullptr;
    std::string place;
    /// What relative references are relative to: `kSceneFrame` for the scene's roots,
    /// else the number of a template instance.
    int frame = -1;
    std::vector<SourcedMember> members;  // when merged

    bool IsMerged() const { return json == nullptr; }
    bool IsObject() const;
    /// Merges `over` into this one: objects member by member, anything else replaced.
    void MergeFrom(const Sourced& over, int depth = 0);
};

struct SourcedMember {
    std::string key;
    Sourced value;
};

inline constexpr int kSceneFrame = -1;

/// A reference or binding waiting for the whole scene, with where it was written.
struct Deferred {
    std::function<void(ReferenceResolver&)> resolve;
    const std::string* file;
    std::string place;
    std::string label;
    int frame;
};

/// One read of a scene, a template or an asset: the files it parsed (kept while the
/// values point into them) and the work deferred until every object exists.
class Reading {
public:
    explicit Reading(Stage& stage) : stage_(stage) {}
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    ~Reading();

    Stage& GetStage() const { return stage_; }

    /// Parses `text` as the file `name`; throws `SceneError` with line and column.
    const Json& Parse(std::string name, std::string_view text);
    /// A file this reading parsed already, or null: content does not change during a read.
    const Json* Parsed(std::string_view name) const;
    /// The name as kept by the reading, for values to point at.
    const std::string& KeepName(std::string name);

    /// A new template instance's frame number.
    int NewFrame() { return nextFrame_++; }

    void Defer(Deferred deferred) { deferred_.push_back(std::move(deferred)); }
    std::vector<Deferred> TakeDeferred() { return std::exchange(deferred_, {}); }

    /// Whether readers may defer; assets have no objects to refer to.
    bool allowReferences = true;

private:
    Stage& stage_;
    std::deque<std::string> names_;
    std::map<std::string, std::unique_ptr<Json>, std::less<>> documents_;
    std::vector<Deferred> deferred_;
    int nextFrame_ = 0;
};

/// Reads a `Sourced` value (or a plain JSON value below one). `label` says in failures
/// what is being read ("field \"speed\" of TurnControllerHelper").
class SourcedReader final : public DataReader {
public:
    /// A reader of the fields of a component or asset: its members are labelled
    /// with their field names.
    static SourcedReader Fields(Reading& reading, const Sourced& value, const std::string& typeName);

    SourcedReader(Reading& reading, const Sourced& value, std::string label);
    SourcedReader(Reading& reading, const Json& json, const std::string* file, std::string place, int frame,
                  std::string label);

    bool IsNull() const override;
    bool IsBool() const override;
    bool IsNumber() const override;
    bool IsString() const override;
    bool IsArray() const override;
    bool IsObject() const override;
    bool Bool() const override;
    double Number() const override;
    std::string String() const override;
    std::size_t Size() const override;
    std::unique_ptr<DataReader> At(std::size_t index) const override;
    std::unique_ptr<DataReader> Member(std::string_view name) const override;
    std::vector<std::string> MemberNames() const override;
    [[noreturn]] void Fail(const std::string& message) const override;
    void Defer(std::function<void(ReferenceResolver&)> resolve) const override;
    Stage& GetStage() const override;

private:
    Reading* reading_;
    const Sourced* merged_ = nullptr;
    const Json* json_ = nullptr;
    const std::string* file_;
    std::string place_;
    int frame_;
    std::string label_;
    std::string fieldsOf_;  // the type whose fields this object lists, if it does
};

/// "label: message", or the message alone.
std::string Labelled(const std::string& label, const std::string& message);

}  // namespace stage::scene_data
