/*
 * Turns glTF files into meshes and materials in the renderer's terms, and keeps meshes, models and
 * tinted materials by key so that repeated requests share one object. A request for a mesh is
 * answered from the kept ones, then from the primitives, then by loading the model file its name
 * points to. Loading sorts the file's meshes into detail levels, reads each level into one mesh
 * with a submesh per material, and merges plain materials for the far levels. Meshes enter the
 * library through one method, which gives them their serial numbers.
 */
#include "stage/render/mesh_library.h"

#include <meshoptimizer.h>
#include <tiny_gltf.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "stage/render/primitives.h"
#include "stage/render/render_error.h"
#include "stage/world/content.h"

namespace stage {

namespace {

/// Reads accessor `index` as `components` floats per element (normalised integers too).
std::vector<float> ReadFloats(const tinygltf::Model& model, int index, int components,
                              const std::string& file) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw RenderError(file + ": accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& accessor = model.accessors[index];
    // Integer accessors fail here, normalised or not, since the copy below takes the bytes as
    // floats unchanged.
    if (tinygltf::GetNumComponentsInType(accessor.type) != components ||
        accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        throw RenderError(file + ": accessor " + std::to_string(index) + " is not of " +
                          std::to_string(components) + " floats");
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        throw RenderError(file + ": accessor " + std::to_string(index) + " has no buffer");
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
    // A stride of 0 means tightly packed elements: 12 bytes for three floats.
    const std::size_t stride = view.byteStride ? view.byteStride : components * sizeof(float);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a whole stride: 10 positions at stride 32
    // need 32 * 9 + 12 = 300 bytes past `start`. The test for `count > 0` comes first because
    // `count - 1` would wrap around at zero.
    if (accessor.count > 0 &&
        start + stride * (accessor.count - 1) + components * sizeof(float) > buffer.data.size())
        throw RenderError(file + ": accessor " + std::to_string(index) + " reaches past its buffer");
    std::vector<float> out(accessor.count * components);
    // Copied bytewise because an element need not lie at an address aligned for floats.
    for (std::size_t i = 0; i < accessor.count; ++i)
        std::memcpy(&out[i * components], buffer.data.data() + start + i * stride,
                    components * sizeof(float));
    return out;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int index, const std::string& file) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw RenderError(file + ": index accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& accessor = model.accessors[index];
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    if (accessor.type != TINYGLTF_TYPE_SCALAR || (size != 1 && size != 2 && size != 4) ||
        accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        throw RenderError(file + ": index accessor " + std::to_string(index) + " is not of whole numbers");
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
    // Zero again means packed, here one index after another.
    const std::size_t stride = view.byteStride ? view.byteStride : size;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + size > buffer.data.size())
        throw RenderError(file + ": index accessor " + std::to_string(index) + " reaches past its buffer");
    std::vector<std::uint32_t> out(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = buffer.data.data() + start + i * stride;
        std::uint32_t v = 0;
        if (size == 1)
            v = *p;
        else if (size == 2)
            v = static_cast<std::uint32_t>(p[0] | (p[1] << 8));
        else
            std::memcpy(&v, p, 4);
        out[i] = v;
    }
    return out;
}

/// Reads a colour accessor (three or four floats, or normalised bytes or shorts) as
/// one grey level a vertex.
std::vector<float> ReadGrey(const tinygltf::Model& model, int index, const std::string& file) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw RenderError(file + ": accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& accessor = model.accessors[index];
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    // Integer colours count only when flagged as normalised, because the sums below divide by the
    // full range of their type.
    const bool known =
        accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
        (accessor.normalized && (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                 accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
    if ((components != 3 && components != 4) || !known || accessor.bufferView < 0 ||
        accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        throw RenderError(file + ": colour accessor " + std::to_string(index) + " is not of colours");
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
    // The element's size includes alpha when there is one, so packed four-channel colours are
    // stepped over correctly although only three channels are read.
    const std::size_t element = static_cast<std::size_t>(components * size);
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + element > buffer.data.size())
        throw RenderError(file + ": colour accessor " + std::to_string(index) + " reaches past its buffer");
    std::vector<float> out(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = buffer.data.data() + start + i * stride;
        float sum = 0;
        // Alpha is left out of the mean. Bytes (255, 255, 0) give (1 + 1 + 0) / 3, about 0.667.
        for (int c = 0; c < 3; ++c) {
            if (size == 4) {
                float f;
                std::memcpy(&f, p + 4 * c, 4);
                sum += f;
            } else if (size == 2) {
                std::uint16_t u;
                std::memcpy(&u, p + 2 * c, 2);
                sum += u / 65535.0f;
            } else {
                sum += p[c] / 255.0f;
            }
        }
        // Float colours may lie outside 0 to 1, while occlusion is a share.
        out[i] = std::clamp(sum / 3, 0.0f, 1.0f);
    }
    return out;
}

float LinearToSrgb(double value) {
    // Clamping comes first, so a factor above 1 ends as full white in its channel. A linear 0.214
    // comes back as about 0.5, undoing `SrgbToLinear`.
    const double v = std::clamp(value, 0.0, 1.0);
    return static_cast<float>(v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

/// A glTF material in our terms: colours back to sRGB, roughness to smoothness.
std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& source) {
    // Only factors are taken over: `texture` stays empty, and an alpha mode other than "BLEND"
    // leaves the material opaque.
    auto material = std::make_shared<Material>();
    const auto& pbr = source.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
        material->color = {LinearToSrgb(pbr.baseColorFactor[0]), LinearToSrgb(pbr.baseColorFactor[1]),
                           LinearToSrgb(pbr.baseColorFactor[2]),
                           static_cast<float>(std::clamp(pbr.baseColorFactor[3], 0.0, 1.0))};
    material->metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
    // The scales run opposite ways: roughness 0.2 is smoothness 0.8.
    material->smoothness = 1 - static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    if (source.emissiveFactor.size() == 3)
        material->emission = {LinearToSrgb(source.emissiveFactor[0]), LinearToSrgb(source.emissiveFactor[1]),
                              LinearToSrgb(source.emissiveFactor[2])};
    material->transparent = source.alphaMode == "BLEND";
    return material;
}

/// The detail level a mesh's name gives ("LOD1", "rifleman_lod1"), if any.
std::optional<int> LevelOf(std::string_view name) {
    // Walks back over the trailing digits, so `digits` ends at the first of them. For
    // "rifleman_lod1" the head is "rifleman_lod" and the level 1; "crate12" has the head "crate"
    // and names no level.
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    // The limit of two digits also keeps the number within what `std::stoi` can hold.
    if (digits == name.size() || name.size() - digits > 2)
        return std::nullopt;
    const std::string_view head = name.substr(0, digits);
    if (head != "LOD" && !head.ends_with("_lod") && !head.ends_with("_LOD"))
        return std::nullopt;
    return std::stoi(std::string(name.substr(digits)));
}

/// How a detail level draws the file's materials: `target[m]` is the material that the
/// primitives of material m take, and `tint[m]` the linear colour their vertices carry.
struct MaterialMap {
    std::vector<int> target;
    std::vector<Vec3> tint;
};

MaterialMap Unmerged(std::size_t count) {
    // The identity map: a material stays itself, and its white tint leaves the vertex colour
    // without effect.
    MaterialMap map;
    for (std::size_t m = 0; m < count; ++m) {
        map.target.push_back(static_cast<int>(m));
        map.tint.emplace_back(1, 1, 1);
    }
    return map;
}

/// The map for the far levels: plain opaque materials (all but "team", the glowing and
/// the see-through) of one kind, metal or not, become one white material named
/// "*metal" or "*paint" with their colours in the vertices, so a far model costs two or
/// three draw calls rather than one per material. The merged finish is their mean.
MaterialMap MergedForDistance(ModelFile& file) {
    // Starts from the identity, so a material that joins no group keeps its own index and a white
    // tint. `map` covers just the materials present now, not those appended below.
    MaterialMap map = Unmerged(file.materials.size());
    const auto plain = [&](std::size_t m) {
        const Material& material = *file.materials[m];
        return file.materialNames[m] != "team" && material.emission == Vec3(0) && !material.transparent &&
               material.texture.empty();
    };
    for (const bool metal : {false, true}) {
        std::vector<std::size_t> members;
        // The metal pass also visits the "*paint" entry that the first pass may have appended. It
        // must not be picked, as `map` has no slot for it; its metallic is a mean of values under
        // 0.5, which keeps it on the paint side.
        for (std::size_t m = 0; m < file.materials.size(); ++m)
            if (plain(m) && (file.materials[m]->metallic >= 0.5f) == metal)
                members.push_back(m);
        // A lone material would save no draw call by being replaced.
        if (members.size() < 2)
            continue;
        auto merged = std::make_shared<Material>();
        // Both start from zero because the means are summed into them, and a new material's
        // smoothness is 0.5.
        merged->metallic = 0;
        merged->smoothness = 0;
        for (std::size_t m : members) {
            merged->metallic += file.materials[m]->metallic / static_cast<float>(members.size());
            merged->smoothness += file.materials[m]->smoothness / static_cast<float>(members.size());
            // This is the index the merged material gets when it is pushed after the loop, so the
            // push must stay below. In a file of three materials the first merged one is number 3.
            map.target[m] = static_cast<int>(file.materials.size());
            // Vertex colours are linear while material colours are sRGB. The merged material keeps
            // its white default, so the tint alone carries the colour.
            map.tint[m] = SrgbToLinear(Vec3(file.materials[m]->color));
        }
        file.materials.push_back(std::move(merged));
        file.materialNames.push_back(metal ? "*metal" : "*paint");
    }
    return map;
}

/// The meshes of one detail level (indices into the file's meshes) read into one mesh.
Mesh ReadLevel(const tinygltf::Model& model, const std::vector<int>& sources, const std::string& shownName,
               const MaterialMap& map, std::vector<int>& submeshMaterials) {
    Mesh mesh;
    // Primitives of one glTF material share a submesh, so a model costs a draw call per
    // material rather than per part; submeshes follow the file's order of materials.
    std::map<int, std::vector<std::uint32_t>> groups;
    for (int sourceIndex : sources) {
        const tinygltf::Mesh& source = model.meshes[sourceIndex];
        for (const tinygltf::Primitive& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
                throw RenderError(shownName + ": mesh \"" + source.name + "\" is not made of triangles");
            // Positions are the one attribute a primitive must have; their count sets how many
            // vertices it adds.
            auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end())
                throw RenderError(shownName + ": mesh \"" + source.name + "\" has no positions");
            // A negative material means none and is allowed; it is handled where the vertices and
            // groups are filled.
            if (primitive.material >= static_cast<int>(model.materials.size()))
                throw RenderError(shownName + ": mesh \"" + source.name + "\" names a missing material");
            const std::vector<float> positions = ReadFloats(model, position->second, 3, shownName);
            const std::size_t count = positions.size() / 3;
            std::vector<float> normals, uvs, grey;
            if (auto it = primitive.attributes.find("NORMAL"); it != primitive.attributes.end())
                normals = ReadFloats(model, it->second, 3, shownName);
            if (auto it = primitive.attributes.find("TEXCOORD_0"); it != primitive.attributes.end())
                uvs = ReadFloats(model, it->second, 2, shownName);
            if (auto it = primitive.attributes.find("COLOR_0"); it != primitive.attributes.end())
                grey = ReadGrey(model, it->second, shownName);
            // An empty list stands for an absent attribute, which leaves the vertex default; a
            // present one must match the positions, as the loop below indexes them together.
            if ((!normals.empty() && normals.size() != count * 3) ||
                (!uvs.empty() && uvs.size() != count * 2) || (!grey.empty() && grey.size() != count))
                throw RenderError(shownName + ": mesh \"" + source.name +
                                  "\" has attributes of unequal length");
            std::vector<std::uint32_t> indices;
            if (primitive.indices >= 0) {
                indices = ReadIndices(model, primitive.indices, shownName);
            } else {
                // Without an index list the vertices are taken in order, three to a triangle.
                indices.resize(count);
                for (std::size_t i = 0; i < count; ++i)
                    indices[i] = static_cast<std::uint32_t>(i);
            }
            if (indices.size() % 3 != 0)
                throw RenderError(shownName + ": mesh \"" + source.name + "\" has a broken triangle list");
            // Indices in a primitive count from its own first vertex. If 100 vertices are already
            // in the mesh, its index 2 becomes 102.
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (std::size_t i = 0; i < count; ++i) {
                Vertex v;
                // glTF is right-handed and the renderer left-handed, so x is negated, here and in
                // the normals.
                v.position = {-positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
                if (!normals.empty())
                    v.normal = Normalized({-normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]});
                if (!uvs.empty())
                    v.uv = {uvs[2 * i], uvs[2 * i + 1]};
                if (!grey.empty())
                    v.occlusion = grey[i];
                if (primitive.material >= 0)
                    v.color = map.tint[primitive.material];
                mesh.vertices.push_back(v);
            }
            // Mirroring the data and the space together keeps each face's winding as seen.
            std::vector<std::uint32_t>& group =
                groups[primitive.material >= 0 ? map.target[primitive.material] : -1];
            for (std::uint32_t index : indices) {
                // Checked against this primitive's count before `base` is added; afterwards a bad
                // index could land on another primitive's vertex unnoticed.
                if (index >= count)
                    throw RenderError(shownName + ": mesh \"" + source.name + "\" indexes a missing vertex");
                group.push_back(base + index);
            }
        }
    }
    // The map runs in ascending key order, so faces without a material (-1) come first and merged
    // materials, whose indices are highest, come last. `submeshMaterials` grows in step with the
    // submeshes: entry i belongs to submesh i.
    for (const auto& [material, group] : groups) {
        const auto first = static_cast<std::uint32_t>(mesh.indices.size());
        const auto length = static_cast<std::uint32_t>(group.size());
        mesh.indices.insert(mesh.indices.end(), group.begin(), group.end());
        // Reorders triangles within this submesh's own range for the GPU's vertex cache; the range
        // must not reach into other submeshes or their faces would change material.
        meshopt_optimizeVertexCache(mesh.indices.data() + first, mesh.indices.data() + first, length,
                                    mesh.vertices.size());
        mesh.submeshes.push_back({first, length});
        submeshMaterials.push_back(material);
    }
    if (mesh.submeshes.empty())
        throw RenderError(shownName + ": no mesh in it");
    // Submeshes exist by now, so this only measures the bounds.
    mesh.Finish();
    return mesh;
}

}  // namespace

ModelFile ReadGltf(const std::filesystem::path& file, const std::string& shownName) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                           : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!ok)
        throw RenderError(shownName + ": " + (error.empty() ? "cannot be read as glTF" : error));
    if (model.meshes.empty())
        throw RenderError(shownName + ": no mesh in it");
    ModelFile out;
    out.name = shownName;
    for (const tinygltf::Material& material : model.materials) {
        out.materials.push_back(ReadMaterial(material));
        out.materialNames.push_back(material.name);
    }
    // Meshes by detail level; a file that names no levels is one level of all its meshes.
    std::map<int, std::vector<int>> levels;
    // Once one mesh names a level, meshes that name none are left out of the model.
    for (int m = 0; m < static_cast<int>(model.meshes.size()); ++m)
        if (const std::optional<int> level = LevelOf(model.meshes[m].name))
            levels[*level].push_back(m);
    if (levels.empty())
        for (int m = 0; m < static_cast<int>(model.meshes.size()); ++m)
            levels[0].push_back(m);
    // Levels must run 0, 1, 2 without a gap, because their place in `out.levels` is their number.
    // With levels 0 and 2, the test at 2 compares against 1 and the message names level 1.
    int expected = 0;
    for (const auto& [level, meshes] : levels)
        if (level != expected++)
            throw RenderError(shownName + ": detail level " + std::to_string(expected - 1) + " is missing");
    // Must be built before the merge, which appends to `out.materials`; the loop below relies on
    // `near` covering the file's own materials only.
    const MaterialMap near = Unmerged(out.materials.size());
    const MaterialMap far = MergedForDistance(out);
    bool merges = false;
    for (std::size_t m = 0; m < near.target.size(); ++m) {
        // A target other than the material itself can only be a merged one, since the far map
        // began as the identity.
        const bool merged = far.target[m] != static_cast<int>(m);
        out.mergedInto.push_back(merged ? far.target[m] : -1);
        merges = merges || merged;
    }
    // The appended materials get -1 as well, so the list matches `out.materials` in length.
    out.mergedInto.resize(out.materials.size(), -1);
    const auto read = [&](const std::vector<int>& meshes, const MaterialMap& map, std::string name) {
        ModelFile::LevelMesh level;
        level.meshName = std::move(name);
        Mesh mesh = ReadLevel(model, meshes, shownName, map, level.submeshMaterials);
        mesh.name = level.meshName;
        level.mesh = std::make_shared<const Mesh>(std::move(mesh));
        return level;
    };
    for (const auto& [level, meshes] : levels) {
        // These names are the ones `Get` takes apart again: "models/tank.gltf",
        // "models/tank.gltf#lod1", "models/tank.gltf#lod1-apart".
        const std::string name = level == 0 ? shownName : shownName + "#lod" + std::to_string(level);
        ModelFile::Level& kept = out.levels.emplace_back();
        // The cast assigns only the `LevelMesh` part of the new level and leaves `apart` as it was
        // created.
        static_cast<ModelFile::LevelMesh&>(kept) = read(meshes, level == 0 ? near : far, name);
        // Far levels are read a second time with their own materials only if something was merged;
        // otherwise both readings would be the same.
        if (level > 0 && merges)
            kept.apart = read(meshes, near, name + "-apart");
    }
    return out;
}

std::shared_ptr<const ModelFile> MeshLibrary::GetModel(std::string_view name) {
    if (auto it = models_.find(name); it != models_.end())
        return it->second;
    // The name is checked before it is joined to the content root to form a path.
    if (!Content::IsValidName(name))
        throw RenderError(std::string(name) + ": not a valid content name");
    const std::filesystem::path file = stage_.GetContent().Root() / std::filesystem::path(name);
    if (!std::filesystem::is_regular_file(file))
        throw RenderError(std::string(name) + ": no such model file");
    ModelFile model = ReadGltf(file, std::string(name));
    // The meshes just read are const and have no serial yet, so each is copied into the library
    // and the level is pointed at the kept copy. This has to happen before the model itself
    // becomes const.
    for (ModelFile::Level& level : model.levels) {
        level.mesh = Keep(level.meshName, Mesh(*level.mesh));
        if (level.apart)
            level.apart->mesh = Keep(level.apart->meshName, Mesh(*level.apart->mesh));
    }
    auto kept = std::make_shared<const ModelFile>(std::move(model));
    // Stored only after loading succeeded, so a failed file is tried again on the next request.
    models_[std::string(name)] = kept;
    return kept;
}

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name) {
    // Kept meshes come first, so one put in with `Add` takes precedence over a primitive or file
    // of the same name.
    if (auto it = meshes_.find(name); it != meshes_.end())
        return it->second;
    if (auto primitive = MakePrimitive(name))
        return Keep(std::string(name), std::move(*primitive));
    // Without this a misspelt primitive would go on to be looked up as a model file and give a
    // misleading error.
    if (name.starts_with("primitive/"))
        throw RenderError(std::string(name) + ": no such primitive");
    std::string_view file = name;
    std::size_t level = 0;
    bool apart = false;
    // For "models/tank.gltf#lod1-apart" the file is "models/tank.gltf" and the rest "1-apart";
    // dropping the six characters of the suffix leaves level 1. A name without the mark asks for
    // level 0.
    if (const std::size_t mark = name.rfind("#lod"); mark != std::string_view::npos) {
        file = name.substr(0, mark);
        std::string_view digits = name.substr(mark + 4);
        if (digits.ends_with("-apart")) {
            apart = true;
            digits.remove_suffix(6);
        }
        // At most two digits are accepted, as in the mesh names, which also keeps `std::stoul` in
        // range.
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            throw RenderError(std::string(name) + ": not a detail level of a model");
        level = std::stoul(std::string(digits));
    }
    const std::shared_ptr<const ModelFile> model = GetModel(file);
    if (level >= model->levels.size())
        throw RenderError(std::string(name) + ": the model has " + std::to_string(model->levels.size()) +
                          " detail levels");
    const ModelFile::Level& found = model->levels[level];
    // A level without a separate reading already has its materials apart, so its ordinary mesh
    // answers the request.
    if (apart)
        return found.apart ? found.apart->mesh : found.mesh;
    return found.mesh;
}

std::shared_ptr<Material> MeshLibrary::Tinted(const std::shared_ptr<Material>& material, Vec4 color) {
    // The source's address and the exact colour form the key, so equal requests share one material
    // and a change made to it shows for all who hold it. The copy is taken at the first request
    // and does not follow later changes to the source. A null source gives a default material in
    // that colour.
    const std::pair key{material.get(), std::array<float, 4>{color.r, color.g, color.b, color.a}};
    if (auto it = tinted_.find(key); it != tinted_.end())
        return it->second.tinted;
    std::shared_ptr<Material> tinted = material ? material->Clone() : std::make_shared<Material>();
    tinted->color = color;
    tinted_[key] = {material, tinted};
    return tinted;
}

void MeshLibrary::Add(std::string name, Mesh mesh) {
    // The name is copied into the mesh here because the last line moves it away.
    mesh.name = name;
    mesh.Finish();
    Keep(std::move(name), std::move(mesh));
}

std::string MeshLibrary::AddGenerated(const std::string& prefix, Mesh mesh) {
    // The number is the serial that `Add` gives this mesh a moment later through `Keep`, which
    // then counts on, so two calls with the same prefix get different names: at 7, "line/Tank"
    // becomes "line/Tank#7".
    std::string name = prefix + "#" + std::to_string(nextSerial_);
    Add(name, std::move(mesh));
    return name;
}

void MeshLibrary::Remove(std::string_view name) {
    // Drops only the library's own reference: holders of the mesh keep it, and a loaded model
    // still hands out its level meshes. An unknown name does nothing.
    if (const auto found = meshes_.find(name); found != meshes_.end())
        meshes_.erase(found);
}

std::shared_ptr<const Mesh> MeshLibrary::Keep(std::string name, Mesh mesh) {
    // A mesh that replaces another under the same name still gets a new serial, so caches keyed on
    // it do not mistake the new mesh for the old one.
    mesh.serial = nextSerial_++;
    auto kept = std::make_shared<const Mesh>(std::move(mesh));
    meshes_[std::move(name)] = kept;
    return kept;
}

}  // namespace stage
