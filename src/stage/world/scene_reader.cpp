/*
 * Turns the blueprints of scenes and templates into live objects, all or nothing. Both entry
 * points finish their blueprints first, then hand them to `Transaction`, which opens a wake batch
 * and lets a `Builder` create the objects, run the deferred references and only then switch off
 * the inactive ones. References put aside while fields are read wait in the shared `Reading`, and
 * the builder looks up their paths in its own tree of nodes. The `Reading` has to outlive that
 * work, because blueprint values point into the files it parsed.
 */
#include "stage/world/scene_reader.h"

#include <deque>
#include <map>

#include <nlohmann/json.hpp>

#include "stage/world/content.h"
#include "stage/world/object_blueprint.h"
#include "stage/world/scene_data.h"
#include "stage/world/stage.h"

namespace stage {
namespace {

using scene_data::Json;
using scene_data::ObjectBlueprint;
using scene_data::Reading;
using scene_data::Sourced;
using scene_data::SourcedReader;

/// Makes the objects of blueprints, resolves their references once all exist, and undoes
/// everything when any of it fails.
class Builder final : public ReferenceResolver {
public:
    explicit Builder(Reading& reading) : reading_(reading), stage_(reading.GetStage()) {}

    /// A root of `scene`, or of the active scene when null, or a child of `parent`.
    Object& Build(const ObjectBlueprint& blueprint, Scene* scene, Object* parent) {
        Node& node = BuildNode(blueprint, scene, parent, true);
        // Recorded once the whole tree is built, unlike `made_`, which must know the root before
        // anything below it can throw.
        roots_.push_back(&node);
        return *node.object;
    }

    /// Runs the deferred references; a reference may defer more work, which runs too.
    void ResolveReferences() {
        // `TakeDeferred` leaves an empty list behind, so work deferred by a running reference
        // lands in the next round instead of changing the vector being walked.
        for (auto work = reading_.TakeDeferred(); !work.empty(); work = reading_.TakeDeferred()) {
            for (scene_data::Deferred& deferred : work) {
                // `ResolveObject` and `Fail` take the frame and the place from here, so they may
                // be called only while a deferred reference runs.
                current_ = &deferred;
                deferred.resolve(*this);
            }
        }
        current_ = nullptr;
    }

    /// Sets each object's own active state, as stated (all were made active).
    void ApplyActiveStates() {
        for (Node& node : nodes_)
            if (!node.active)
                node.object->SetActive(false);
    }

    /// Destroys at once every object made so far: none has woken yet.
    void Undo() noexcept {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            if (Object* object = it->Get()) {
                try {
                    stage_.DestroyImmediate(*object);
                } catch (const std::exception& e) {
                    stage_.Log().Errorf("undoing a scene that failed to load: {}", e.what());
                }
            }
        }
        made_.clear();
    }

