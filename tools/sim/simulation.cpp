/*
 * Plays one seeded game between AI teams on a stage of its own and turns the outcome into a
 * GameRecord and then a JSON line. PlayGame wraps PlayOnNewStage, which sets up the log sink and
 * the battle and then ticks the stage in fixed steps until the game ends, stalls or reaches the
 * round limit. Callbacks for log lines, shots, turn begins and turn ends feed the record, the turn
 * timer, the state hash and the Participation counters along the way. The parsing and listing
 * functions turn text and folders into the options such a game needs.
 */
#include "simulation.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "base/process_memory.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/squad.h"
#include "core/bases/i_team_base_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/ai/team_ai_turn_helper.h"
#include "helpers/combat/anti_aircraft_unit_combat_helper.h"
#include "helpers/combat/battleship_unit_combat_helper.h"
#include "helpers/combat/bomber_unit_combat_helper.h"
#include "helpers/combat/machine_gun_unit_combat_helper.h"
#include "helpers/combat/mortar_unit_combat_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/projectiles/projectile_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/user_data/memory_profile.h"
#include "stage/world/stage.h"

namespace sim {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::ExpertiseSetting;
using core::GameModeId;

namespace {

// The step handed to each Tick. It is fixed and not measured, so the steps of a game do not depend
// on how fast the machine runs.
constexpr float kFrame = 1.0f / 60;
/// A frame of a turn that takes longer is traced.
constexpr double kSlowFrameMs = 8;

/// The time of a clock in seconds: processor time for the process or thread clocks.
double ClockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    // Joins whole seconds and nanoseconds: 1 s and 500,000,000 ns give 1.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// FNV-1a over the values of each turn's state.
class StateHash {
public:
    // Feeds all eight bytes, lowest first, taken by shifts so that the machine's byte order does
    // not matter; -1 feeds eight bytes of 0xff. The XOR must come before the multiplication, as
    // that order is what makes this FNV-1a and not FNV-1.
    void Add(std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    /// Millimetres and thousandths: the same play gives the same figures.
    void Add(double value) { Add(static_cast<std::int64_t>(std::llround(value * 1000))); }
    // Needed for overload choice: an int converts equally well to std::int64_t and to double, so
    // without this overload the call would be ambiguous.
    void Add(int value) { Add(static_cast<std::int64_t>(value)); }
    void Add(std::string_view text) {
        for (char c : text) {
            // The cast keeps a byte of 0x80 or above from being sign-extended where char is
            // signed, which would change the upper bits of the hash as well.
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    // Never reset, so the final value depends on every folded turn and on the order of the Add
    // calls. Reordering or adding a call in FoldTurn makes new hashes incomparable with older
    // ones.
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Runs at each turn's end on the same hash, so two games agree only if all their turns agreed.
// Units are folded in the order the stage returns them, and that order is part of the result. Null
// bases, teams and resources are skipped without leaving a mark.
void FoldTurn(StateHash& hash, stage::Stage& stage, helpers::TurnControllerHelper& turns) {
    hash.Add(turns.GetActiveTeamId());
    hash.Add(turns.GetRoundsCompleted());
    for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>()) {
        hash.Add(unit->GetTeamId());
        // Coordinates pass through the rounding overload: 1.2346 is folded as 1235, so tiny
        // floating-point differences mostly drop out.
        for (float axis : unit->GetPosition())
            hash.Add(static_cast<double>(axis));
        if (auto destruct = unit->GetDestructHelper())
            hash.Add(static_cast<double>(destruct->GetHealth()));
    }
    for (const auto& base : turns.GetBasesAll())
        if (base) {
            hash.Add(base->GetTeamBaseId());
            hash.Add(base->GetOwner());
        }
    for (const auto& team : turns.GetTeams())
        if (team) {
            hash.Add(team->GetTeamId());
            for (const auto& resource : team->GetResourcesAll())
                if (resource) {
                    hash.Add(resource->GetResourceName());
                    hash.Add(resource->GetValue());
                }
        }
}

/// After a turn: each team's units with their health, bases and resources.
void TraceTurn(std::uint64_t seed, helpers::TurnControllerHelper& turns, int played) {
    // The whole turn is gathered in one string and written with a single fprintf, so that it comes
    // out as one line.
    std::string line;
    // Both the team and its active unit may be null; the line then simply lacks the "with" part.
    if (base::Ref<core::ITeamHelper> team = turns.GetTeam(played))
        if (base::Ref<core::IUnitHelper> unit = team->GetActiveUnitTurn()) {
            const auto at = unit->GetPosition();
            char where[96];
            // snprintf cuts the text at the buffer's size, so a very long unit name shortens the
            // trace and does not overrun it.
            std::snprintf(where, sizeof where, " with %s at (%.0f, %.0f)", unit->GetName().c_str(), at[0],
                          at[2]);
            line += where;
        }
    for (const auto& team : turns.GetTeams()) {
        if (!team || !team->IsActiveInGame())
            continue;
        line += " | team " + std::to_string(team->GetTeamId()) + ":";
        for (const auto& unit : team->GetTeamUnits())
            if (unit)
                if (auto destruct = unit->GetDestructHelper()) {
                    const auto at = unit->GetPosition();
                    char text[96];
                    // The name is cut to two characters to keep the line short: a Rifleman with
                    // health 87.4 at 12.3 and -4.8 prints as " Ri87@12,-5".
                    std::snprintf(text, sizeof text, " %.2s%ld@%.0f,%.0f", unit->GetName().c_str(),
                                  std::lround(destruct->GetHealth()), at[0], at[2]);
                    line += text;
                }
        line += " bases " + std::to_string(team->GetBases().size());
        // Each resource is shown as the first letter of its name followed directly by its value.
        for (const auto& resource : team->GetResourcesAll())
            if (resource)
                line += " " + resource->GetResourceName().substr(0, 1) + std::to_string(resource->GetValue());
    }
    line += " | owners";
    for (const auto& base : turns.GetBasesAll())
        if (base)
            line += " " + std::to_string(base->GetOwner());
    std::fprintf(stderr, "[seed %llu round %d] team %d played%s\n", static_cast<unsigned long long>(seed),
                 turns.GetRoundsCompleted(), played, line.c_str());
}

/// Counts what took part in a game into the record's participation fields: the units
/// that join a team, the AI's moves into cover, the squads with members and the shots
/// of the arena's own weapons.
class Participation {
public:
    // Enters every known kind and weapon with 0, so that the JSON line lists them even when none
    // took part. TurnEnded also relies on these keys to tell which unit names it should count.
    Participation(stage::Stage& stage, GameRecord& record) : stage_(stage), record_(record) {
        for (const std::string& kind : UnitKinds())
            record_.deployed[kind] = 0;
        for (const std::string& weapon : ArenaWeapons())
            record_.arenaShots[weapon] = 0;
    }

    /// The units standing once the game runs are its starting ones.
    void Start() {
        // Must run before the first turn end is handled, or the starting units would be counted as
        // deployed.
        for (auto* unit : stage_.FindObjectsOfType<helpers::UnitHelper>())
            known_.emplace_back(unit);
    }

    /// Listens to the shots of every arena weapon that appeared since the last frame
    /// (the bombers come and go with their flights).
    void Frame() {
        for (auto* weapon : stage_.FindObjectsOfType<helpers::ProjectileCombatUnitHelper>()) {
            // A weapon already in the list has its handler; adding a second one would count each
            // of its shots twice.
            if (std::any_of(weapons_.begin(), weapons_.end(),
                            [weapon](const auto& w) { return w.Get() == weapon; }))
                continue;
            // References to destroyed weapons test false and are dropped here, when a new weapon
            // turns up. Without this the list, searched on every frame, would keep growing as
            // flights come and go.
            std::erase_if(weapons_, [](const auto& w) { return !w; });
            weapons_.emplace_back(weapon);
            // The handler keeps a Ref and not the raw pointer, and asks for the weapon again at
            // each shot. The name is also worked out at the shot, so a bomber is sorted by the
            // team it has at that moment.
            weapon->OnProjectileEmit.Add([this, ref = base::Ref<helpers::ProjectileCombatUnitHelper>(weapon)](
                                             const base::Ref<core::IProjectileHelper>&) {
                if (auto* fired = ref.Get())
                    if (const char* name = WeaponName(*fired))
                        ++record_.arenaShots[name];
            });
        }
    }

    /// After a team's turn: the units new to it, and the squads of its AI with members.
    void TurnEnded(helpers::TurnControllerHelper& turns, int teamId) {
        if (base::Ref<core::ITeamHelper> team = turns.GetTeam(teamId))
            for (const auto& unit : team->GetTeamUnits()) {
                // The team hands out units through their interface, while known_ holds UnitHelper
                // references, so a unit of another class is passed over.
                auto* helper = dynamic_cast<helpers::UnitHelper*>(unit.Get());
                if (!helper || std::any_of(known_.begin(), known_.end(),
                                           [helper](const auto& k) { return k.Get() == helper; }))
                    continue;
                // Remembered at once, whatever its name, so a unit is counted a single time even
                // if it is later found in another team.
                known_.emplace_back(helper);
                // find is used and not operator[], so a unit whose name is not in UnitKinds adds
                // no new key to the record.
                if (auto kind = record_.deployed.find(helper->GetName()); kind != record_.deployed.end())
                    ++kind->second;
            }
        for (auto* ai : stage_.FindObjectsOfType<helpers::TeamAITurnHelper>()) {
            base::Ref<core::ITeamHelper> team = ai->GetTeam();
            base::Ref<core::IAITeamHelper> aiTeam = ai->GetAITeamHelper();
            // The stage holds the AI helpers of all teams; only the one whose turn just ended is
            // looked at, or each squad would be counted at every team's turn.
            if (!team || team->GetTeamId() != teamId || !aiTeam)
                continue;
            const auto units = aiTeam->GetAITeamUnitsAll();
            for (core::Squad* squad : ai->GetSquads()) {
                // A leader alone does not make a squad count: some other unit must carry the
                // squad's id. The sum is taken per turn, so one squad that keeps a member over
                // three of its team's turns adds 3.
                const bool hasMember =
                    squad && std::any_of(units.begin(), units.end(), [squad](const auto& unit) {
                        return unit && unit->GetCurrentSquad() == squad->GetId() &&
                               !squad->UnitIsLeader(unit);
                    });
                record_.squadsFormed += hasMember ? 1 : 0;
            }
        }
    }

    /// A line of the stage's log: the AI's moves into cover are logged.
    void Logged(std::string_view message) {
        // The match is on the exact wording of the log line. If that wording changes, the count
        // falls to 0 without any error.
        if (message.find(kIntoCover) != std::string_view::npos)
            ++record_.intoCover;
    }

private:
    /// What the AI's move actions log when they send a unit behind cover.
    static constexpr std::string_view kIntoCover = ": takes cover at (";

    // The names returned must be spelled as in ArenaWeapons, because the handler counts with
    // operator[] and a different spelling would open a new key. For any other projectile weapon
    // the result is null and the shot is not counted.
    static const char* WeaponName(helpers::ProjectileCombatUnitHelper& weapon) {
        if (dynamic_cast<helpers::BattleshipUnitCombatHelper*>(&weapon))
            return "battleship";
        if (dynamic_cast<helpers::MortarUnitCombatHelper*>(&weapon))
            return "mortar";
        if (dynamic_cast<helpers::MachineGunUnitCombatHelper*>(&weapon))
            return "machine_gun";
        if (dynamic_cast<helpers::AntiAircraftUnitCombatHelper*>(&weapon))
            return "anti_aircraft";
        if (dynamic_cast<helpers::BomberUnitCombatHelper*>(&weapon)) {
            // A bomber that has a unit with a team id of 0 or more counts as "bomber"; one without
            // a unit, or with a negative id, counts as "fly_over".
            auto* unit = weapon.Owner().GetComponent<helpers::UnitHelper>();
            return unit && unit->GetTeamId() >= 0 ? "bomber" : "fly_over";
        }
        return nullptr;
    }

    stage::Stage& stage_;
    GameRecord& record_;
    // Units seen so far, both the starting ones and those already counted as deployed.
    std::vector<base::Ref<helpers::UnitHelper>> known_;
    std::vector<base::Ref<helpers::ProjectileCombatUnitHelper>> weapons_;
};

/// What a stalled turn waits for, or what is still under way when a game stops: the
/// weapons whose fire sequence still runs and the projectiles still in flight.
void TraceUnderWay(std::uint64_t seed, stage::Stage& stage, const char* when) {
    for (auto* combat : stage.FindObjectsOfType<helpers::UnitCombatHelper>())
        if (combat->WaitingForCombat()) {
            const auto at = combat->GetTransform().Position();
            std::fprintf(stderr, "[seed %llu] stalled: %s fires on at (%.0f, %.0f, %.0f)\n",
                         static_cast<unsigned long long>(seed), combat->Owner().Path().c_str(), at.x, at.y,
                         at.z);
        }
    for (auto* projectile : stage.FindObjectsOfType<helpers::ProjectileHelper>())
        if (projectile->IsActive()) {
            const auto at = projectile->GetPosition();
            base::Ref<core::IUnitHelper> attacker = projectile->GetAttacker();
            std::fprintf(stderr, "[seed %llu] %s: %s of %s in flight %.1f s at (%.0f, %.0f, %.0f)\n",
                         static_cast<unsigned long long>(seed), when, projectile->Owner().Path().c_str(),
                         attacker ? attacker->GetName().c_str() : "nobody",
                         projectile->GetCurrentFlightTime(), at[0], at[1], at[2]);
        }
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Holds the six characters of the code and the ending zero. The value is below 0x20
            // here, so four hex digits are always enough.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The entries are compared with the units' own names and must match them exactly.
const std::vector<std::string>& UnitKinds() {
    static const std::vector<std::string> kinds{"Rifleman", "Gunner", "Grenadier", "Rocketman", "Flamer"};
    return kinds;
}

const std::vector<std::string>& ArenaWeapons() {
    static const std::vector<std::string> weapons{"battleship",    "mortar", "machine_gun",
                                                  "anti_aircraft", "bomber", "fly_over"};
    return weapons;
}

// The match is exact and case-sensitive. An unknown name gives nullopt and no exception, which
// leaves the wording of the error to the caller.
std::optional<GameModeId> ParseMode(std::string_view text) {
    if (text == "CaptureTheBase")
        return GameModeId::CaptureTheBase;
    if (text == "LastManStanding")
        return GameModeId::LastManStanding;
    if (text == "MaintainMorale")
        return GameModeId::MaintainMorale;
    return std::nullopt;
}

// The reverse of ParseMode for the three modes it knows; "Other" cannot be parsed back.
std::string ModeName(GameModeId mode) {
    switch (mode) {
        case GameModeId::CaptureTheBase:
            return "CaptureTheBase";
        case GameModeId::LastManStanding:
            return "LastManStanding";
        case GameModeId::MaintainMorale:
            return "MaintainMorale";
        default:
            return "Other";
    }
}

// Returns the difficulties in slot order and throws std::invalid_argument on an unknown name or a
// wrong number of teams. Spaces are not trimmed, so "Elite, Friendly" is refused.
std::vector<ExpertiseSetting> ParseTeams(std::string_view text) {
    std::vector<ExpertiseSetting> teams;
    std::size_t start = 0;
    // The test is <= and not <, so that empty text or a trailing comma still gives an empty last
    // part, which is then refused.
    while (start <= text.size()) {
        // Without a further comma, find gives npos and min turns it into the text's end. For
        // "Elite,Friendly" of 14 characters, the first part ends at 5 and start becomes 6; the
        // second ends at 14, start becomes 15 and the loop stops.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        if (part == "Friendly")
            teams.push_back(ExpertiseSetting::Friendly);
        else if (part == "Normal")
            teams.push_back(ExpertiseSetting::Normal);
        else if (part == "Aggressive")
            teams.push_back(ExpertiseSetting::Aggressive);
        else if (part == "Elite")
            teams.push_back(ExpertiseSetting::Elite);
        else
            throw std::invalid_argument("--teams: \"" + std::string(part) +
                                        "\" is not a difficulty (Friendly, Normal, Aggressive, Elite)");
        start = comma + 1;
    }
    // Checked after all the parts are read, so a misspelt difficulty is reported before a wrong
    // count.
    if (teams.size() < 2 || teams.size() > 4)
        throw std::invalid_argument("--teams: " + std::to_string(teams.size()) +
                                    " teams given; a game has two to four");
    return teams;
}

std::vector<std::string> ListArenas(const std::filesystem::path& content) {
    std::vector<std::string> arenas;
    std::error_code error;
    // With the error code passed in, a folder that is missing or cannot be opened gives an empty
    // list and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(content / "scenes", error)) {
        const std::string name = entry.path().stem().string();
        // The id is the file name without its extension: "arena_a.json" is listed as "arena_a".
        if (entry.path().extension() == ".json" && name.starts_with("arena_"))
            arenas.push_back(name);
    }
    // A directory is read in no particular order; sorting gives the same listing every time.
    std::sort(arenas.begin(), arenas.end());
    return arenas;
}

namespace {

// The stage is a local of this function, so it is gone when the function returns, and PlayGame
// relies on that. The record is declared before the stage because the log sink and Participation
// hold references to it.
GameRecord PlayOnNewStage(const SimOptions& options, std::uint64_t seed) {
    GameRecord record;
    record.arena = options.arena;
    record.mode = ModeName(options.mode);
    record.seed = seed;
    // Taken before the stage is made, so cpu_seconds covers building the arena as well as playing
    // it.
    const double cpuStart = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);

    stage::Stage stage({.contentRoot = options.content});
    Participation participation(stage, record);
    // Drops any sinks already attached, so the one added next alone decides what is printed;
    // without tracing, that is nothing.
    stage.Log().ClearSinks();
    // Stays null until the battle runs, and the sink prints round 0 as long as it does. finish
    // sets it back to null, so that a line logged while the stage is torn down does not reach a
    // destroyed turn controller.
    helpers::TurnControllerHelper* tracedTurns = nullptr;
    stage.Log().AddSink([&record, &tracedTurns, &options, &participation](const base::LogRecord& line) {
        // Only the first error's text is kept, as later ones often follow from it; their number
        // comes from the log's own count.
        if (line.level == base::LogLevel::Error && record.firstError.empty())
            record.firstError = line.message;
        participation.Logged(line.message);
        if (options.trace)
            std::fprintf(stderr, "[seed %llu round %d] %s\n", static_cast<unsigned long long>(record.seed),
                         tracedTurns ? tracedTurns->GetRoundsCompleted() : 0, line.message.c_str());
    });
    // Games of the simulation count in no player's profile.
    helpers::AddProfileKeptInMemory(stage);
    game::ConfiguredBattle battle(stage);
    game::BattleSettings settings;
    settings.arenaScene = options.arena;
    settings.gameMode = options.mode;
    // All slots are emptied first, so those beyond the given teams stay without a player.
    settings.playerTypes.fill(core::PlayerTypeId::None);
    for (std::size_t slot = 0; slot < options.teams.size() && slot < settings.playerTypes.size(); ++slot) {
        settings.playerTypes[slot] = core::PlayerTypeId::AI;
        settings.expertise[slot] = options.teams[slot];
    }
    settings.playerTeam = 0;
    settings.seed = seed;

    // Only the turns' frames count towards the slowest: building the arena loads files.
    // A thread's processor time grows no faster than the wall clock, so a frame that took
    // no longer on the wall clock than the slowest so far (or than a slow frame, when
    // tracing) cannot be slower: its processor time, a system call, is read only when
    // every frame is kept or the frame may be the slowest.
    const auto frame = [&](bool timed) {
        const double wallBefore = ClockSeconds(CLOCK_MONOTONIC);
        const double before = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        stage.Tick(kFrame);
        // The frames before the game runs leave here, so they are neither timed nor passed to
        // Participation::Frame.
        if (!timed)
            return;
        const double wallMs = (ClockSeconds(CLOCK_MONOTONIC) - wallBefore) * 1000;
        // Tracing must also catch slow frames that are not the slowest. With a maximum of 20 ms so
        // far, a 10 ms frame is measured when tracing, because the gate is 8, and is skipped
        // otherwise, because the gate is 20.
        const double gate = options.trace ? std::min(record.maxFrameMs, kSlowFrameMs) : record.maxFrameMs;
        if (options.keepFrameTimes || wallMs > gate) {
            const double ms = (ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - before) * 1000;
            record.maxFrameMs = std::max(record.maxFrameMs, ms);
            if (options.keepFrameTimes)
                record.frameMs.push_back(ms);
            if (options.trace && ms > kSlowFrameMs)
                std::fprintf(stderr, "[seed %llu] slow frame: %.1f ms\n",
                             static_cast<unsigned long long>(seed), ms);
        }
        participation.Frame();  // the tool's own bookkeeping, not the game's frame
    };
    std::size_t thrown = 0;  // a failed start, which the log has not seen
    // Every return goes through here, so a failed or stalled game also reports its times and
    // errors. It reads the stage's clock and log and must therefore run while the stage still
    // exists.
    const auto finish = [&] {
        record.gameSeconds = stage.GetClock().Time();
        record.errors = stage.Log().ErrorCount() + thrown;
        record.cpuSeconds = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        tracedTurns = nullptr;
        return record;
    };

    try {
        battle.Start(settings);
    } catch (const std::exception& e) {
        // Added to the error count in finish, so that a start that throws is reported as failed
        // even when the log counted no error.
        thrown = 1;
        // An error logged before the throw is kept, since it is likely to be nearer the cause.
        if (record.firstError.empty())
            record.firstError = e.what();
        return finish();
    }
    // Building the game and the opening camera move count as the first turn.
    const double buildStart = stage.GetClock().Time();
    // The limit is in game seconds and not real ones, so a slow machine does not make a game count
    // as stalled.
    while (!battle.IsRunning() && stage.GetClock().Time() - buildStart <= options.stallSeconds)
        frame(false);
    if (!battle.IsRunning()) {
        record.stalled = true;
        return finish();
    }

    // Fetched only now that the battle is running; both pointers are used without a check.
    helpers::TurnControllerHelper& turns = *battle.Manager()->GetTurnControllerHelper();
    tracedTurns = &turns;
    participation.Start();
    StateHash hash;
    // Set by hand because the handler added next hears only of later turns; the one already under
    // way is timed from here.
    double turnStart = stage.GetClock().Time();
    turns.OnTurnBegin().Add([&](const core::TurnEventArgs&) { turnStart = stage.GetClock().Time(); });
    // The team that played is taken from the event's arguments, and it decides whose units and
    // squads are counted. The state is folded on every turn end, traced or not, so tracing does
    // not change the hash.
    turns.OnTurnEnd().Add([&](const core::TurnEventArgs& args) {
        FoldTurn(hash, stage, turns);
        participation.TurnEnded(turns, args.ActiveTeamId);
        if (options.trace)
            TraceTurn(record.seed, turns, args.ActiveTeamId);
    });
    // Reaching the round limit leaves the battle running, so ended is false and the winner keeps
    // its default.
    while (battle.IsRunning() && turns.GetRoundsCompleted() < options.maxRounds) {
        frame(true);
        // Looked at after each frame, so a stalled turn is noticed on the first frame past the
        // limit. Every turn begin moves turnStart, which means a long game of short turns never
        // stalls.
        if (stage.GetClock().Time() - turnStart > options.stallSeconds) {
            record.stalled = true;
            if (options.trace)
                TraceUnderWay(record.seed, stage, "stalled");
            break;
        }
    }
    // A stalled game has already printed this list inside the loop.
    if (options.trace && !record.stalled)
        TraceUnderWay(record.seed, stage, "at the end");
    record.rounds = turns.GetRoundsCompleted();
    record.ended = !battle.IsRunning();
    // An ended game may have no winning team; the record then keeps its default winner.
    if (record.ended)
        if (base::Ref<core::ITeamHelper> winner = turns.GetWinningTeam())
            record.winner = winner->GetTeamId();
    record.stateHash = hash.Value();
    return finish();
}

}  // namespace

GameRecord PlayGame(const SimOptions& options, std::uint64_t seed) {
    // Measured once the game's stage is gone, so that what stays is what leaks.
    GameRecord record = PlayOnNewStage(options, seed);
    record.rssMb = base::ResidentMb();
    // The kernel's peak can lag the pages just touched.
    record.maxRssMb = std::max(base::PeakResidentMb(), record.rssMb);
    return record;
}

// Writes the record as one JSON object on a single line. The figures go through a fixed buffer
// because their length is limited by their types, while names and messages are added as strings
// because theirs is not.
std::string ToJson(const GameRecord& r) {
    char numbers[512];
    // The hash is written as a quoted string of 16 hex digits, as many JSON readers hold numbers
    // as doubles, which are exact only up to 2^53.
    std::snprintf(
        numbers, sizeof numbers,
        "\"seed\":%llu,\"winner\":%d,\"ended\":%s,\"rounds\":%d,\"game_seconds\":%.3f,\"cpu_seconds\":%.3f,"
        "\"max_frame_ms\":%.3f,\"errors\":%zu,\"stalled\":%s,\"state_hash\":\"%016llx\","
        "\"rss_mb\":%.1f,\"max_rss_mb\":%.1f",
        static_cast<unsigned long long>(r.seed), r.winner, r.ended ? "true" : "false", r.rounds,
        r.gameSeconds, r.cpuSeconds, r.maxFrameMs, r.errors, r.stalled ? "true" : "false",
        static_cast<unsigned long long>(r.stateHash), r.rssMb, r.maxRssMb);
    std::string line =
        "{\"arena\":\"" + Escaped(r.arena) + "\",\"mode\":\"" + Escaped(r.mode) + "\"," + numbers;
    // Turns a map into an object such as {"Flamer":0,"Gunner":2}. The first entry brings the
    // opening brace and later ones a comma, so an empty map needs its own case. std::map is
    // ordered by key, which keeps the names in the same order on every line.
    const auto counts = [](const std::map<std::string, int>& named) {
        std::string object;
        for (const auto& [name, count] : named)
            object += (object.empty() ? "{\"" : ",\"") + Escaped(name) + "\":" + std::to_string(count);
        return object.empty() ? std::string("{}") : object + "}";
    };
    line += ",\"deployed\":" + counts(r.deployed) + ",\"into_cover\":" + std::to_string(r.intoCover) +
            ",\"squads_formed\":" + std::to_string(r.squadsFormed) +
            ",\"arena_shots\":" + counts(r.arenaShots);
    // Written only when there is a message, so a reader has to treat this key as optional.
    if (!r.firstError.empty())
        line += ",\"first_error\":\"" + Escaped(r.firstError) + "\"";
    return line + "}";
}

}  // namespace sim
