#pragma once
/// What a component (or data asset, or nested record) shows to scene data, listed
/// once in its own file:
///
///     void TeamBaseHelper::Describe(stage::Schema<TeamBaseHelper>& schema) {
///         schema.Field("captureRadius", &TeamBaseHelper::captureRadius_)
///               .Field("controller", &TeamBaseHelper::controller_)   // a record with its own Describe
///               .Method("OnHide", &TeamBaseHelper::OnHide)            // bindable from buttons
///               .Remote("RpcSetOwner", &TeamBaseHelper::RpcSetOwner); // callable over the network
///     }
///     const bool registered = stage::RegisterComponent<TeamBaseHelper>("TeamBaseHelper");
///
/// Loading, copying and checking follow from that list. A record type that must not
/// see the stage (an engine-free controller) lists its fields with a template:
/// `template <class S> static void Describe(S& schema)`.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "base/value.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/object.h"

namespace base {
class Log;
}  // namespace base

namespace stage {

class Object;
class Stage;

/// A fault in scene data: names the file and the place in it.
class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, std::string place, std::string message)
        : std::runtime_error(file + ": " + place + ": " + message),
          file_(std::move(file)),
          place_(std::move(place)) {}
    const std::string& File() const { return file_; }
    const std::string& Place() const { return place_; }

private:
    std::string file_;
    std::string place_;
};

class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// The object a reference names, or null (the caller reports it as dangling).
    virtual Object* ResolveObject(std::string_view path) = 0;
    /// Throws a `SceneError` that names the file and place of the value being resolved.
    [[noreturn]] virtual void Fail(const std::string& message) = 0;
};

/// One value of scene data, with the file and place it came from.
class DataReader {
public:
    virtual ~DataReader() = default;
    virtual bool IsNull() const = 0;
    virtual bool IsBool() const = 0;
    virtual bool IsNumber() const = 0;
    virtual bool IsString() const = 0;
    virtual bool IsArray() const = 0;
    virtual bool IsObject() const = 0;
    virtual bool Bool() const = 0;
    virtual double Number() const = 0;
    virtual std::string String() const = 0;
    virtual std::size_t Size() const = 0;
    virtual std::unique_ptr<DataReader> At(std::size_t index) const = 0;
    /// Null when the member is absent.
    virtual std::unique_ptr<DataReader> Member(std::string_view name) const = 0;
    virtual std::vector<std::string> MemberNames() const = 0;
    /// Throws a `SceneError` that names this value's file and place.
    [[noreturn]] virtual void Fail(const std::string& message) const = 0;
    /// Runs `resolve` once every object of the scene or template being read exists.
    virtual void Defer(std::function<void(ReferenceResolver&)> resolve) const = 0;
    virtual Stage& GetStage() const = 0;
};

/// Maps references of an original hierarchy into its copy.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    /// The copy of an object of the original hierarchy, else the object itself.
    virtual Object* MapObject(Object* object) const = 0;
    virtual Component* MapComponent(Component* component) const = 0;
};

/// A shared record of tuning data ("assets/NAME.json"), loaded once per stage.
class DataAsset : public base::Trackable {
public:
    virtual ~DataAsset() = default;
    const std::string& AssetName() const { return assetName_; }

private:
    friend class Content;
    std::string assetName_;
};

/// Reads an asset by name for an asset field; defined by the content loader.
std::shared_ptr<DataAsset> LoadAssetForField(const DataReader& reader, std::type_index type,
                                             std::string_view name);

class Binding;
namespace detail {
void ReadBinding(const DataReader& reader, Binding& out);
}  // namespace detail

/// A list of method calls bound in scene data (a button's click, a slider's change):
///     "onClick": [{"target": "Settings", "component": "MenuToggleHelper", "method": "OnHide"}]
/// A copy takes the bound calls but not the code listeners, as a copied `base::Event`
/// starts without handlers.
class Binding {
public:
    struct Call {
        base::Ref<Object> target;
        std::string component;
        std::string method;
        base::Value argument;  // monostate: the call's own argument, if any
    };
    std::vector<Call> calls;

