#pragma once
/// Morale, the clock of the maintain-morale game mode. Every team starts with 100;
/// while a team has the turn its morale drains at 2 a second and the same amount
/// flows, shared equally, to the other teams still in the game. Morale has no bounds:
/// a team may rise past 100. A team at 0 or less is out.

namespace varnholt::kestrane::core {

class TeamMoraleMeterController {
public:
    static constexpr float kStartMorale = 100.0f;
    /// Morale per second that the team with the turn loses.
    static constexpr float kDepletionRate = 2.0f;
    /// Seconds of grace a human team gets at the start of each of its turns.
    static constexpr float kHumanGraceSeconds = 5.0f;

    void AddTeamMorale(float delta) { teamMorale_ += delta; }
    void Deactivate() { teamMorale_ = 0; }
    float GetTeamMorale() const { return teamMorale_; }

    /// The change of team `teamId` over `seconds` while `activeTeamId` has the turn and
    /// `activeTeams` teams are in the game. Nothing flows without a team on turn and a
    /// second team to flow to.
    static float FrameDelta(int teamId, int activeTeamId, int activeTeams, float seconds);
    /// What each of the `remaining` teams gains from a team that left with `morale`;
    /// nothing when no team remains.
    static float ShareOfLeaver(float morale, int remaining);

private:
    float teamMorale_ = kStartMorale;
};

}  // namespace varnholt::kestrane::core
