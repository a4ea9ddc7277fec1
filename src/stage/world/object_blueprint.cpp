/*
 * Turns scene and template JSON into one merged description per object, without creating the
 * objects themselves. SceneObject and Template both lead to Apply, which lays one JSON object over
 * a blueprint, calls itself for children and goes back to Template when an object names one.
 * TemplateObject reads the base named by "extends" first and applies the overrides on the way
 * back, so the outermost statement wins. Values are kept as pointers into the JSON, together with
 * their file, place and frame, so the documents must outlive the blueprints.
 */
#include "stage/world/object_blueprint.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "stage/world/content.h"
#include "stage/world/stage.h"

namespace stage::scene_data {
namespace {

// Far deeper than any hierarchy content builds; it keeps hostile files from
// exhausting the stack.
constexpr int kMaxDepth = 128;

[[noreturn]] void Fail(const std::string* file, const std::string& place, const std::string& message) {
    throw SceneError(*file, ShownPlace(place), message);
}

// `json` must be an object, which callers check first: items() gives array elements their index as
// key, and that would be reported as an unknown member.
template <std::size_t N>
void CheckMembers(const Json& json, const std::array<std::string_view, N>& allowed, const std::string* file,
                  const std::string& place, std::string_view what) {
    for (const auto& [key, value] : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end())
            continue;
        std::string list;
        for (std::string_view name : allowed)
            list += (list.empty() ? "" : ", ") + std::string(name);
        Fail(file, MemberPlace(place, key),
             "unknown member \"" + key + "\" of " + std::string(what) + " (" + list + ")");
    }
}

// Keeps the address of `json`, not a copy, so it has to be a node of a document that stays alive,
// not a temporary.
Sourced At(const Json& json, const std::string* file, const std::string& place, int frame) {
    return Sourced{&json, file, place, frame, {}};
}

// A member stated as null is found too; nullptr means that it is absent.
const Json* Find(const Json& json, const char* member) {
    auto it = json.find(member);
    return it == json.end() ? nullptr : &*it;
}

// "ui/buttons/play" gives "play"; a name without a slash is returned whole.
std::string LastSegment(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

ObjectBlueprint BlueprintBuilder::Template(const std::string& name, const std::string* file,
                                           const std::string& place, int depth) {
    // One frame serves the whole "extends" chain, since the chain describes a single object. Using
    // the same template twice gives two frames, which keeps the references of the two instances
    // apart.
    int frame = reading_.NewFrame();
    ObjectBlueprint blueprint = TemplateObject(name, frame, file, place, depth);
    // Added after the object is built, so frames run from the innermost template outwards: if the
    // object of A names template B, the list is B's frame, then A's.
    blueprint.frames.push_back(frame);
    return blueprint;
}

ObjectBlueprint BlueprintBuilder::SceneObject(const Json& json, const std::string* file,
                                              const std::string& place) {
    ObjectBlueprint blueprint;
    Apply(blueprint, true, json, file, place, kSceneFrame, 0);
    return blueprint;
}

// Names are defined one by one, so those before a faulty item are already defined when this
// throws.
void BlueprintBuilder::DefineLayers(const Json& list, const std::string* file, const std::string& place) {
    if (!list.is_array())
        Fail(file, place, "expected a list of layer names");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (!item.is_string() || item.get<std::string>().empty())
            Fail(file, ItemPlace(place, i), "expected a layer name");
        // Rethrown as a SceneError, so that the message carries the file and the list item.
        try {
            reading_.GetStage().DefineLayer(item.get<std::string>());
        } catch (const std::exception& e) {
            Fail(file, ItemPlace(place, i), e.what());  // every layer has a name already
        }
    }
}

ObjectBlueprint BlueprintBuilder::TemplateObject(const std::string& name, int frame, const std::string* file,
                                                 const std::string& place, int depth) {
    // The name becomes part of a path below, so it is checked before anything is looked up.
    if (!Content::IsValidName(name))
        Fail(file, place, "\"" + name + "\" is not a template name");
    // `expanding_` holds the templates still being read, so meeting a name again means a template
    // needs itself. If x contains a, a extends b and b extends a, the list is x, a, b and the
    // message shows "a -> b -> a", leaving out x. Siblings may share a template, as its name is
    // taken off once it is done.
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        std::string cycle;
        for (auto it = std::find(expanding_.begin(), expanding_.end(), name); it != expanding_.end(); ++it)
            cycle += *it + " -> ";
        Fail(file, place, "templates extend or contain each other in a cycle: " + cycle + name);
    }
    std::string path = "templates/" + name + ".json";
    // A parsed document has to be reused: parsing the same path again would replace it and destroy
    // the nodes that earlier blueprints point to.
    const Json* parsed = reading_.Parsed(path);
    if (!parsed) {
        std::optional<std::string> text = content_.ReadText(path);
        if (!text)
            Fail(file, place, "unknown template \"" + name + "\" (there is no " + path + ")");
        parsed = &reading_.Parse(path, *text);
    }
    const Json& json = *parsed;
    // Faults inside the template are reported against its own file from here on, not against the
    // file that named it. The kept name has a lasting address, which the blueprint stores.
    const std::string* own = &reading_.KeepName(path);
    if (!json.is_object())
        Fail(own, "", "expected a template like {\"extends\": ..., \"object\": {...}}");
    CheckMembers(json, std::array<std::string_view, 3>{"extends", "object", "layers"}, own, "", "a template");
    if (const Json* layers = Find(json, "layers"))
        DefineLayers(*layers, own, "/layers");
    const Json* extends = Find(json, "extends");
    const Json* object = Find(json, "object");
    if (!extends && !object)
        Fail(own, "", "a template needs an \"object\", or \"extends\" and the changes in \"object\"");

