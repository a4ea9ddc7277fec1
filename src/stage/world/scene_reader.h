#pragma once
/// Turns scene and template JSON into objects on the stage.
///
/// Scene file: {"objects": [OBJECT, ...]}
/// OBJECT: {"name": "Turn Controller", "template": "base_unit", "tag": "Arena Center",
///          "layer": "Unit", "active": true, "position": [x,y,z], "rotation": [x,y,z] (Euler degrees),
///          "scale": [x,y,z], "components": [{"type": "TurnControllerHelper", "enabled": true,
///          "fields": {...}}], "children": [OBJECT, ...]}
/// A reference field holds the path of an object from the scene's roots ("Canvas/Back Button"),
/// or, inside a template, from the template's root ("." is the root itself); null is none.
/// Every fault (unknown component or field, wrong type, dangling reference, bad JSON)
/// throws `SceneError` naming the file and the place, and leaves nothing half-built behind.

#include <string_view>

#include "stage/world/math.h"

namespace stage {

class Object;
class Scene;
class Stage;

/// Creates the scene's objects under `scene` and wakes them: every Awake and OnEnable
/// of the scene runs after all of its objects exist, in hierarchy order.
void ReadScene(Stage& stage, Scene& scene, std::string_view json, std::string_view file);

/// Creates an object from "templates/NAME.json" (following "extends") and wakes it.
Object& ReadTemplate(Stage& stage, std::string_view templateName, Object* parent, const Vec3* position,
                     const Quat* rotation);

}  // namespace stage
