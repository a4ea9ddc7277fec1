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

#include "core/bases/i_team_base_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/stage.h"

namespace sim {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::ExpertiseSetting;
using core::GameModeId;

namespace {

constexpr float kFrame = 1.0f / 60;
/// A frame of a turn that takes longer is traced.
constexpr double kSlowFrameMs = 8;

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// FNV-1a over the values of each turn's state.
class StateHash {
public:
    void Add(std::int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    /// Millimetres and thousandths: the same play gives the same figures.
    void Add(double value) { Add(static_cast<std::int64_t>(std::llround(value * 1000))); }
    void Add(int value) { Add(static_cast<std::int64_t>(value)); }
    void Add(std::string_view text) {
        for (char c : text) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void FoldTurn(StateHash& hash, stage::Stage& stage, helpers::TurnControllerHelper& turns) {
    hash.Add(turns.GetActiveTeamId());
    hash.Add(turns.GetRoundsCompleted());
    for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>()) {
        hash.Add(unit->GetTeamId());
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
    std::string line;
    if (base::Ref<core::ITeamHelper> team = turns.GetTeam(played))
        if (base::Ref<core::IUnitHelper> unit = team->GetActiveUnitTurn()) {
            const auto at = unit->GetPosition();
            char where[96];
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
                    std::snprintf(text, sizeof text, " %.2s%ld@%.0f,%.0f", unit->GetName().c_str(),
                                  std::lround(destruct->GetHealth()), at[0], at[2]);
                    line += text;
                }
        line += " bases " + std::to_string(team->GetBases().size());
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

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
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

std::optional<GameModeId> ParseMode(std::string_view text) {
    if (text == "CaptureTheBase")
        return GameModeId::CaptureTheBase;
    if (text == "LastManStanding")
        return GameModeId::LastManStanding;
    if (text == "MaintainMorale")
        return GameModeId::MaintainMorale;
    return std::nullopt;
}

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

std::vector<ExpertiseSetting> ParseTeams(std::string_view text) {
    std::vector<ExpertiseSetting> teams;
    std::size_t start = 0;
    while (start <= text.size()) {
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
    if (teams.size() < 2 || teams.size() > 4)
        throw std::invalid_argument("--teams: " + std::to_string(teams.size()) +
                                    " teams given; a game has two to four");
    return teams;
}

std::vector<std::string> ListArenas(const std::filesystem::path& content) {
    std::vector<std::string> arenas;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(content / "scenes", error)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.starts_with("arena_"))
            arenas.push_back(name);
    }
    std::sort(arenas.begin(), arenas.end());
    return arenas;
}

namespace {

GameRecord PlayOnNewStage(const SimOptions& options, std::uint64_t seed) {
    GameRecord record;
    record.arena = options.arena;
    record.mode = ModeName(options.mode);
    record.seed = seed;
    const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);

    stage::Stage stage({.contentRoot = options.content});
    stage.Log().ClearSinks();
    helpers::TurnControllerHelper* tracedTurns = nullptr;
    stage.Log().AddSink([&record, &tracedTurns, &options](const base::LogRecord& line) {
        if (line.level == base::LogLevel::Error && record.firstError.empty())
            record.firstError = line.message;
        if (options.trace)
            std::fprintf(stderr, "[seed %llu round %d] %s\n", static_cast<unsigned long long>(record.seed),
                         tracedTurns ? tracedTurns->GetRoundsCompleted() : 0, line.message.c_str());
    });
    game::ConfiguredBattle battle(stage);
    game::BattleSettings settings;
    settings.arenaScene = options.arena;
    settings.gameMode = options.mode;
    settings.playerTypes.fill(core::PlayerTypeId::None);
    for (std::size_t slot = 0; slot < options.teams.size() && slot < settings.playerTypes.size(); ++slot) {
        settings.playerTypes[slot] = core::PlayerTypeId::AI;
        settings.expertise[slot] = options.teams[slot];
    }
    settings.playerTeam = 0;
    settings.seed = seed;

    // Only the turns' frames count towards the slowest: building the arena loads files.
    const auto frame = [&](bool timed) {
        const double before = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        stage.Tick(kFrame);
        if (!timed)
            return;
        const double ms = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before) * 1000;
        record.maxFrameMs = std::max(record.maxFrameMs, ms);
        if (options.keepFrameTimes)
            record.frameMs.push_back(ms);
        if (options.trace && ms > kSlowFrameMs)
            std::fprintf(stderr, "[seed %llu] slow frame: %.1f ms\n", static_cast<unsigned long long>(seed),
                         ms);
    };
    std::size_t thrown = 0;  // a failed start, which the log has not seen
    const auto finish = [&] {
        record.gameSeconds = stage.GetClock().Time();
        record.errors = stage.Log().ErrorCount() + thrown;
        record.cpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        tracedTurns = nullptr;
        return record;
    };

    try {
        battle.Start(settings);
    } catch (const std::exception& e) {
        thrown = 1;
        if (record.firstError.empty())
            record.firstError = e.what();
        return finish();
    }
    // Building the game and the opening camera move count as the first turn.
    const double buildStart = stage.GetClock().Time();
    while (!battle.IsRunning() && stage.GetClock().Time() - buildStart <= options.stallSeconds)
        frame(false);
    if (!battle.IsRunning()) {
        record.stalled = true;
        return finish();
    }

    helpers::TurnControllerHelper& turns = *battle.Manager()->GetTurnControllerHelper();
    tracedTurns = &turns;
    StateHash hash;
    double turnStart = stage.GetClock().Time();
    turns.OnTurnBegin().Add([&](const core::TurnEventArgs&) { turnStart = stage.GetClock().Time(); });
    turns.OnTurnEnd().Add([&](const core::TurnEventArgs& args) {
        FoldTurn(hash, stage, turns);
        if (options.trace)
            TraceTurn(record.seed, turns, args.ActiveTeamId);
    });
    while (battle.IsRunning() && turns.GetRoundsCompleted() < options.maxRounds) {
        frame(true);
        if (stage.GetClock().Time() - turnStart > options.stallSeconds) {
            record.stalled = true;
            break;
        }
    }
    record.rounds = turns.GetRoundsCompleted();
    record.ended = !battle.IsRunning();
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
    record.rssMb = ResidentMb();
    // The kernel's peak can lag the pages just touched.
    record.maxRssMb = std::max(PeakResidentMb(), record.rssMb);
    return record;
}

double ResidentMb() {
    // statm: total and resident pages.
    std::ifstream statm("/proc/self/statm");
    long total = 0, resident = 0;
    if (!(statm >> total >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string ToJson(const GameRecord& r) {
    char numbers[512];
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
    if (!r.firstError.empty())
        line += ",\"first_error\":\"" + Escaped(r.firstError) + "\"";
    return line + "}";
}

}  // namespace sim
