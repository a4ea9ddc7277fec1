#pragma once
/// The arena's scenery fly-over: every `flyOverInterval` seconds (15) a bomber and two
/// wingmen in a V, 50 to the side and 50 behind, fly from `spawnPoint` to `targetPoint`,
/// where the lead lets one bomb go (thrown forward along the helper's facing at
/// `speed`), and on to `exitPoint`, where all three are removed. It chooses no target
/// and fights for nobody: place the target point where no unit walks. A lead lost on
/// the way ends the fly-over, and the next one comes after the interval.
///
/// In a multiplayer game the master client makes the bombers as its own networked
/// objects and flies them; the other clients see them through the room.
///
/// Scene fields: "bomberTemplate", "spawnPoint", "targetPoint", "exitPoint",
/// "spawnCount" (3, not read: the V is always a lead and two wingmen), "speed" (10),
/// "flyOverInterval" (15).

#include <memory>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core {
class Squad;
class VFormationController;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class UnitHelper;

class FlyOverHelper : public ::stage::Component {
public:
    static constexpr float kWingSpacing = 50;
    static constexpr float kRowSpacing = -50;

    static void Describe(::stage::Schema<FlyOverHelper>& schema);

    FlyOverHelper();
    ~FlyOverHelper() override;

    void Awake() override;
    void Start() override { Reset(); }
    void Update() override;

    /// No fly-over under way; the next one in `flyOverInterval` seconds.
    void Reset();
    void DoFlyOver();

    bool FlyOverStarted() const { return flyOverStarted_; }
    float GetCurrentTime() const { return currentTime_; }
    base::Ref<UnitHelper> GetLeadUnit() const { return leadUnit_; }
    const std::vector<base::Ref<UnitHelper>>& GetFormationUnits() const { return formationUnits_; }

    base::Ref<UnitHelper> bomberTemplate;
    base::Ref<::stage::Object> spawnPoint;
    base::Ref<::stage::Object> targetPoint;
    base::Ref<::stage::Object> exitPoint;
    int spawnCount = 3;
    float speed = 10;
    float flyOverInterval = 15;

private:
    UnitHelper& MakeBomber(bool networked);
    void ReachedTarget();
    /// Removes the bombers and waits for the next fly-over.
    void EndFlyOver();

    std::unique_ptr<Squad> squadController_;
    VFormationController* formationController_ = nullptr;
    base::Ref<UnitHelper> leadUnit_;
    std::vector<base::Ref<UnitHelper>> formationUnits_;
    bool flyOverStarted_ = false;
    float currentTime_ = 0;
    base::Ref<GameConfigHelper> gameConfigHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
