// Method calls bound in scene data: reading them, and calling them by name.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "base/log.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace stage {
namespace {

// Components without a recorded type are looked up by their dynamic C++ type. The result is null
// when that type is not registered either, so callers test it unless a match has already proved
// it.
const ComponentType* TypeOf(const Component& component) {
    return component.Type() ? component.Type() : FindComponentType(typeid(component));
}

// Compares registered names exactly, so a component of a derived type is not found under its
// base's name. With several of one type, the first in the object's order wins; one being destroyed
// is passed over, so a live one after it can still be found.
Component* FindByTypeName(const Object& object, std::string_view typeName) {
    for (const auto& component : object.Components()) {
        if (component->IsBeingDestroyed())
            continue;
        const ComponentType* type = TypeOf(*component);
        if (type && type->name == typeName)
            return component.get();
    }
    return nullptr;
}

std::string Describe(const Binding::Call& call) {
    return fmt::format("bound call {}.{}", call.component, call.method);
}

// The form of the value picks the type the method receives: 3 and 3.0 give an int32, 2.5 gives a
// float, and 3000000000, whole but beyond int32, also gives a float.
base::Value ReadArgument(const DataReader& reader) {
    // The range test must come before the cast below: converting a double that int32 cannot hold
    // is undefined behaviour.
    auto isWhole = [](double n) {
        return n == std::floor(n) && n >= std::numeric_limits<std::int32_t>::min() &&
               n <= std::numeric_limits<std::int32_t>::max();
    };
    if (!reader.IsBool() && !reader.IsString() && !reader.IsNumber() && !reader.IsArray())
        reader.Fail("an argument is a number, a text, true or false, or a list of these");
    if (reader.IsBool())
        return reader.Bool();
    if (reader.IsString())
        return reader.String();
    if (reader.IsNumber()) {
        double n = detail::ReadNumber(reader);
        if (isWhole(n))
            return static_cast<std::int32_t>(n);
        return detail::ReadFloat(reader);
    }
    {
        // The first item fixes the type of the whole list, and a later item of another kind fails
        // at its own place. An empty list has no item to judge by and becomes a list of floats.
        const std::size_t size = reader.Size();
        if (size == 0)
            return std::vector<float>{};
        auto first = reader.At(0);
        if (first->IsBool()) {
            std::vector<bool> values;
            for (std::size_t i = 0; i < size; ++i) {
                auto item = reader.At(i);
                if (!item->IsBool())
                    item->Fail("expected true or false, like the list's first item");
                values.push_back(item->Bool());
            }
            return values;
        }
        if (first->IsString()) {
            std::vector<std::string> values;
            for (std::size_t i = 0; i < size; ++i) {
                auto item = reader.At(i);
                if (!item->IsString())
                    item->Fail("expected a text, like the list's first item");
                values.push_back(item->String());
            }
            return values;
        }
        // Whole numbers stay floats here, unlike a lone number: [1, 2] is a float list, while 1
        // alone is an int32.
        std::vector<float> values;
        for (std::size_t i = 0; i < size; ++i)
            values.push_back(detail::ReadFloat(*reader.At(i)));
        return values;
    }
}

}  // namespace

// Runs the calls from scene data first, in list order, then the listeners. A bound call that fails
// is logged and the next one still runs; an exception from a listener is not caught here and
// reaches the caller.
void Binding::Invoke(const base::Value& argument) const {
    auto report = [this](const Object* target, const std::string& message) {
        // `ReadBinding` sets `log_`. A binding without one borrows the log of the target's stage,
        // and with no target either the message goes to stderr.
        base::Log* log = log_;
        if (!log && target)
            log = &target->GetStage().Log();
        if (log)
            log->Error(message);
        else
            std::fprintf(stderr, "error: %s\n", message.c_str());
    };
    // By index: a call may change the list it belongs to.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Copied, because the method may resize or clear `calls` while it runs; `value` below may
        // also point into this copy.
        const Call call = calls[i];
        Object* target = call.target.Get();
        if (!target) {
            report(nullptr, Describe(call) + ": its target object is gone");
            continue;
        }
        Component* component = FindByTypeName(*target, call.component);
        if (!component) {
            report(target, fmt::format("{}: object \"{}\" has no {}", Describe(call), target->Path(),
                                       call.component));
            continue;
        }
        // An argument stated in the data wins over the caller's: with 3 in the data,
        // `Invoke(true)` passes 3. Without one, the caller's argument is passed through.
        const base::Value& value =
            std::holds_alternative<std::monostate>(call.argument) ? argument : call.argument;
        try {
            // `TypeOf` cannot be null here, since `FindByTypeName` only matches components that
            // have a type.
            switch (TypeOf(*component)->invokeMethod(*component, call.method, value)) {
                case CallResult::Done:
                    break;
                case CallResult::NoSuchMethod:
                    report(target, fmt::format("{}: {} has no bindable method \"{}\"", Describe(call),
                                               call.component, call.method));
                    break;
                case CallResult::BadArguments:
                    report(target, fmt::format("{} on \"{}\": the method does not take a {} argument",
                                               Describe(call), target->Path(), base::ValueTypeName(value)));
                    break;
            }
        } catch (const std::exception& e) {
            report(target, fmt::format("{} on \"{}\" failed: {}", Describe(call), target->Path(), e.what()));
        }
    }
    // Listeners may add or remove listeners: run those present at the start that are
    // still there, each from a copy of its function.
    std::vector<base::HandlerId> ids;
    // Ids are noted first because a listener may change `listeners_`, which would invalidate
    // iterators. If 1, 2 and 3 are present and 1 removes 2 and adds 4, then 1 and 3 run; 4 waits
    // for the next `Invoke`.
    ids.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_)
        ids.push_back(id);
    for (base::HandlerId id : ids) {
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
        if (it == listeners_.end())
            continue;
        // Without the copy, a listener that removes itself would destroy the function while it is
        // running.
        auto listener = it->second;
        listener(argument);
    }
}

