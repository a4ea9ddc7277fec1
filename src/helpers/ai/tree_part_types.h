#pragma once
/// The decision and action types that tree data can name, filled while the program
/// starts by `RegisterDecision` and `RegisterAction` and only read afterwards.

#include <functional>
#include <memory>
#include <string>

#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class Action;
class Decision;

class TreePartTypes {
public:
    /// Makes a part and reads its fields; `fields` is null when the data gives none.
    using MakeDecision = std::function<std::shared_ptr<Decision>(const ::stage::DataReader* fields)>;
    using MakeAction = std::function<std::shared_ptr<Action>(const ::stage::DataReader* fields)>;

    static void AddDecisionType(std::string name, MakeDecision make);
    static void AddActionType(std::string name, MakeAction make);

    /// Reads {"type": ..., "name": ..., "fields": {...}}; the name defaults to
    /// `defaultName`. A fault names the file and place.
    static std::shared_ptr<Decision> ReadDecision(const ::stage::DataReader& reader,
                                                  const std::string& defaultName);
    static std::shared_ptr<Action> ReadAction(const ::stage::DataReader& reader,
                                              const std::string& defaultName);
};

/// Makes a T and reads its fields: those `describeBase` lists, then T's own, when it
/// has a `Describe`.
template <class Part, class T, class DescribeBase>
std::function<std::shared_ptr<Part>(const ::stage::DataReader*)> PartMaker(DescribeBase describeBase) {
    static_assert(std::is_base_of_v<Part, T>);
    auto schema = std::make_shared<::stage::Schema<T>>();
    describeBase(*schema);
    if constexpr (requires { T::Describe(*schema); })
        T::Describe(*schema);
    return [schema](const ::stage::DataReader* fields) {
        auto part = std::make_shared<T>();
        if (fields)
            schema->Read(*part, *fields);
        return std::shared_ptr<Part>(std::move(part));
    };
}

}  // namespace varnholt::kestrane::core::stage_helpers