    Binding() = default;
    Binding(const Binding& other) : calls(other.calls), log_(other.log_) {}
    Binding& operator=(const Binding& other) {
        calls = other.calls;
        log_ = other.log_;
        return *this;
    }
    Binding(Binding&&) = default;
    Binding& operator=(Binding&&) = default;

    /// Runs every call in order; `argument` fills calls whose own argument is empty.
    /// A call whose target, component or method is gone is logged and skipped, and so
    /// is a call that throws: the calls after it still run.
    void Invoke(const base::Value& argument = {}) const;
    /// Adds code listeners besides the bound calls.
    base::HandlerId AddListener(std::function<void(const base::Value&)> listener);
    void RemoveListener(base::HandlerId id);

private:
    friend void detail::ReadBinding(const DataReader& reader, Binding& out);

    std::vector<std::pair<base::HandlerId, std::function<void(const base::Value&)>>> listeners_;
    std::uint64_t lastListener_ = 0;
    /// The stage's log of a binding read from scene data, for calls that fail once their
    /// target is gone; not owned.
    base::Log* log_ = nullptr;
};

// ---------------------------------------------------------------- values <-> base::Value

template <class A>
base::Value ToValue(const A& value) {
    if constexpr (std::is_same_v<A, bool>)
        return value;
    else if constexpr (std::is_enum_v<A>)
        return static_cast<std::int32_t>(value);
    else if constexpr (std::is_integral_v<A>)
        return static_cast<std::int32_t>(value);
    else if constexpr (std::is_floating_point_v<A>)
        return static_cast<float>(value);
    else if constexpr (std::is_same_v<A, std::string>)
        return value;
    else if constexpr (std::is_same_v<A, std::array<float, 3>>)
        return base::Vec3Value(value);
    else if constexpr (std::is_same_v<A, Vec3>)
        return base::Vec3Value{value.x, value.y, value.z};
    else if constexpr (std::is_same_v<A, std::vector<int>>)
        return std::vector<std::int32_t>(value.begin(), value.end());
    else if constexpr (std::is_same_v<A, std::vector<float>>)
        return value;
    else if constexpr (std::is_same_v<A, std::vector<std::string>>)
        return value;
    else if constexpr (std::is_same_v<A, std::vector<bool>>)
        return value;
    else
        static_assert(sizeof(A) == 0, "this type cannot travel as a value");
}

/// False when the value does not hold an A (ints widen to float; vec3 and float[3] are one).
template <class A>
bool FromValue(const base::Value& value, A& out) {
    if constexpr (std::is_same_v<A, bool>) {
        if (auto* v = std::get_if<bool>(&value))
            return out = *v, true;
    } else if constexpr (std::is_enum_v<A> || std::is_integral_v<A>) {
        if (auto* v = std::get_if<std::int32_t>(&value))
            return out = static_cast<A>(*v), true;
    } else if constexpr (std::is_floating_point_v<A>) {
        if (auto* v = std::get_if<float>(&value))
            return out = static_cast<A>(*v), true;
        if (auto* v = std::get_if<std::int32_t>(&value))
            return out = static_cast<A>(*v), true;
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* v = std::get_if<std::string>(&value))
            return out = *v, true;
    } else if constexpr (std::is_same_v<A, std::array<float, 3>>) {
        if (auto* v = std::get_if<base::Vec3Value>(&value))
            return out = *v, true;
        if (auto* v = std::get_if<std::vector<float>>(&value); v && v->size() == 3)
            return out = {(*v)[0], (*v)[1], (*v)[2]}, true;
    } else if constexpr (std::is_same_v<A, Vec3>) {
        if (auto* v = std::get_if<base::Vec3Value>(&value))
            return out = Vec3((*v)[0], (*v)[1], (*v)[2]), true;
    } else if constexpr (std::is_same_v<A, std::vector<int>>) {
        if (auto* v = std::get_if<std::vector<std::int32_t>>(&value))
            return out.assign(v->begin(), v->end()), true;
    } else if constexpr (std::is_same_v<A, std::vector<float>>) {
        if (auto* v = std::get_if<std::vector<float>>(&value))
            return out = *v, true;
    } else if constexpr (std::is_same_v<A, std::vector<std::string>>) {
        if (auto* v = std::get_if<std::vector<std::string>>(&value))
            return out = *v, true;
    } else if constexpr (std::is_same_v<A, std::vector<bool>>) {
        if (auto* v = std::get_if<std::vector<bool>>(&value))
            return out = *v, true;
    } else {
        static_assert(sizeof(A) == 0, "this type cannot travel as a value");
    }
    return false;
}