// Ids count upward and are not handed out again, so a stale id cannot remove a newer listener.
base::HandlerId Binding::AddListener(std::function<void(const base::Value&)> listener) {
    base::HandlerId id{++lastListener_};
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Binding::RemoveListener(base::HandlerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

namespace detail {

// Component, method and argument are read at once, but the target is looked up in a deferred step.
// `out` must therefore stay at its address, with its calls in place, until those steps have run.
void ReadBinding(const DataReader& reader, Binding& out) {
    if (!reader.IsArray())
        reader.Fail("expected a list of calls like {\"target\": ..., \"component\": ..., \"method\": ...}");
    // Cleared before resizing so that no old call survives: one without an argument in the new
    // data would otherwise keep the earlier argument.
    out.calls.clear();
    out.calls.resize(reader.Size());
    // Kept so that `Invoke` can still log a call whose target is gone and so cannot lead to a
    // stage.
    out.log_ = &reader.GetStage().Log();
    for (std::size_t i = 0; i < out.calls.size(); ++i) {
        auto item = reader.At(i);
        if (!item->IsObject())
            item->Fail("expected a call like {\"target\": ..., \"component\": ..., \"method\": ...}");
        for (const std::string& member : item->MemberNames())
            if (member != "target" && member != "component" && member != "method" && member != "argument")
                item->Fail("unknown member \"" + member +
                           "\" of a call (target, component, method, argument)");
        // Returns the reader rather than the string, so that a later failure, such as an unknown
        // component, is reported at that very value.
        auto text = [&item](const char* name) {
            auto value = item->Member(name);
            if (!value)
                item->Fail(std::string("a call needs a \"") + name + "\"");
            if (!value->IsString() || value->String().empty())
                value->Fail(std::string("expected the ") + name + "'s name");
            return value;
        };
        auto componentValue = text("component");
        auto methodValue = text("method");
        auto targetValue = text("target");
        Binding::Call& call = out.calls[i];
        call.component = componentValue->String();
        call.method = methodValue->String();
        const ComponentType* type = FindComponentType(call.component);
        if (!type)
            componentValue->Fail("unknown component \"" + call.component + "\"");
        // A misspelt method fails while the data is read. Whether the method takes the argument is
        // only found out in `Invoke`, as `BadArguments`.
        if (std::find(type->methodNames.begin(), type->methodNames.end(), call.method) ==
            type->methodNames.end())
            methodValue->Fail(call.component + " has no bindable method \"" + call.method + "\"");
        // A null argument counts as absent, so the call takes whatever `Invoke` is given.
        if (auto argument = item->Member("argument"); argument && !argument->IsNull())
            call.argument = ReadArgument(*argument);
        // Runs after this loop's locals are gone, so it owns a copy of the path and finds its call
        // again by index.
        targetValue->Defer([&out, i, path = targetValue->String()](ReferenceResolver& resolver) {
            Object* object = resolver.ResolveObject(path);
            if (!object)
                resolver.Fail("target \"" + path + "\" names no object");
            Binding::Call& resolved = out.calls[i];
            // Only the object is stored. `Invoke` searches for the component again each time, as
            // it may have been removed since.
            if (!FindByTypeName(*object, resolved.component))
                resolver.Fail("target \"" + path + "\" has no " + resolved.component);
            resolved.target = object;
        });
    }
}

}  // namespace detail
}  // namespace stage
