// AttackOnStartHelper: lets a still scene show a fight. Placed in a scene for
// kestrane-shot, it paints an attacker and its target in their teams' colours and, after
// `delay` game seconds, has the attacker fire its whole attack at the target, as the
// game's combat turn would. Fields: "attacker", "target" (unit objects), "attackerTeam",
// "targetTeam" (team slots for the colours), "delay".

#include "base/log.h"
#include "helpers/combat/unit_combat_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/unit_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
namespace core = varnholt::kestrane::core;

class AttackOnStartHelper : public stage::Component {
public:
    static void Describe(stage::Schema<AttackOnStartHelper>& schema) {
        schema.Field("attacker", &AttackOnStartHelper::attacker_)
            .Field("target", &AttackOnStartHelper::target_)
            .Field("attackerTeam", &AttackOnStartHelper::attackerTeam_)
            .Field("targetTeam", &AttackOnStartHelper::targetTeam_)
            .Field("delay", &AttackOnStartHelper::delay_);
    }

    void Start() override {
        Paint(attacker_.Get(), attackerTeam_);
        Paint(target_.Get(), targetTeam_);
        StartRoutine(Attack());
    }

private:
    static void Paint(helpers::UnitHelper* unit, int team) {
        if (!unit)
            return;
        if (auto* view = dynamic_cast<helpers::UnitViewHelper*>(unit->GetUnitViewHelper().Get()))
            view->UpdateTeamMaterial(team, 0);
    }

    stage::Routine Attack() {
        co_await stage::Seconds(delay_);
        helpers::UnitHelper* attacker = attacker_.Get();
        helpers::UnitHelper* target = target_.Get();
        if (!attacker || !target) {
            Log().Errorf("{}: an attack needs an attacker and a target", Owner().Path());
            co_return;
        }
        auto* combat = attacker->GetComponent<helpers::UnitCombatHelper>();
        if (!combat) {
            Log().Errorf("{}: {} has no weapon", Owner().Path(), attacker->Owner().Path());
            co_return;
        }
        attacker->LookAt(target->GetPosition());
        combat->SetTarget(base::Ref<core::ITargetableHelper>(target));
        combat->HandleStartAttack(combat->GetCurrentTarget(), 0, {});
    }

    base::Ref<helpers::UnitHelper> attacker_;
    base::Ref<helpers::UnitHelper> target_;
    int attackerTeam_ = 0;
    int targetTeam_ = 1;
    float delay_ = 0;
};

const bool registered = stage::RegisterComponent<AttackOnStartHelper>("AttackOnStartHelper");

}  // namespace