// ---------------------------------------------------------------- field codecs

template <class T>
class Schema;

template <class V>
struct FieldCodec;

template <class V>
concept DescribedRecord = requires(Schema<V>& s) {
    V::Describe(s);
};

/// Reads a value of any supported field type. Numbers must be finite.
template <class V>
void ReadField(const DataReader& reader, V& out);
template <class V>
void CopyField(V& out, const V& in, const RefRemap& remap);

template <class T>
class Schema {
public:
    struct FieldInfo {
        std::string name;
        std::function<void(T&, const DataReader&)> read;
        std::function<void(T&, const T&, const RefRemap&)> copy;
    };
    struct MethodInfo {
        std::string name;
        /// Returns false when the argument does not fit the method.
        std::function<bool(T&, const base::Value&)> invoke;
    };
    struct RemoteInfo {
        std::string name;
        std::vector<std::string> argumentTypes;
        /// Returns false when the arguments do not fit (count or types).
        std::function<bool(T&, std::span<const base::Value>)> invoke;
    };

    template <class V, class B>
    requires std::is_base_of_v<B, T> Schema& Field(std::string name, V B::*member) {
        fields_.push_back(FieldInfo{
            std::move(name),
            [member](T& object, const DataReader& reader) { ReadField(reader, object.*member); },
            [member](T& to, const T& from, const RefRemap& remap) {
                CopyField(to.*member, from.*member, remap);
            },
        });
        return *this;
    }

    /// A method without argument, or with one (bool, int, float, text), for bindings.
    template <class B>
    requires std::is_base_of_v<B, T> Schema& Method(std::string name, void (B::*method)()) {
        methods_.push_back(MethodInfo{std::move(name), [method](T& object, const base::Value&) {
                                          (object.*method)();
                                          return true;
                                      }});
        return *this;
    }
    template <class B, class A>
    requires std::is_base_of_v<B, T> Schema& Method(std::string name, void (B::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        methods_.push_back(MethodInfo{std::move(name), [method](T& object, const base::Value& value) {
                                          Arg argument{};
                                          if (!FromValue(value, argument))
                                              return false;
                                          (object.*method)(argument);
                                          return true;
                                      }});
        return *this;
    }

    /// A remote call by name; its arguments travel as `base::Value`s.
    template <class B, class... A>
    requires std::is_base_of_v<B, T> Schema& Remote(std::string name, void (B::*method)(A...)) {
        remotes_.push_back(RemoteInfo{std::move(name),
                                      {ToTypeName<std::remove_cvref_t<A>>()...},
                                      [method](T& object, std::span<const base::Value> args) {
                                          return Call<B, std::remove_cvref_t<A>...>(
                                              object, method, args, std::index_sequence_for<A...>{});
                                      }});
        return *this;
    }

    /// Components of a higher priority (lower number) wake first among siblings; 0 by default.
    Schema& WakePriority(int priority) {
        wakePriority_ = priority;
        return *this;
    }

    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const std::vector<MethodInfo>& Methods() const { return methods_; }
    const std::vector<RemoteInfo>& Remotes() const { return remotes_; }
    int GetWakePriority() const { return wakePriority_; }

    /// Reads the members of `reader` into `object`; an unknown member is an error.
    void Read(T& object, const DataReader& reader) const {
        if (!reader.IsObject())
            reader.Fail("expected an object of fields");
        for (const std::string& member : reader.MemberNames()) {
            const FieldInfo* field = FindField(member);
            if (!field)
                reader.Fail("unknown field \"" + member + "\"");
            field->read(object, *reader.Member(member));
        }
    }
    void Copy(T& to, const T& from, const RefRemap& remap) const {
        for (const FieldInfo& field : fields_)
            field.copy(to, from, remap);
    }
    const FieldInfo* FindField(std::string_view name) const {
        for (const FieldInfo& f : fields_)
            if (f.name == name)
                return &f;
        return nullptr;
    }

private:
    template <class A>
    static std::string ToTypeName() {
        return base::ValueTypeName(ToValue(A{}));
    }
    template <class B, class... A, class M, std::size_t... I>
    static bool Call(T& object, M method, std::span<const base::Value> args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A))
            return false;
        std::tuple<A...> values;
        if (!(FromValue(args[I], std::get<I>(values)) && ...))
            return false;
        (object.*method)(std::get<I>(values)...);
        return true;
    }

    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<RemoteInfo> remotes_;
    int wakePriority_ = 0;
};

