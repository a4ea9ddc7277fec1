/*
 * Reads the text of a model source into materials, shapes, nodes, triangle budgets and sampling
 * settings. ParseModel walks the lines once from top to bottom and chooses by each line's keyword;
 * shape lines go to ParsePrimitive, which appends one primitive, or two when mirrored. Because
 * there is a single pass, the order of lines counts: `blend` sets the default for the shapes after
 * it, and materials must stand before the first shape. Primitives refer to materials by index, so
 * entries may be added or replaced in place but not reordered.
 */
#include "model_source.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "source_lines.h"
#include "stage/world/math.h"

namespace bake {
namespace {

glm::vec3 ToVec(const std::array<double, 3>& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

/// The stage's Euler convention: z, then x, then y, in degrees.
glm::mat3 Rotation(glm::vec3 degrees) {
    return glm::mat3_cast(stage::FromEuler(degrees));
}

// Returns the first exact match, or -1 for none. ParseModel also uses it to overwrite a material
// of the same name instead of adding a second, which keeps the names unique.
int FindMaterial(const std::vector<Material>& materials, std::string_view name) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// An empty result is no error here: it tells ParseModel to try the other statements.
std::optional<Shape> ShapeNamed(std::string_view word) {
    if (word == "sphere")
        return Shape::Sphere;
    if (word == "capsule")
        return Shape::Capsule;
    if (word == "box")
        return Shape::Box;
    if (word == "cylinder")
        return Shape::Cylinder;
    if (word == "torus")
        return Shape::Torus;
    return std::nullopt;
}

// The material comes first on the line, and the keys after it may stand in any order; a repeated
// key replaces its earlier value. Checks that need several keys therefore wait until the whole
// line has been read.
void ParsePrimitive(SourceLine& line, Shape shape, ModelSource& model, float defaultBlend) {
    Primitive p;
    p.shape = shape;
    p.line = line.Number();
    // Copied at this point, so a later `blend` line leaves this shape alone, while a `blend` key
    // on its own line overrides the default.
    p.blend = defaultBlend;
    const std::string slot = line.Word("a material");
    bool mirror = false;
    // `at` and `from` both fill p.a, so the value cannot tell which one was written. The flags
    // can, and they also tell a missing key from one given as zero.
    bool hasAt = false, hasFrom = false, hasTo = false, hasRadius = false, hasSize = false, hasRing = false;
    glm::vec3 turn{0.0f};
    while (!line.AtEnd()) {
        const std::string key = line.Word("a key");
        if (key == "at") {
            p.a = ToVec(line.Vector("'at'"));
            hasAt = true;
        } else if (key == "from") {
            p.a = ToVec(line.Vector("'from'"));
            hasFrom = true;
        } else if (key == "to") {
            p.b = ToVec(line.Vector("'to'"));
            hasTo = true;
        } else if (key == "radius") {
            p.radius = static_cast<float>(line.Positive("'radius'"));
            hasRadius = true;
        } else if (key == "ring") {
            p.ring = static_cast<float>(line.Positive("'ring'"));
            hasRing = true;
        } else if (key == "size") {
            const glm::vec3 size = ToVec(line.Vector("'size'"));
            if (size.x <= 0 || size.y <= 0 || size.z <= 0)
                line.Fail("a box's size must be above zero on every axis");
            // Stored as half extents: a size of 2 1 4 becomes 1 0.5 2.
            p.half = size * 0.5f;
            hasSize = true;
        } else if (key == "round") {
            p.round = static_cast<float>(line.Number("'round'"));
            if (p.round < 0)
                line.Fail("'round' cannot be negative");
        } else if (key == "turn") {
            turn = ToVec(line.Vector("'turn'"));
        } else if (key == "scale") {
            p.scale = ToVec(line.Vector("'scale'"));
            if (p.scale.x <= 0 || p.scale.y <= 0 || p.scale.z <= 0)
                line.Fail("'scale' must be above zero on every axis");
        } else if (key == "blend") {
            p.blend = static_cast<float>(line.Number("'blend'"));
            if (p.blend < 0)
                line.Fail("'blend' cannot be negative");
        } else if (key == "mirror") {
            mirror = true;
        } else if (key == "cut") {
            p.cut = true;
        } else {
            line.Fail(fmt::format("'{}' is not something a {} has", key, line.Keyword()));
        }
    }
    const auto require = [&](bool has, std::string_view key) {
        if (!has)
            line.Fail(fmt::format("a {} needs '{}'", line.Keyword(), key));
    };
    switch (shape) {
        case Shape::Sphere:
            require(hasAt, "at");
            require(hasRadius, "radius");
            break;
        case Shape::Capsule:
        case Shape::Cylinder:
            require(hasFrom, "from");
            require(hasTo, "to");
            require(hasRadius, "radius");
            // The two ends give a cylinder its axis, so they must differ; a capsule with equal
            // ends passes.
            if (shape == Shape::Cylinder && glm::length(p.b - p.a) <= 0)
                line.Fail("a cylinder's ends must differ");
            break;
        case Shape::Box:
            require(hasAt, "at");
            require(hasSize, "size");
            // The limit is set by the thinnest side: a box of size 0.2 0.1 0.4 allows a rounding
            // of up to 0.05. Checking here rather than at the key lets `round` stand before
            // `size`.
            if (p.round > std::min({p.half.x, p.half.y, p.half.z}))
                line.Fail("'round' is larger than half the box");
            break;
        case Shape::Torus:
            require(hasAt, "at");
            require(hasRing, "ring");
            require(hasRadius, "radius");
            break;
    }
    if (p.cut) {
        // The slot word is read for cuts as well, so the keys begin at the same place on each
        // shape line. A cut then keeps the material index a new Primitive starts with.
        if (slot != "-")
            line.Fail("a cut takes no material: write '-'");
    } else {
        p.material = FindMaterial(model.materials, slot);
        if (p.material < 0)
            line.Fail(fmt::format("there is no material '{}'", slot));
    }
    // The transpose of a rotation is its inverse, so this takes directions in the model into the
    // shape's own axes. Without `turn` it is the identity.
    p.toLocal = glm::transpose(Rotation(turn));
    model.primitives.push_back(p);
    if (mirror) {
        // Mirrors across the plane x = 0, so a sphere at 0.3 1 0 gets a twin at -0.3 1 0. Applying
        // the flip before the original's toLocal brings a mirrored point to the same local
        // coordinates as its counterpart, which makes turned shapes come out as true mirror
        // images. The copy shares the material, blend, cut and line number, and directly follows
        // the original in the list.
        const glm::mat3 flip(-1, 0, 0, 0, 1, 0, 0, 0, 1);
        Primitive m = p;
        m.a.x = -m.a.x;
        m.b.x = -m.b.x;
        m.toLocal = p.toLocal * flip;
        model.primitives.push_back(m);
    }
}

}  // namespace

// The palette each model starts with, so shapes can name these without a `material` line. The
// initialisers follow the member order of Material, and reordering those members would silently
// swap the numbers. The position in this list is the index primitives store, and it also sets the
// order of the baked materials.
std::vector<Material> DefaultMaterials() {
    return {
        {"team", {0.18f, 0.40f, 0.86f}, 0.22f, 0.0f, 0.0f},
        {"skin", {0.89f, 0.68f, 0.53f}, 0.55f, 0.0f, 0.0f},
        {"metal", {0.46f, 0.47f, 0.50f}, 0.35f, 0.85f, 0.0f},
        {"gunmetal", {0.17f, 0.17f, 0.19f}, 0.4f, 0.7f, 0.0f},
        {"cloth", {0.56f, 0.51f, 0.37f}, 0.8f, 0.0f, 0.0f},
        {"leather", {0.42f, 0.27f, 0.15f}, 0.6f, 0.0f, 0.0f},
        {"wood", {0.56f, 0.37f, 0.20f}, 0.7f, 0.0f, 0.0f},
        {"darkwood", {0.33f, 0.20f, 0.11f}, 0.55f, 0.0f, 0.0f},
        {"stone", {0.58f, 0.57f, 0.53f}, 0.9f, 0.0f, 0.0f},
        {"concrete", {0.66f, 0.65f, 0.61f}, 0.85f, 0.0f, 0.0f},
        {"sand", {0.78f, 0.69f, 0.49f}, 0.9f, 0.0f, 0.0f},
        {"earth", {0.42f, 0.31f, 0.21f}, 0.95f, 0.0f, 0.0f},
        {"leaf", {0.30f, 0.50f, 0.22f}, 0.8f, 0.0f, 0.0f},
        {"bark", {0.36f, 0.26f, 0.17f}, 0.9f, 0.0f, 0.0f},
        {"stand", {0.14f, 0.15f, 0.16f}, 0.3f, 0.0f, 0.0f},
        {"plaster", {0.86f, 0.82f, 0.74f}, 0.9f, 0.0f, 0.0f},
        {"brick", {0.62f, 0.33f, 0.25f}, 0.9f, 0.0f, 0.0f},
        {"fabric", {0.80f, 0.18f, 0.16f}, 0.85f, 0.0f, 0.0f},
        {"glow", {1.0f, 0.93f, 0.78f}, 0.5f, 0.0f, 1.0f},
        {"wire", {0.30f, 0.30f, 0.32f}, 0.45f, 0.9f, 0.0f},
        {"rubber", {0.10f, 0.10f, 0.11f}, 0.7f, 0.0f, 0.0f},
    };
}

ModelSource ParseModel(std::string_view file, std::string_view text) {
    ModelSource model;
    model.file = file;
    model.materials = DefaultMaterials();
    float blend = 0.04f;
    bool seenShape = false;
    for (SourceLine& line : SplitLines(file, text)) {
        const std::string& key = line.Keyword();
        if (std::optional<Shape> shape = ShapeNamed(key)) {
            ParsePrimitive(line, *shape, model, blend);
            seenShape = true;
            continue;
        }
        if (key == "cell") {
            model.cell = static_cast<float>(line.Positive("a sampling step"));
            // Both sides are floats, so `cell 0.001` itself still passes.
            if (model.cell < 0.001f)
                line.Fail("'cell' below a millimetre would take too long to bake");
        } else if (key == "blend") {
            blend = static_cast<float>(line.Number("a blend radius"));
            if (blend < 0)
                line.Fail("'blend' cannot be negative");
        } else if (key == "lods") {
            // Replaces whatever budgets were there before, defaults included; without the clear,
            // the first number would be compared with an old one. The budgets must fall strictly,
            // so 3000 1200 300 is accepted and 300 300 is not.
            model.budgets.clear();
            while (!line.AtEnd()) {
                const int budget = line.Integer("a triangle budget");
                if (budget < 4)
                    line.Fail("a detail level needs at least 4 triangles");
                if (!model.budgets.empty() && budget >= model.budgets.back())
                    line.Fail("each detail level must have fewer triangles than the one before");
                model.budgets.push_back(budget);
            }
            if (model.budgets.empty())
                line.Fail("'lods' needs at least one triangle budget");
        } else if (key == "ground") {
            const std::string word = line.Word("'on' or 'off'");
            if (word != "on" && word != "off")
                line.Fail(fmt::format("'ground' is 'on' or 'off', not '{}'", word));
            model.ground = word == "on";
        } else if (key == "material") {
            Material m;
            m.name = line.Word("a name");
            // Shapes already parsed hold indices into the list, so replacing a material in place
            // later on would change their look after the fact.
            if (seenShape)
                line.Fail("materials are defined before the first shape");
            m.colour = ToVec(line.Vector("a colour"));
            if (glm::any(glm::lessThan(m.colour, glm::vec3(0))) || glm::any(glm::greaterThan(m.colour, glm::vec3(1))))
                line.Fail("a colour's parts lie between 0 and 1");
            while (!line.AtEnd()) {
                const std::string option = line.Word("an option");
                // Reads the number that follows the option's word and checks its range; `what` is
                // the label used in the messages.
                const auto unit = [&](std::string_view what) {
                    const double v = line.Number(what);
                    if (v < 0 || v > 1)
                        line.Fail(fmt::format("'{}' lies between 0 and 1", what));
                    return static_cast<float>(v);
                };
                if (option == "rough")
                    m.roughness = unit("rough");
                else if (option == "metal")
                    m.metallic = unit("metal");
                else if (option == "glow")
                    m.emission = unit("glow");
                else
                    line.Fail(fmt::format("'{}' is not an option of a material", option));
            }
            // A material of the same name is replaced whole and keeps its index. Options left out
            // take the values of a new Material, not those of the entry replaced: "material team 1
            // 0 0" does not keep team's roughness of 0.22.
            if (int existing = FindMaterial(model.materials, m.name); existing >= 0)
                model.materials[existing] = m;
            else
                model.materials.push_back(m);
            continue;
        } else if (key == "node") {
            Node node;
            node.name = line.Word("a name");
            if (line.Word("'at'") != "at")
                line.Fail("a node is written 'node NAME at X Y Z'");
            node.position = ToVec(line.Vector("'at'"));
            // Names are compared before the node is added, so they stay unique within a model, and
            // the baked file has one node for each.
            for (const Node& other : model.nodes)
                if (other.name == node.name)
                    line.Fail(fmt::format("there is a node '{}' already", node.name));
            model.nodes.push_back(node);
        } else {
            line.Fail(fmt::format("'{}' is not a statement of a model", key));
        }
        // Shape and material lines have already read to their end and skip this by `continue`. It
        // serves the statements that read a fixed number of words, where something may be left
        // over.
        line.End();
    }
    // An empty source fails here just as one made only of cuts does. A model that passes can still
    // lose its whole surface to its cuts, which BakeModel finds after meshing. The message names
    // the file but no line, since the fault belongs to the source as a whole.
    bool solid = false;
    for (const Primitive& p : model.primitives)
        solid = solid || !p.cut;
    if (!solid)
        throw BakeError(fmt::format("{}: a model needs at least one shape that is not a cut", file));
    return model;
}

}  // namespace bake