    Object* ResolveObject(std::string_view path) override {
        // Without this check "Canvas/" would resolve to Canvas, since nothing is left to look up
        // after the slash.
        if (path.empty() || path.back() == '/')
            return nullptr;
        std::string_view rest = path;
        const Node* at = nullptr;
        // A scene path starts with the name of a root: "Canvas/Back Button" gives `first`
        // "Canvas", and `rest` becomes "Back Button". Of roots that share a name, the first one
        // built wins.
        if (current_->frame == scene_data::kSceneFrame) {
            std::string_view first = rest.substr(0, rest.find('/'));
            for (const Node* root : roots_) {
                if (root->name == first) {
                    at = root;
                    break;
                }
            }
            if (!at)
                return nullptr;
            rest = first.size() == rest.size() ? std::string_view{} : rest.substr(first.size() + 1);
        } else {
            // A template path starts below the instance's root, so that root's own name is not
            // part of it: "." leaves nothing to descend, and "./Panel" is the same as "Panel".
            auto frame = frames_.find(current_->frame);
            if (frame == frames_.end())
                return nullptr;
            at = frame->second;
            if (rest == ".")
                rest = {};
            else if (rest.starts_with("./"))
                rest.remove_prefix(2);
        }
        // Goes down one name per turn, taking the first child that matches. A name that is not
        // found makes `at` null, which ends the loop and gives null.
        while (at && !rest.empty()) {
            std::size_t slash = rest.find('/');
            std::string_view name = rest.substr(0, slash);
            const Node* next = nullptr;
            for (const Node* child : at->children) {
                if (child->name == name) {
                    next = child;
                    break;
                }
            }
            at = next;
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        return at ? at->object : nullptr;
    }

    [[noreturn]] void Fail(const std::string& message) override {
        throw SceneError(*current_->file, scene_data::ShownPlace(current_->place),
                         scene_data::Labelled(current_->label, message));
    }

private:
    // What path lookup needs to know of a made object. Names are compared with `name` as the
    // blueprint gave it, not with the live object.
    struct Node {
        Object* object = nullptr;
        std::string name;
        bool active = true;
        std::vector<const Node*> children;
    };

    // Makes one object and, by recursion, its children. `parent` decides the place if given, then
    // `scene`, then the stage's default. References are not resolved here, as their targets may
    // not exist yet.
    Node& BuildNode(const ObjectBlueprint& blueprint, Scene* scene, Object* parent, bool top) {
        Object& object = parent  ? stage_.CreateObject(blueprint.name, *parent)
                         : scene ? stage_.CreateObject(blueprint.name, *scene)
                                 : stage_.CreateObject(blueprint.name);
        // Listed before any field is read, so that `Undo` finds the root even when a later line
        // throws halfway through its tree.
        if (top)
            made_.emplace_back(object);
        Node& node = nodes_.emplace_back();
        node.object = &object;
        node.name = blueprint.name;
        // An object may stand for several frames, and each of their numbers then leads to this
        // same node.
        for (int frame : blueprint.frames)
            frames_[frame] = &node;

        auto reader = [this](const Sourced& value) { return SourcedReader(reading_, value, ""); };
        Transform& transform = object.GetTransform();
        // A member that the blueprint leaves out is not touched, so the object keeps the value it
        // was created with. The same holds for the members below.
        if (blueprint.position) {
            Vec3 position{};
            ReadField(reader(*blueprint.position), position);
            transform.SetLocalPosition(position);
        }
        if (blueprint.rotation) {
            Quat rotation{};
            ReadField(reader(*blueprint.rotation), rotation);
            transform.SetLocalRotation(rotation);
        }
        if (blueprint.scale) {
            Vec3 scale{};
            ReadField(reader(*blueprint.scale), scale);
            transform.SetLocalScale(scale);
        }
        if (blueprint.tag) {
            std::string tag;
            ReadField(reader(*blueprint.tag), tag);
            object.SetTag(std::move(tag));
        }
        if (blueprint.layer) {
            SourcedReader value = reader(*blueprint.layer);
            if (!value.IsString())
                value.Fail("expected the name of a layer");
            int layer = stage_.LayerIndex(value.String());
            if (layer < 0)
                value.Fail("unknown layer \"" + value.String() + "\"");
            object.SetLayer(layer);
        }
        // Only noted in the node: `ApplyActiveStates` acts on it after the references are
        // resolved.
        if (blueprint.active)
            ReadField(reader(*blueprint.active), node.active);

        for (const scene_data::ComponentBlueprint& entry : blueprint.components) {
            Component& component = object.AddComponent(entry.type->name);
            if (entry.enabled) {
                bool enabled = true;
                ReadField(reader(*entry.enabled), enabled);
                component.SetEnabled(enabled);
            }
            // Reading the fields may defer references to objects that are built later;
            // `ResolveReferences` sets those.
            entry.type->read(component, SourcedReader::Fields(reading_, entry.fields, entry.type->name));
        }
        // The child's place follows from its parent, so no scene is passed. It enters neither
        // `made_` nor `roots_`, and is reached through `children`.
        for (const ObjectBlueprint& child : blueprint.children)
            node.children.push_back(&BuildNode(child, nullptr, &object, false));
        return node;
    }

    Reading& reading_;
    Stage& stage_;
    std::deque<Node> nodes_;  // a deque keeps the addresses the nodes point at
    std::vector<const Node*> roots_;
    std::map<int, const Node*> frames_;
    std::vector<base::Ref<Object>> made_;  // the roots made, to undo a failure
    const scene_data::Deferred* current_ = nullptr;
};

/// Runs `build` inside one wake batch, so nothing wakes before every object exists and
/// every reference is set; on failure every object made is gone before the error leaves.
template <class F>
decltype(auto) Transaction(Reading& reading, F&& build) {
    // The batch is declared after the builder and so closes first on return. On failure `Undo`
    // runs in the handler while the batch is still open, before anything could wake.
    Builder builder(reading);
    WakeBatch batch(reading.GetStage());
    try {
        // `decltype(auto)` keeps an `Object&` a reference here and in the return type, where plain
        // `auto` would try to copy the object.
        decltype(auto) result = build(builder);
        builder.ResolveReferences();
        builder.ApplyActiveStates();
        return result;
    } catch (...) {
        builder.Undo();
        throw;
    }
}

}  // namespace

void ReadScene(Stage& stage, Scene& scene, std::string_view json, std::string_view file) {
    Reading reading(stage);
    const std::string name = file.empty() ? "scene \"" + scene.Name() + "\"" : std::string(file);
    const Json& document = reading.Parse(name, json);
    // Blueprint values hold a pointer to their file's name, so it must point at a string the
    // reading keeps.
    const std::string* own = &reading.KeepName(name);
    if (!document.is_object())
        throw SceneError(name, "/", "expected a scene like {\"objects\": [...]}");
    // Refusing unknown members means a misspelt "object" is an error and not a scene that silently
    // comes out empty.
    for (const auto& [key, value] : document.items())
        if (key != "objects" && key != "layers")
            throw SceneError(name, scene_data::MemberPlace("", key),
                             "unknown member \"" + key + "\" of a scene (objects, layers)");
    scene_data::BlueprintBuilder blueprints(reading, stage.GetContent());
    // Layers are handled before objects, whatever their order in the file. Either member may be
    // missing; without "objects" the scene is empty.
    if (auto layers = document.find("layers"); layers != document.end())
        blueprints.DefineLayers(*layers, own, "/layers");
    // Every template is read and checked before the first object is made.
    std::vector<ObjectBlueprint> roots;
    if (auto objects = document.find("objects"); objects != document.end()) {
        if (!objects->is_array())
            throw SceneError(name, "/objects", "expected a list of objects");
        for (std::size_t i = 0; i < objects->size(); ++i)
            roots.push_back(blueprints.SceneObject((*objects)[i], own, scene_data::ItemPlace("/objects", i)));
    }
    Transaction(reading, [&](Builder& builder) {
        for (const ObjectBlueprint& root : roots)
            builder.Build(root, &scene, nullptr);
        // `Transaction` stores the result of the call in a variable, so the lambda has to return
        // something; the value is not used.
        return 0;
    });
}

Object& ReadTemplate(Stage& stage, std::string_view templateName, Object* parent, const Vec3* position,
                     const Quat* rotation) {
    Reading reading(stage);
    // No other file asks for this template, so a failure to find it is reported against the
    // template's own name.
    const std::string& caller = reading.KeepName("templates/" + std::string(templateName) + ".json");
    scene_data::BlueprintBuilder blueprints(reading, stage.GetContent());
    ObjectBlueprint blueprint = blueprints.Template(std::string(templateName), &caller, "/");
    return Transaction(reading, [&](Builder& builder) -> Object& {
        Object& root = builder.Build(blueprint, nullptr, parent);
        // Applied after the blueprint's own transform, so the caller's values win, and before
        // anything wakes, so the first callbacks already see them.
        if (position)
            root.GetTransform().SetPosition(*position);
        if (rotation)
            root.GetTransform().SetRotation(*rotation);
        return root;
    });
}

}  // namespace stage