// ---------------------------------------------------------------- the registry

/// Outcome of calling a method or remote call by name.
enum class CallResult { Done, NoSuchMethod, BadArguments };

/// A registered component type, as scene data sees it.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    int wakePriority = 0;
    FrameCallbacks frame;
    std::vector<std::string> fieldNames;
    std::vector<std::string> methodNames;
    std::vector<std::string> remoteNames;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const DataReader&)> read;
    std::function<void(Component&, const Component&, const RefRemap&)> copy;
    std::function<CallResult(Component&, std::string_view, const base::Value&)> invokeMethod;
    std::function<CallResult(Component&, std::string_view, std::span<const base::Value>)> invokeRemote;
};

struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<DataAsset>()> create;
    std::function<void(DataAsset&, const DataReader&)> read;
};

/// The table of types is filled while the program starts (by the `Register...` calls
/// in each component's source file) and only read afterwards.
void AddComponentType(ComponentType type);
void AddAssetType(AssetType type);
const ComponentType* FindComponentType(std::string_view name);
const ComponentType* FindComponentType(std::type_index type);
const AssetType* FindAssetType(std::string_view name);
const AssetType* FindAssetType(std::type_index type);

template <class T>
bool RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto schema = std::make_shared<Schema<T>>();
    T::Describe(*schema);
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.wakePriority = schema->GetWakePriority();
    type.frame = FrameCallbacksOf<T>();
    for (const auto& f : schema->Fields())
        type.fieldNames.push_back(f.name);
    for (const auto& m : schema->Methods())
        type.methodNames.push_back(m.name);
    for (const auto& r : schema->Remotes())
        type.remoteNames.push_back(r.name);
    type.create = [] { return std::make_unique<T>(); };
    type.read = [schema](Component& c, const DataReader& r) { schema->Read(static_cast<T&>(c), r); };
    type.copy = [schema](Component& to, const Component& from, const RefRemap& remap) {
        schema->Copy(static_cast<T&>(to), static_cast<const T&>(from), remap);
    };
    type.invokeMethod = [schema](Component& c, std::string_view name, const base::Value& arg) {
        for (const auto& m : schema->Methods())
            if (m.name == name)
                return m.invoke(static_cast<T&>(c), arg) ? CallResult::Done : CallResult::BadArguments;
        return CallResult::NoSuchMethod;
    };
    type.invokeRemote = [schema](Component& c, std::string_view name, std::span<const base::Value> args) {
        bool named = false;
        for (const auto& r : schema->Remotes()) {
            if (r.name != name)
                continue;
            named = true;
            if (r.invoke(static_cast<T&>(c), args))
                return CallResult::Done;
        }
        return named ? CallResult::BadArguments : CallResult::NoSuchMethod;
    };
    AddComponentType(std::move(type));
    return true;
}