    expanding_.push_back(name);
    ObjectBlueprint blueprint;
    if (extends) {
        if (!extends->is_string())
            Fail(own, "/extends", "expected the name of the template this one extends");
        // Frame and depth pass on unchanged, because the base describes this same object and not
        // one nested in it.
        blueprint = TemplateObject(extends->get<std::string>(), frame, own, "/extends", depth);
    } else {
        blueprint.at = At(json, own, "", frame);
    }
    // With a base the object is not fresh, so it may not state "template"; without one it may
    // start from another template.
    if (object)
        Apply(blueprint, !extends, *object, own, "/object", frame, depth);
    // Each level renames an object that has no stated name: "ui/panel" yields "panel", and
    // "ui/dialog" extending it yields "dialog". A name stated anywhere in the chain is kept,
    // because `nameStated` travels with the blueprint.
    if (!blueprint.nameStated)
        blueprint.name = LastSegment(name);
    expanding_.pop_back();
    return blueprint;
}

// Lays one JSON object over what the blueprint holds: stated members override, omitted ones keep
// their inherited value. `fresh` means that nothing is inherited yet.
void BlueprintBuilder::Apply(ObjectBlueprint& blueprint, bool fresh, const Json& json,
                             const std::string* file, const std::string& place, int frame, int depth) {
    // Children add one level and templates pass the depth on, so nesting is counted across files.
    // Level 128 is still accepted, 129 is refused.
    if (depth > kMaxDepth)
        Fail(file, place, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!json.is_object())
        Fail(file, place, "expected an object like {\"name\": ..., \"components\": [...]}");
    CheckMembers(json,
                 std::array<std::string_view, 10>{"name", "template", "tag", "layer", "active", "position",
                                                  "rotation", "scale", "components", "children"},
                 file, place, "an object");
    if (const Json* name = Find(json, "template")) {
        if (!fresh)
            Fail(file, MemberPlace(place, "template"),
                 "this object is inherited already; \"template\" can only start a new one");
        if (!name->is_string())
            Fail(file, MemberPlace(place, "template"), "expected the name of a template");
        // This assigns the whole blueprint, so it has to come before the other members are
        // applied, or it would wipe them out.
        blueprint = Template(name->get<std::string>(), file, MemberPlace(place, "template"), depth);
    }
    blueprint.at = At(json, file, place, frame);
    if (const Json* name = Find(json, "name")) {
        if (!name->is_string())
            Fail(file, MemberPlace(place, "name"), "expected a text");
        blueprint.name = name->get<std::string>();
        blueprint.nameStated = true;
    }
    struct Slot {
        const char* member;
        std::optional<Sourced> ObjectBlueprint::*field;
    };
    static constexpr Slot kSlots[] = {
        {"tag", &ObjectBlueprint::tag},           {"layer", &ObjectBlueprint::layer},
        {"active", &ObjectBlueprint::active},     {"position", &ObjectBlueprint::position},
        {"rotation", &ObjectBlueprint::rotation}, {"scale", &ObjectBlueprint::scale}};
    // Each of these values is replaced whole, so a stated "position" is not combined with the
    // inherited one. Their kind is not checked here.
    for (const Slot& slot : kSlots)
        if (const Json* value = Find(json, slot.member))
            blueprint.*slot.field = At(*value, file, MemberPlace(place, slot.member), frame);

    if (const Json* components = Find(json, "components"))
        ApplyComponents(blueprint, *components, file, MemberPlace(place, "components"), frame);

    if (const Json* children = Find(json, "children")) {
        const std::string listPlace = MemberPlace(place, "children");
        if (!children->is_array())
            Fail(file, listPlace, "expected a list of objects");
        // Each inherited child matches one stated child at most.
        std::vector<bool> matched(blueprint.children.size(), false);
        // `matched` covers the inherited children alone, so those added in this loop are not
        // candidates. With two inherited children "Arm" and three stated, the first two stated
        // ones change the inherited pair in order and the third is added.
        for (std::size_t i = 0; i < children->size(); ++i) {
            const Json& child = (*children)[i];
            const std::string childPlace = ItemPlace(listPlace, i);
            std::optional<std::size_t> match;
            // A child with "template" is added as a new one, even if its name equals an inherited
            // one. A child that is not an object also takes the adding path, where Apply reports
            // it with its place.
            if (child.is_object() && !child.contains("template")) {
                if (const Json* name = Find(child, "name"); name && name->is_string()) {
                    for (std::size_t c = 0; c < matched.size(); ++c) {
                        if (!matched[c] &&
                            blueprint.children[c].name == name->get_ref<const std::string&>()) {
                            match = c;
                            break;
                        }
                    }
                }
            }
            if (match) {
                matched[*match] = true;
                Apply(blueprint.children[*match], false, child, file, childPlace, frame, depth + 1);
            } else {
                ObjectBlueprint added;
                Apply(added, true, child, file, childPlace, frame, depth + 1);
                blueprint.children.push_back(std::move(added));
            }
        }
    }
}

