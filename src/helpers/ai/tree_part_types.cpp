/*
 * Keeps the factories of decision and action types by name and builds tree parts from data with
 * them. Types are added during start-up through the two Add methods; later ReadDecision and
 * ReadAction check a part's members, look up its type, let the factory make it from its fields and
 * then set its name. Both go through the same template, with the two maps swapped.
 */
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
    // A function-local static is built at the first call. Registrations made by static
    // initialisers in other source files therefore find it ready, whatever order those files are
    // initialised in.
    static Registry registry;
    return registry;
}

/// The part's type and name, checking its members; `kind` is "decision" or "action".
std::pair<std::string, std::string> ReadHead(const ::stage::DataReader& part, const std::string& kind,
                                             const std::string& defaultName) {
    // The code after each Fail relies on the check having held, so Fail must not return.
    if (!part.IsObject())
        part.Fail("expected a " + kind + " like {\"type\": ..., \"fields\": {...}}");
    // Unknown members are errors, so a misspelt "feilds" is reported instead of leaving the part
    // with default values.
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
        // The default applies only when "name" is absent; an empty name is refused rather than
        // replaced.
        if (!given->IsString() || given->String().empty())
            given->Fail("expected a text");
        name = given->String();
    }
    return {type->String(), name};
}

/// Reads a part's head, finds its type among `types` and makes it with its fields;
/// `kind` is "decision" or "action", the other kind's types only improve the message.
template <class Make, class Other>
auto MakePart(const ::stage::DataReader& part, const std::map<std::string, Make, std::less<>>& types,
              const Other& otherTypes, const std::string& kind, const std::string& defaultName) {
    auto [typeName, name] = ReadHead(part, kind, defaultName);
    auto it = types.find(typeName);
    // An action's type name used for a decision gives "is not a decision type"; a name in neither
    // map gives "unknown decision type".
    if (it == types.end())
        part.Member("type")->Fail(otherTypes.contains(typeName)
                                      ? "\"" + typeName + "\" is not a " + kind + " type"
                                      : "unknown " + kind + " type \"" + typeName + "\"");
    auto fields = part.Member("fields");
    // The factory gets a null pointer when the part has no "fields" and must cope with that. The
    // local keeps the reader alive during the call.
    return std::make_pair(it->second(fields.get()), name);
}

}  // namespace

void TreePartTypes::AddDecisionType(std::string name, MakeDecision make) {
    // Adding a name a second time replaces the earlier factory without a message.
    Types().decisions[std::move(name)] = std::move(make);
}

void TreePartTypes::AddActionType(std::string name, MakeAction make) {
    Types().actions[std::move(name)] = std::move(make);
}

std::shared_ptr<Decision> TreePartTypes::ReadDecision(const ::stage::DataReader& reader,
                                                      const std::string& defaultName) {
    auto [decision, name] = MakePart(reader, Types().decisions, Types().actions, "decision", defaultName);
    decision->name_ = std::move(name);
    return decision;
}

std::shared_ptr<Action> TreePartTypes::ReadAction(const ::stage::DataReader& reader,
                                                  const std::string& defaultName) {
    auto [action, name] = MakePart(reader, Types().actions, Types().decisions, "action", defaultName);
    action->name_ = std::move(name);
    // The action keeps a plain pointer and does not own the stage, so the stage must outlive it.
    // Decisions are given none.
    action->stage_ = &reader.GetStage();
    return action;
}

}  // namespace varnholt::kestrane::core::stage_helpers
