/*
 * Writes a baked model as binary glTF and reads one back. The file has one scene with a root node,
 * whose children are one mesh node for each level, in order, and then a node without a mesh for
 * each marker. `Writer` puts all geometry into one buffer, and everything refers to everything
 * else by index. Both directions mirror x, swap the winding and convert colours between sRGB and
 * linear, so a change on one side needs its counterpart on the other.
 */
#include "gltf_writer.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <tiny_gltf.h>

#include "source_lines.h"

namespace bake {
namespace {

// Material factors in glTF are linear, while the baked colours are sRGB. A channel of 0.5 becomes
// about 0.214; up to 0.04045 the curve is a straight line.
double SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of `SrgbToLinear`, with the switch at the same point seen from the linear side:
// 0.04045 / 12.92 is about 0.0031308.
float LinearToSrgb(double c) {
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// Appends vertex and index data to a model's buffer and returns the index of each new accessor.
// Entries are only added, so an index once returned stays right. The model is held by reference
// and must outlive the writer.
class Writer {
public:
    explicit Writer(tinygltf::Model& model) : model_(model) { model_.buffers.emplace_back(); }

    template <class T>
    int View(const std::vector<T>& values, int target) {
        std::vector<unsigned char>& data = model_.buffers[0].data;
        // Accessor data has to start at a multiple of its component size. Three 16-bit indices
        // take 6 bytes, so two zeros follow before the next view starts at 8. The padding lies
        // between views and is not counted in either length.
        while (data.size() % 4 != 0)
            data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        view.target = target;
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        model_.bufferViews.push_back(view);
        // Returned as an index because the vector may move its elements as it grows.
        return static_cast<int>(model_.bufferViews.size()) - 1;
    }

    int Vectors(const std::vector<glm::vec3>& values, bool bounds) {
        // Copied out as plain floats, so the stored data is tightly packed at 12 bytes a vector,
        // whatever the layout of the vector type.
        std::vector<float> flat;
        flat.reserve(values.size() * 3);
        for (const glm::vec3& v : values)
            flat.insert(flat.end(), {v.x, v.y, v.z});
        tinygltf::Accessor accessor;
        accessor.bufferView = View(flat, TINYGLTF_TARGET_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.type = TINYGLTF_TYPE_VEC3;
        accessor.count = values.size();
        // glTF requires the bounds for positions, and the other attributes go without. They start
        // inside out, so the first vector sets both.
        if (bounds) {
            accessor.minValues.assign(3, std::numeric_limits<double>::max());
            accessor.maxValues.assign(3, std::numeric_limits<double>::lowest());
            for (const glm::vec3& v : values)
                for (int c = 0; c < 3; ++c) {
                    accessor.minValues[c] = std::min<double>(accessor.minValues[c], v[c]);
                    accessor.maxValues[c] = std::max<double>(accessor.maxValues[c], v[c]);
                }
        }
        model_.accessors.push_back(accessor);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    int Indices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
        tinygltf::Accessor accessor;
        // Up to 65535 vertices the largest index is 65534, which fits 16 bits and leaves 65535
        // free, a value glTF keeps out of index data. One vertex more switches to 32 bits.
        if (vertexCount <= 0xffff) {
            const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
            accessor.bufferView = View(narrow, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        } else {
            accessor.bufferView = View(indices, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        }
        accessor.type = TINYGLTF_TYPE_SCALAR;
        accessor.count = indices.size();
        model_.accessors.push_back(accessor);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

private:
    tinygltf::Model& model_;
};

// Applying it twice gives the vector back, so writer and reader share it. Flipping one axis also
// turns triangles inside out, which is why both swap two indices of each triangle.
glm::vec3 Mirror(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}

}  // namespace

std::string WriteGlb(const BakedModel& baked) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "kestrane-bake";
    Writer writer(model);

    // Written in their given order, because a part names its material by position in this list.
    for (const Material& m : baked.materials) {
        tinygltf::Material material;
        material.name = m.name;
        material.pbrMetallicRoughness.baseColorFactor = {SrgbToLinear(m.colour.r), SrgbToLinear(m.colour.g),
                                                         SrgbToLinear(m.colour.b), 1.0};
        material.pbrMetallicRoughness.metallicFactor = m.metallic;
        material.pbrMetallicRoughness.roughnessFactor = m.roughness;
        if (m.emission > 0)
            material.emissiveFactor = {SrgbToLinear(m.colour.r) * m.emission, SrgbToLinear(m.colour.g) * m.emission,
                                       SrgbToLinear(m.colour.b) * m.emission};
        model.materials.push_back(material);
    }

    // Filled in here but added to the model after its children. The model stores a copy, so
    // children appended to `root` after that would be lost.
    tinygltf::Node root;
    root.name = baked.name;
    for (std::size_t l = 0; l < baked.levels.size(); ++l) {
        tinygltf::Mesh mesh;
        mesh.name = fmt::format("{}_lod{}", baked.name, l);
        for (const Part& part : baked.levels[l].parts) {
            std::vector<glm::vec3> positions, normals, colours;
            for (std::size_t v = 0; v < part.positions.size(); ++v) {
                positions.push_back(Mirror(part.positions[v]));
                normals.push_back(Mirror(part.normals[v]));
                // The one occlusion value fills all three channels, a grey that glTF multiplies
                // into the base colour.
                colours.emplace_back(part.occlusion[v]);
            }
            // A copy, since the baked model is const and its winding must stay as it is.
            std::vector<std::uint32_t> indices = part.indices;
            // Triangle (0, 1, 2) becomes (0, 2, 1), which undoes the flip caused by mirroring the
            // positions. The bound leaves an incomplete last triple untouched.
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
                std::swap(indices[t + 1], indices[t + 2]);
            tinygltf::Primitive primitive;
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            primitive.material = part.material;
            primitive.attributes["POSITION"] = writer.Vectors(positions, true);
            primitive.attributes["NORMAL"] = writer.Vectors(normals, false);
            primitive.attributes["COLOR_0"] = writer.Vectors(colours, false);
            // The vertex count chooses the index width, so it must be the count of the positions
            // written just above.
            primitive.indices = writer.Indices(indices, positions.size());
            mesh.primitives.push_back(primitive);
        }
        model.meshes.push_back(mesh);
        tinygltf::Node node;
        node.name = mesh.name;
        node.mesh = static_cast<int>(model.meshes.size()) - 1;
        model.nodes.push_back(node);
        root.children.push_back(static_cast<int>(model.nodes.size()) - 1);
    }
    // Markers carry a name and a position and get no mesh. The reader tells them from levels by
    // that alone.
    for (const Node& n : baked.nodes) {
        tinygltf::Node node;
        node.name = n.name;
        const glm::vec3 p = Mirror(n.position);
        node.translation = {p.x, p.y, p.z};
        model.nodes.push_back(node);
        root.children.push_back(static_cast<int>(model.nodes.size()) - 1);
    }
    model.nodes.push_back(root);
    tinygltf::Scene scene;
    scene.name = baked.name;
    // The root was added last, so the last index is its own.
    scene.nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    std::ostringstream out;
    tinygltf::TinyGLTF gltf;
    // The two flags ask for no pretty printing and for the binary form, with the buffer inside the
    // same stream.
    gltf.WriteGltfSceneToStream(&model, out, false, true);
    return std::move(out).str();
}

namespace {

// Reads an accessor into one flat list, `components` values for each element. Values are converted
// by a plain cast, with no scaling of integers to the range 0 to 1. The caller decides how many
// components there are; the accessor's own type is not consulted.
template <class T>
std::vector<T> ReadAccessor(const tinygltf::Model& model, int index, int components, const std::string& file) {
    // Also catches the index -1 that the library leaves in a primitive without indices.
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw BakeError(fmt::format("{}: an accessor index is out of range", file));
    const tinygltf::Accessor& accessor = model.accessors[index];
    const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
    const std::vector<unsigned char>& data = model.buffers.at(view.buffer).data;
    const std::size_t component = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    // A stride of 0 means the elements are tightly packed: three floats give 4 * 3 = 12 bytes.
    const std::size_t stride = view.byteStride ? view.byteStride : component * components;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs its own size, not a whole stride: two elements of 12 bytes at stride
    // 16 need 16 + 12 = 28 bytes. The count is tested first because count - 1 would wrap around at
    // 0.
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + component * components > data.size())
        throw BakeError(fmt::format("{}: an accessor runs past its buffer", file));
    std::vector<T> values;
    for (std::size_t i = 0; i < accessor.count; ++i)
        for (int c = 0; c < components; ++c) {
            const unsigned char* at = data.data() + start + i * stride + c * component;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float f;
                    // Copied bytewise, as a pointer into a byte buffer need not be aligned for the
                    // wider type.
                    std::memcpy(&f, at, 4);
                    values.push_back(static_cast<T>(f));
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    std::memcpy(&s, at, 2);
                    values.push_back(static_cast<T>(s));
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u;
                    std::memcpy(&u, at, 4);
                    values.push_back(static_cast<T>(u));
                    break;
                }
                default:
                    throw BakeError(fmt::format("{}: an accessor has a component type this reader does not know", file));
            }
        }
    return values;
}

// Mirrors whatever it reads, which undoes the writer's flip for positions and normals. A missing
// attribute is an error, so all three that `ReadGlb` asks for are required.
std::vector<glm::vec3> ReadVectors(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                   const std::string& attribute, const std::string& file) {
    auto it = primitive.attributes.find(attribute);
    if (it == primitive.attributes.end())
        throw BakeError(fmt::format("{}: a primitive has no {}", file, attribute));
    const std::vector<float> flat = ReadAccessor<float>(model, it->second, 3, file);
    std::vector<glm::vec3> vectors;
    for (std::size_t i = 0; i + 2 < flat.size(); i += 3)
        vectors.push_back(Mirror({flat[i], flat[i + 1], flat[i + 2]}));
    return vectors;
}

}  // namespace

// Expects the layout `WriteGlb` produces: the first node of the first scene is the root, and its
// direct children are levels or markers. Deeper nodes are not visited. The order of the children
// gives the order of the levels; their names are not used.
BakedModel ReadGlb(const std::string& bytes, const std::string& file) {
    tinygltf::Model model;
    tinygltf::TinyGLTF gltf;
    std::string error, warning;
    if (!gltf.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size())))
        throw BakeError(fmt::format("{}: not a binary glTF model: {}", file, error));
    BakedModel baked;
    if (model.scenes.empty() || model.scenes[0].nodes.empty())
        throw BakeError(fmt::format("{}: the model has no scene", file));
    const tinygltf::Node& root = model.nodes.at(model.scenes[0].nodes[0]);
    baked.name = root.name;
    for (const tinygltf::Material& m : model.materials) {
        Material material;
        material.name = m.name;
        const auto& c = m.pbrMetallicRoughness.baseColorFactor;
        material.colour = {LinearToSrgb(c[0]), LinearToSrgb(c[1]), LinearToSrgb(c[2])};
        material.metallic = static_cast<float>(m.pbrMetallicRoughness.metallicFactor);
        material.roughness = static_cast<float>(m.pbrMetallicRoughness.roughnessFactor);
        // Undoes the writer's product using the red channel: a linear red of 0.2 stored with an
        // emissive red of 0.4 gives 2. The test on red keeps the division away from zero.
        if (m.emissiveFactor.size() == 3 && c[0] > 0)
            material.emission = static_cast<float>(m.emissiveFactor[0] / c[0]);
        baked.materials.push_back(material);
    }
    for (int child : root.children) {
        const tinygltf::Node& node = model.nodes.at(child);
        // The library marks a node without a mesh with a negative index, so this is a marker and
        // not a level.
        if (node.mesh < 0) {
            Node marker;
            marker.name = node.name;
            if (node.translation.size() == 3)
                marker.position = Mirror(glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
            baked.nodes.push_back(marker);
            continue;
        }
        // The reference stays valid while the parts are added, since `levels` does not grow again
        // until the next child.
        Level& level = baked.levels.emplace_back();
        for (const tinygltf::Primitive& primitive : model.meshes.at(node.mesh).primitives) {
            Part part;
            part.material = primitive.material;
            part.positions = ReadVectors(model, primitive, "POSITION", file);
            part.normals = ReadVectors(model, primitive, "NORMAL", file);
            // `ReadVectors` negates x for colours as well. The y channel is untouched and holds
            // the same occlusion value.
            for (const glm::vec3& c : ReadVectors(model, primitive, "COLOR_0", file))
                part.occlusion.push_back(c.y);
            // Widened to 32 bits whichever width the file uses, so the parts look alike from here
            // on.
            part.indices = ReadAccessor<std::uint32_t>(model, primitive.indices, 1, file);
            for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3)
                std::swap(part.indices[t + 1], part.indices[t + 2]);
            // Checked against this part's own positions, so whoever takes the model can look up
            // positions by these indices without a range test.
            for (std::uint32_t i : part.indices)
                if (i >= part.positions.size())
                    throw BakeError(fmt::format("{}: an index is out of range", file));
            level.parts.push_back(std::move(part));
        }
    }
    return baked;
}

}  // namespace bake
