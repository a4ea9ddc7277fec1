#pragma once
/// The description of an object once its templates are applied: what each template
/// in a chain of "extends" states, overridden by what extends it, and by the scene
/// object that names it. Components merge by type (the n-th of a type with the n-th),
/// their fields member by member; children merge by name; anything new is added.
/// Internal to the stage's world.

#include <optional>
#include <string>
#include <vector>

#include "stage/world/scene_data.h"

namespace stage {

class Content;

namespace scene_data {

struct ComponentBlueprint {
    const ComponentType* type = nullptr;
    Sourced at;  // the entry that named the component last
    std::optional<Sourced> enabled;
    Sourced fields;  // an object, merged from every file that sets fields
};

struct ObjectBlueprint {
    Sourced at;  // where the object was stated last
    std::string name = "Object";
    bool nameStated = false;  // else a template takes its own name
    std::optional<Sourced> tag, layer, active, position, rotation, scale;
    std::vector<ComponentBlueprint> components;
    std::vector<ObjectBlueprint> children;
    /// The template instances this object is the root of: their references are
    /// relative to it.
    std::vector<int> frames;
};

/// Turns template and scene JSON into blueprints; throws `SceneError` for every fault.
class BlueprintBuilder {
public:
    BlueprintBuilder(Reading& reading, Content& content) : reading_(reading), content_(content) {}

    /// A template's object as a new instance, named at `file`/`place` (for errors).
    /// `depth` is how deep the object lies in what is being read.
    ObjectBlueprint Template(const std::string& name, const std::string* file, const std::string& place,
                             int depth = 0);
    /// An object of a scene (its references relative to the scene's roots).
    ObjectBlueprint SceneObject(const Json& json, const std::string* file, const std::string& place);
    /// Defines the layers of a top-level "layers" list.
    void DefineLayers(const Json& list, const std::string* file, const std::string& place);

private:
    ObjectBlueprint TemplateObject(const std::string& name, int frame, const std::string* file,
                                   const std::string& place, int depth);
    void Apply(ObjectBlueprint& blueprint, bool fresh, const Json& json, const std::string* file,
               const std::string& place, int frame, int depth);
    void ApplyComponents(ObjectBlueprint& blueprint, const Json& list, const std::string* file,
                         const std::string& place, int frame);

    Reading& reading_;
    Content& content_;
    std::vector<std::string> expanding_;  // the templates being read, outermost first
};

}  // namespace scene_data
}  // namespace stage