template <class T>
bool RegisterAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    auto schema = std::make_shared<Schema<T>>();
    T::Describe(*schema);
    AssetType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.create = [] { return std::make_shared<T>(); };
    type.read = [schema](DataAsset& a, const DataReader& r) { schema->Read(static_cast<T&>(a), r); };
    AddAssetType(std::move(type));
    return true;
}

// ---------------------------------------------------------------- codecs

namespace detail {
template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {};
template <class V>
struct IsStdArray : std::false_type {};
template <class V, std::size_t N>
struct IsStdArray<std::array<V, N>> : std::true_type {};
template <class V>
struct IsRef : std::false_type {};
template <class V>
struct IsRef<base::Ref<V>> : std::true_type {};
template <class V>
struct IsSharedAsset : std::false_type {};
template <class V>
struct IsSharedAsset<std::shared_ptr<V>> : std::is_base_of<DataAsset, V> {};
template <class V>
struct IsRefVector : std::false_type {};
template <class V>
struct IsRefVector<std::vector<base::Ref<V>>> : std::true_type {};
template <class V>
struct IsRecordVector : std::false_type {};
template <class V>
requires DescribedRecord<V>
struct IsRecordVector<std::vector<V>> : std::true_type {
};
template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

/// A finite number.
double ReadNumber(const DataReader& reader);
/// A finite number that fits a 32-bit float.
float ReadFloat(const DataReader& reader);
/// A whole number from `low` to `high`.
double ReadWholeNumber(const DataReader& reader, double low, double high);
/// Resolves a reference value (a path text, or null for none) once the scene exists.
/// `assign` gets the object (null for none) and returns false when the object lacks the
/// wanted component; a path that names nothing, or such a false, fails with the place.
void ReadObjectReference(const DataReader& reader, std::function<bool(Object*)> assign);
/// Reads the calls into `out`; their targets are filled in once the scene exists, so
/// `out` must stay where it is until then.
void ReadBinding(const DataReader& reader, Binding& out);
}  // namespace detail