void BlueprintBuilder::ApplyComponents(ObjectBlueprint& blueprint, const Json& list, const std::string* file,
                                       const std::string& place, int frame) {
    if (!list.is_array())
        Fail(file, place, "expected a list of components");
    std::vector<const ComponentType*> seen;  // to match the n-th of a type with the n-th
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string entryPlace = ItemPlace(place, i);
        if (!entry.is_object())
            Fail(file, entryPlace, "expected a component like {\"type\": ..., \"fields\": {...}}");
        CheckMembers(entry, std::array<std::string_view, 3>{"type", "enabled", "fields"}, file, entryPlace,
                     "a component");
        const Json* typeName = Find(entry, "type");
        if (!typeName)
            Fail(file, entryPlace, "a component needs a \"type\"");
        if (!typeName->is_string())
            Fail(file, MemberPlace(entryPlace, "type"), "expected the name of a component type");
        const ComponentType* type = FindComponentType(typeName->get<std::string>());
        if (!type)
            Fail(file, MemberPlace(entryPlace, "type"),
                 "unknown component \"" + typeName->get<std::string>() + "\"");

        // How many entries of this type came earlier in this list. For types A, B, A the last
        // entry has occurrence 1 and looks for the second A in the blueprint; if just one was
        // inherited, a new component is appended.
        const auto occurrence = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), type));
        seen.push_back(type);
        ComponentBlueprint* component = nullptr;
        std::size_t found = 0;
        for (ComponentBlueprint& existing : blueprint.components) {
            // `found` advances on entries of the same type alone, because && skips the right side
            // for others.
            if (existing.type == type && found++ == occurrence) {
                component = &existing;
                break;
            }
        }
        if (!component) {
            component = &blueprint.components.emplace_back();
            component->type = type;
            // No JSON value stands behind `fields` yet, so its origin is set by hand. It gives
            // errors a place even when no file states any fields.
            component->fields.file = file;
            component->fields.place = MemberPlace(entryPlace, "fields");
            component->fields.frame = frame;
        }
        component->at = At(entry, file, entryPlace, frame);
        if (const Json* enabled = Find(entry, "enabled"))
            component->enabled = At(*enabled, file, MemberPlace(entryPlace, "enabled"), frame);
        if (const Json* fields = Find(entry, "fields")) {
            const std::string fieldsPlace = MemberPlace(entryPlace, "fields");
            if (!fields->is_object())
                Fail(file, fieldsPlace, "expected an object of fields");
            // Names are checked before merging, while the file that states them is still at hand;
            // the values are not looked at here.
            for (const auto& [key, value] : fields->items()) {
                if (std::find(type->fieldNames.begin(), type->fieldNames.end(), key) ==
                    type->fieldNames.end())
                    Fail(file, MemberPlace(fieldsPlace, key),
                         "unknown field \"" + key + "\" of " + type->name);
            }
            // Fields not stated here keep their inherited value: speed 1 and size 3, overridden by
            // speed 2, give speed 2 and size 3. Each merged field remembers its own file and
            // frame.
            component->fields.MergeFrom(At(*fields, file, fieldsPlace, frame));
        }
    }
}

}  // namespace stage::scene_data
