/*
 * Registers types that cover many kinds of field and gives tests a stage to read them on. Each
 * type lists its members in Describe under the names that scene data uses, and an inline constant
 * next to it registers the type before the tests run. A test puts templates and assets into the
 * content with Add, then calls Load or Spawn; movers that wake write to the stage's log, and the
 * fixture collects those lines in wakes.
 */
#pragma once
/// Components, a record and an asset type for the scene-data tests, and a fixture with
/// a stage whose content lives in memory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/log.h"
#include "stage/world/content.h"
#include "stage/world/scene_reader.h"
#include "stage/world/scenes.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace scene_test {

enum class Mode { Walk, Run };

// A plain record, neither component nor asset, read as a nested value of a field. Describe is a
// template, so the record doesn't depend on a particular schema class.
struct Tuning {
    float a = 0;
    float b = 0;
    std::vector<int> steps;
    template <class S>
    static void Describe(S& schema) {
        schema.Field("a", &Tuning::a).Field("b", &Tuning::b).Field("steps", &Tuning::steps);
    }
};

class Tree : public stage::DataAsset {
public:
    float depth = 0;
    std::string label;
    // Lets one asset lead to another, including one that names itself, which must be reported as
    // an error.
    std::shared_ptr<Tree> next;
    static void Describe(stage::Schema<Tree>& schema) {
        schema.Field("depth", &Tree::depth).Field("label", &Tree::label).Field("next", &Tree::next);
    }
};
// Being inline, this is a single variable however many source files include the header, so the
// type is registered once per program.
inline const bool kTreeRegistered = stage::RegisterAsset<Tree>("SceneTestTree");

// A second asset type, for a field that is given an asset of the wrong kind.
class Palette : public stage::DataAsset {
public:
    std::vector<std::string> colours;
    static void Describe(stage::Schema<Palette>& schema) { schema.Field("colours", &Palette::colours); }
};
inline const bool kPaletteRegistered = stage::RegisterAsset<Palette>("SceneTestPalette");

class Other : public stage::Component {
public:
    int value = 0;
    static void Describe(stage::Schema<Other>& schema) { schema.Field("value", &Other::value); }
};
inline const bool kOtherRegistered = stage::RegisterComponent<Other>("SceneTestOther");

/// Writes "awake NAME" (and what its target is) to the stage's log as it wakes.
class Mover : public stage::Component {
public:
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string label;
    stage::Vec3 offset{0, 0, 0};
    stage::Quat turn{1, 0, 0, 0};
    std::vector<int> list;
    std::vector<bool> switches;
    Tuning tuning;
    Mode mode = Mode::Walk;
    std::optional<float> limit;
    base::Ref<stage::Object> target;
    // Scene data gives the path of an object here too, and that object must carry an Other.
    base::Ref<Other> other;
    std::vector<base::Ref<stage::Object>> path;
    std::shared_ptr<Tree> tree;
    stage::Binding onClick;

    // This and the next two are not listed in Describe, so scene data can't set them; they record
    // calls to the bindable methods.
    int hidden = 0;
    int lastValue = 0;
    std::string lastText;

    // A field or method can be named in scene data only if it is listed here, and under exactly
    // this text.
    static void Describe(stage::Schema<Mover>& schema) {
        schema.Field("speed", &Mover::speed)
            .Field("count", &Mover::count)
            .Field("flag", &Mover::flag)
            .Field("label", &Mover::label)
            .Field("offset", &Mover::offset)
            .Field("turn", &Mover::turn)
            .Field("list", &Mover::list)
            .Field("switches", &Mover::switches)
            .Field("tuning", &Mover::tuning)
            .Field("mode", &Mover::mode)
            .Field("limit", &Mover::limit)
            .Field("target", &Mover::target)
            .Field("other", &Mover::other)
            .Field("path", &Mover::path)
            .Field("tree", &Mover::tree)
            .Field("onClick", &Mover::onClick)
            .Method("OnHide", &Mover::OnHide)
            .Method("SetValue", &Mover::SetValue)
            .Method("SetText", &Mover::SetText)
            .Method("Explode", &Mover::Explode);
    }
    void OnHide() { ++hidden; }
    void SetValue(int value) { lastValue = value; }
    void SetText(std::string text) { lastText = std::move(text); }
    // Gives a binding something to call that fails.
    void Explode() { throw std::runtime_error("boom"); }

    // Reads the target on waking, so the log shows whether references were already filled in by
    // then. A mover on "A" with target "B" logs "awake A sees B".
    void Awake() override {
        std::string seen = target ? " sees " + target->Name() : "";
        GetStage().Log().Info("awake " + Owner().Name() + seen);
    }
};
inline const bool kMoverRegistered = stage::RegisterComponent<Mover>("SceneTestMover");

class SceneTest : public testing::Test {
protected:
    SceneTest() {
        stage.Log().AddSink([this](const base::LogRecord& record) {
            if (record.level == base::LogLevel::Info && record.message.starts_with("awake "))
                wakes.push_back(record.message.substr(6));
        });
    }

    void Add(std::string path, std::string text) {
        stage.GetContent().AddText(std::move(path), std::move(text));
    }

    /// Reads `json` as "scenes/test.json" into a new scene.
    stage::Scene& Load(std::string_view json) {
        // The counter goes up with each load, giving "test 1", "test 2" and so on, so one test can
        // load several scenes under different names.
        stage::Scene& scene = stage.GetScenes().CreateEmpty("test " + std::to_string(++scenes));
        stage::ReadScene(stage, scene, json, "scenes/test.json");
        return scene;
    }

    stage::Object& Spawn(std::string_view name, stage::Object* parent = nullptr) {
        return stage::ReadTemplate(stage, name, parent, nullptr, nullptr);
    }

    // Throws instead of returning null, so a wrong path ends the test with the path in the message
    // and callers can use the reference directly.
    static stage::Object& Child(stage::Object& object, std::string_view path) {
        stage::Object* child = object.FindChild(path);
        if (!child)
            throw std::runtime_error("no child " + std::string(path) + " under " + object.Path());
        return *child;
    }
    static Mover& MoverOf(const stage::Object& object) {
        Mover* mover = object.GetComponent<Mover>();
        if (!mover)
            throw std::runtime_error("no mover on " + object.Path());
        return *mover;
    }

    stage::Stage stage;
    std::vector<std::string> wakes;
    int scenes = 0;
};

}  // namespace scene_test
