#include "helpers/ai/tree_part_types.h"

#include <map>

#include "helpers/ai/action.h"
#include "helpers/ai/decision.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

struct Registry {
    std::map<std::string, TreePartTypes::MakeDecision, std::less<>> decisions;
    std::map<std::string, TreePartTypes::MakeAction, std::less<>> actions;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

/// The part's type and name, checking its members; `kind` is "decision" or "action".
std::pair<std::string, std::string> ReadHead(const ::stage::DataReader& part, const std::string& kind,
                                             const std::string& defaultName) {
    if (!part.IsObject())
        part.Fail("expected a " + kind + " like {\"type\": ..., \"fields\": {...}}");
    for (const std::string& member : part.MemberNames())
        if (member != "type" && member != "name" && member != "fields")
            part.Member(member)->Fail("unknown member \"" + member + "\" of a " + kind +
                                      " (type, name, fields)");
    auto type = part.Member("type");
    if (!type)
        part.Fail("a " + kind + " needs the name of its \"type\"");
    if (!type->IsString())
        type->Fail("expected the name of a " + kind + " type");
    std::string name = defaultName;
    if (auto given = part.Member("name")) {
        if (!given->IsString() || given->String().empty())
            given->Fail("expected a text");
        name = given->String();
    }
    return {type->String(), name};
}

template <class Make>
const Make& FindType(const ::stage::DataReader& part, const std::map<std::string, Make, std::less<>>& types,
                     const std::string& typeName, const std::string& kind, bool otherKindHasIt) {
    auto it = types.find(typeName);
    if (it == types.end()) {
        auto type = part.Member("type");
        type->Fail(otherKindHasIt ? "\"" + typeName + "\" is not a " + kind + " type"
                                  : "unknown " + kind + " type \"" + typeName + "\"");
    }
    return it->second;
}

}  // namespace

void TreePartTypes::AddDecisionType(std::string name, MakeDecision make) {
    Types().decisions[std::move(name)] = std::move(make);
}

void TreePartTypes::AddActionType(std::string name, MakeAction make) {
    Types().actions[std::move(name)] = std::move(make);
}

std::shared_ptr<Decision> TreePartTypes::ReadDecision(const ::stage::DataReader& reader,
                                                      const std::string& defaultName) {
    auto [typeName, name] = ReadHead(reader, "decision", defaultName);
    const MakeDecision& make =
        FindType(reader, Types().decisions, typeName, "decision", Types().actions.contains(typeName));
    auto fields = reader.Member("fields");
    std::shared_ptr<Decision> decision = make(fields.get());
    decision->name_ = std::move(name);
    return decision;
}

std::shared_ptr<Action> TreePartTypes::ReadAction(const ::stage::DataReader& reader,
                                                  const std::string& defaultName) {
    auto [typeName, name] = ReadHead(reader, "action", defaultName);
    const MakeAction& make =
        FindType(reader, Types().actions, typeName, "action", Types().decisions.contains(typeName));
    auto fields = reader.Member("fields");
    std::shared_ptr<Action> action = make(fields.get());
    action->name_ = std::move(name);
    action->stage_ = &reader.GetStage();
    return action;
}

}  // namespace varnholt::kestrane::core::stage_helpers