template <class V>
void ReadField(const DataReader& reader, V& out) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!reader.IsBool())
            reader.Fail("expected true or false");
        out = reader.Bool();
    } else if constexpr (std::is_enum_v<V>) {
        using U = std::underlying_type_t<V>;
        double n = detail::ReadWholeNumber(reader, static_cast<double>(std::numeric_limits<U>::min()),
                                           static_cast<double>(std::numeric_limits<U>::max()));
        out = static_cast<V>(static_cast<U>(n));
    } else if constexpr (std::is_integral_v<V>) {
        // Past 2^53 a double no longer holds every whole number, and the bounds of a
        // 64-bit type round up to values it cannot take.
        constexpr double kExact = 9007199254740992.0;
        double n = detail::ReadWholeNumber(
            reader, std::max(static_cast<double>(std::numeric_limits<V>::min()), -kExact),
            std::min(static_cast<double>(std::numeric_limits<V>::max()), kExact));
        out = static_cast<V>(n);
    } else if constexpr (std::is_same_v<V, float>) {
        out = detail::ReadFloat(reader);
    } else if constexpr (std::is_floating_point_v<V>) {
        out = static_cast<V>(detail::ReadNumber(reader));
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!reader.IsString())
            reader.Fail("expected a text");
        out = reader.String();
    } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Vec4>) {
        constexpr int n = V::length();
        if (!reader.IsArray() || reader.Size() != n)
            reader.Fail("expected an array of " + std::to_string(n) + " numbers");
        for (int i = 0; i < n; ++i)
            out[i] = detail::ReadFloat(*reader.At(i));
    } else if constexpr (std::is_same_v<V, Quat>) {
        // Rotations are written as Euler angles in degrees.
        Vec3 euler;
        ReadField(reader, euler);
        out = FromEuler(euler);
    } else if constexpr (detail::IsStdArray<V>::value) {
        if (!reader.IsArray() || reader.Size() != std::tuple_size_v<V>)
            reader.Fail("expected an array of " + std::to_string(std::tuple_size_v<V>) + " values");
        for (std::size_t i = 0; i < out.size(); ++i)
            ReadField(*reader.At(i), out[i]);
    } else if constexpr (detail::IsVector<V>::value) {
        if (!reader.IsArray())
            reader.Fail("expected an array");
        // Items are read where they stay: a reference or binding inside one is filled in
        // later, through its address. Moving the vector keeps its buffer.
        V values(reader.Size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if constexpr (std::is_same_v<typename V::value_type, bool>) {
                bool item = false;
                ReadField(*reader.At(i), item);
                values[i] = item;
            } else {
                ReadField(*reader.At(i), values[i]);
            }
        }
        out = std::move(values);
    } else if constexpr (detail::IsOptional<V>::value) {
        if (reader.IsNull())
            out.reset();
        else
            ReadField(reader, out.emplace());
    } else if constexpr (detail::IsRef<V>::value) {
        using Target = std::remove_const_t<typename std::pointer_traits<decltype(out.Get())>::element_type>;
        V* slot = &out;
        detail::ReadObjectReference(reader, [slot](Object* object) {
            if (!object) {
                *slot = nullptr;
                return true;
            }
            if constexpr (std::is_same_v<Target, Object>) {
                *slot = object;
                return true;
            } else {
                Target* match = object->template GetComponent<Target>();
                *slot = match;
                return match != nullptr;
            }
        });
    } else if constexpr (detail::IsSharedAsset<V>::value) {
        using Asset = typename V::element_type;
        if (reader.IsNull()) {
            out.reset();
        } else {
            if (!reader.IsString())
                reader.Fail("expected the name of an asset");
            out = std::dynamic_pointer_cast<Asset>(LoadAssetForField(reader, typeid(Asset), reader.String()));
        }
    } else if constexpr (std::is_same_v<V, Binding>) {
        detail::ReadBinding(reader, out);
    } else if constexpr (DescribedRecord<V>) {
        Schema<V> schema;
        V::Describe(schema);
        schema.Read(out, reader);
    } else {
        static_assert(sizeof(V) == 0, "this field type cannot be read from scene data");
    }
}

template <class V>
void CopyField(V& out, const V& in, const RefRemap& remap) {
    if constexpr (detail::IsRef<V>::value) {
        using Target = std::remove_const_t<typename std::pointer_traits<decltype(in.Get())>::element_type>;
        auto* target = in.Get();
        if (!target) {
            out = nullptr;
        } else if constexpr (std::is_same_v<Target, Object>) {
            out = remap.MapObject(target);
        } else {
            Component* component = dynamic_cast<Component*>(target);
            Component* mapped = component ? remap.MapComponent(component) : nullptr;
            Target* cast = mapped ? dynamic_cast<Target*>(mapped) : nullptr;
            out = cast ? cast : target;
        }
    } else if constexpr (detail::IsRefVector<V>::value) {
        out.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            CopyField(out[i], in[i], remap);
    } else if constexpr (std::is_same_v<V, Binding>) {
        out = in;
        for (auto& call : out.calls)
            if (call.target)
                call.target = remap.MapObject(call.target.Get());
    } else if constexpr (DescribedRecord<V>) {
        // Everything the record holds, then its listed fields again so that references
        // inside it point into the copy.
        if constexpr (std::is_copy_assignable_v<V>)
            out = in;
        Schema<V> schema;
        V::Describe(schema);
        schema.Copy(out, in, remap);
    } else if constexpr (detail::IsRecordVector<V>::value) {
        out.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            CopyField(out[i], in[i], remap);
    } else {
        out = in;
    }
}

}  // namespace stage
