#include "stage/render/mesh_library.h"

#include <meshoptimizer.h>
#include <tiny_gltf.h>
#include <algorithm>
#include <cstring>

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
    if (tinygltf::GetNumComponentsInType(accessor.type) != components ||
        accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        throw RenderError(file + ": accessor " + std::to_string(index) + " is not of " +
                          std::to_string(components) + " floats");
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        throw RenderError(file + ": accessor " + std::to_string(index) + " has no buffer");
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    const tinygltf::Buffer& buffer = model.buffers.at(view.buffer);
    const std::size_t stride = view.byteStride ? view.byteStride : components * sizeof(float);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 &&
        start + stride * (accessor.count - 1) + components * sizeof(float) > buffer.data.size())
        throw RenderError(file + ": accessor " + std::to_string(index) + " reaches past its buffer");
    std::vector<float> out(accessor.count * components);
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

}  // namespace

Mesh ReadGltf(const std::filesystem::path& file, const std::string& shownName) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                           : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!ok)
        throw RenderError(shownName + ": " + (error.empty() ? "cannot be read as glTF" : error));
    Mesh mesh;
    mesh.name = shownName;
    // Primitives of one glTF material share a submesh, so a model costs a draw call per
    // material rather than per part; submeshes follow the materials' first appearance.
    std::vector<int> groupMaterials;
    std::vector<std::vector<std::uint32_t>> groups;
    for (const tinygltf::Mesh& source : model.meshes) {
        for (const tinygltf::Primitive& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
                throw RenderError(shownName + ": mesh \"" + source.name + "\" is not made of triangles");
            auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end())
                throw RenderError(shownName + ": mesh \"" + source.name + "\" has no positions");
            const std::vector<float> positions = ReadFloats(model, position->second, 3, shownName);
            const std::size_t count = positions.size() / 3;
            std::vector<float> normals, uvs;
            if (auto it = primitive.attributes.find("NORMAL"); it != primitive.attributes.end())
                normals = ReadFloats(model, it->second, 3, shownName);
            if (auto it = primitive.attributes.find("TEXCOORD_0"); it != primitive.attributes.end())
                uvs = ReadFloats(model, it->second, 2, shownName);
            if ((!normals.empty() && normals.size() != count * 3) ||
                (!uvs.empty() && uvs.size() != count * 2))
                throw RenderError(shownName + ": mesh \"" + source.name +
                                  "\" has attributes of unequal length");
            std::vector<std::uint32_t> indices;
            if (primitive.indices >= 0) {
                indices = ReadIndices(model, primitive.indices, shownName);
            } else {
                indices.resize(count);
                for (std::size_t i = 0; i < count; ++i)
                    indices[i] = static_cast<std::uint32_t>(i);
            }
            if (indices.size() % 3 != 0)
                throw RenderError(shownName + ": mesh \"" + source.name + "\" has a broken triangle list");
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (std::size_t i = 0; i < count; ++i) {
                // glTF is right-handed with z towards the viewer; flip z into our space.
                Vertex v;
                v.position = {positions[3 * i], positions[3 * i + 1], -positions[3 * i + 2]};
                if (!normals.empty())
                    v.normal = Normalized({normals[3 * i], normals[3 * i + 1], -normals[3 * i + 2]});
                if (!uvs.empty())
                    v.uv = {uvs[2 * i], uvs[2 * i + 1]};
                mesh.vertices.push_back(v);
            }
            const auto found = std::find(groupMaterials.begin(), groupMaterials.end(), primitive.material);
            const auto group = static_cast<std::size_t>(found - groupMaterials.begin());
            if (found == groupMaterials.end()) {
                groupMaterials.push_back(primitive.material);
                groups.emplace_back();
            }
            // Mirroring the data and the space together keeps each face's winding as seen.
            for (std::uint32_t index : indices) {
                if (index >= count)
                    throw RenderError(shownName + ": mesh \"" + source.name + "\" indexes a missing vertex");
                groups[group].push_back(base + index);
            }
        }
    }
    for (const std::vector<std::uint32_t>& group : groups) {
        const auto first = static_cast<std::uint32_t>(mesh.indices.size());
        const auto length = static_cast<std::uint32_t>(group.size());
        mesh.indices.insert(mesh.indices.end(), group.begin(), group.end());
        meshopt_optimizeVertexCache(mesh.indices.data() + first, mesh.indices.data() + first, length,
                                    mesh.vertices.size());
        mesh.submeshes.push_back({first, length});
    }
    if (mesh.submeshes.empty())
        throw RenderError(shownName + ": no mesh in it");
    mesh.Finish();
    return mesh;
}

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end())
        return it->second;
    if (auto primitive = MakePrimitive(name))
        return Keep(std::string(name), std::move(*primitive));
    if (name.starts_with("primitive/"))
        throw RenderError(std::string(name) + ": no such primitive");
    if (!Content::IsValidName(name))
        throw RenderError(std::string(name) + ": not a valid content name");
    const std::filesystem::path file = stage_.GetContent().Root() / std::filesystem::path(name);
    if (!std::filesystem::is_regular_file(file))
        throw RenderError(std::string(name) + ": no such model file");
    return Keep(std::string(name), ReadGltf(file, std::string(name)));
}

void MeshLibrary::Add(std::string name, Mesh mesh) {
    mesh.name = name;
    mesh.Finish();
    Keep(std::move(name), std::move(mesh));
}

std::string MeshLibrary::AddGenerated(const std::string& prefix, Mesh mesh) {
    std::string name = prefix + "#" + std::to_string(nextSerial_);
    Add(name, std::move(mesh));
    return name;
}

std::shared_ptr<const Mesh> MeshLibrary::Keep(std::string name, Mesh mesh) {
    mesh.serial = nextSerial_++;
    auto kept = std::make_shared<const Mesh>(std::move(mesh));
    meshes_[std::move(name)] = kept;
    return kept;
}

}  // namespace stage
