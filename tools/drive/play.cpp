// The driver playing a person's turns: it finds the figures in the world as a person
// sees them (where the main camera shows them, not under a widget) and gives each
// order with pointer presses on the figures, the ground and the action panel.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "core/destruction/i_unit_destruct_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "driver.h"
#include "game/battle/configured_battle.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/unit_ghost_view_helper.h"
#include "stage/render/camera.h"
#include "stage/ui/pointer_target.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace drive {

namespace ui = stage::ui;

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

[[noreturn]] void Fail(const std::string& message) {
    throw StepError(message);
}

constexpr const char* kPanel = "Player Input/Root/Panel/";

helpers::PlayerInputHelper* PlayerInput(stage::Stage& stage) {
    return stage.FindObjectOfType<helpers::PlayerInputHelper>();
}

bool Alive(const base::Ref<core::IUnitHelper>& unit) {
    if (!unit || !unit->Validate())
        return false;
    base::Ref<core::IUnitDestructHelper> health = unit->GetDestructHelper();
    return !(health && health->HealthDepleted());
}

stage::Vec3 Vec(const core::Vector3& v) {
    return stage::ToVec3(v);
}

/// A figure as the main camera shows it.
struct Seen {
    base::Ref<core::IUnitHelper> unit;
    stage::Vec3 world;
    stage::Vec2 screen;  // pixels, y up
};

}  // namespace

bool Driver::WaitForTurn(float seconds) {
    const long frames = std::lround(seconds / kFrame);
    const auto takesOrders = [&] {
        helpers::PlayerInputHelper* input = PlayerInput(stage_);
        return GameRunning() && input && input->GetController().TakesOrders();
    };
    for (long i = 0; i < frames && !takesOrders(); ++i) {
        started_ = started_ || GameRunning();
        if (started_ && !GameRunning())
            return false;
        Frame();
    }
    return takesOrders();
}

void Driver::Observe() {
    helpers::GameManagerHelper* manager = helpers::GameManagerHelper::Instance(stage_);
    helpers::TurnControllerHelper* turns = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turns || !GameRunning())
        return;
    const int team = turns->GetActiveTeamId();
    if (team != watch_->activeTeam && team >= 0)
        ++watch_->turnsSeen;
    watch_->activeTeam = team;
    if (base::Ref<core::ITeamHelper> side = team >= 0 ? turns->GetTeam(team) : nullptr) {
        if (side->GetPlayerType() == core::PlayerTypeId::Human)
            ++watch_->personFrames;
        else if (side->GetPlayerType() == core::PlayerTypeId::AI)
            ++watch_->aiFrames;
    }
    // A ghost shows only for the figure the person holds. A new figure's ghost stands its
    // first frame, before it hides itself: a stray ghost is stuck at its second.
    helpers::PlayerInputHelper* input = PlayerInput(stage_);
    base::Ref<core::IUnitHelper> held = input ? input->GetActiveUnit() : nullptr;
    const auto* heldComponent = dynamic_cast<const stage::Component*>(held.Get());
    std::vector<const stage::Object*> strays;
    for (helpers::UnitGhostViewHelper* ghost : stage_.FindObjectsOfType<helpers::UnitGhostViewHelper>()) {
        const stage::Object& object = ghost->Owner();
        if (heldComponent && object.IsChildOf(heldComponent->Owner()))
            continue;
        if (std::find(watch_->strays.begin(), watch_->strays.end(), &object) != watch_->strays.end())
            Fail(fmt::format("a ghost stands that is not the held figure's: {} ({}, team {}'s turn{})",
                             object.Path(),
                             held ? held->GetName() + " is held" : std::string("no figure is held"), team,
                             input && input->GetController().TakesOrders() ? ", taking orders" : ""));
        strays.push_back(&object);
    }
    watch_->strays = std::move(strays);
}

bool Driver::PlayTurn(Device device) {
    helpers::GameManagerHelper* manager = helpers::GameManagerHelper::Instance(stage_);
    helpers::TurnControllerHelper* turns = manager ? manager->GetTurnControllerHelper() : nullptr;
    helpers::PlayerInputHelper* input = PlayerInput(stage_);
    if (!turns || !input)
        Fail("the game has no turn order or player input");
    const int team = turns->GetActiveTeamId();
    ui::Ui& userInterface = stage_.Get<ui::Ui>();

    // The figures of one side that show on screen, clear of the widgets.
    const auto seen = [&](bool own) {
        std::vector<Seen> found;
        stage::Object* tagged = stage_.FindWithTag("MainCamera");
        stage::Camera* camera = tagged ? tagged->GetComponent<stage::Camera>() : nullptr;
        if (!camera)
            return found;
        userInterface.Layout();
        const stage::Vec2 size = userInterface.ScreenSize();
        for (int t = 0; t < turns->GetTeamCount(); ++t) {
            base::Ref<core::ITeamHelper> side = turns->GetTeam(t);
            if (!side || (t == team) != own)
                continue;
            for (base::Ref<core::IUnitHelper> unit : side->GetTeamUnits()) {
                if (!Alive(unit))
                    continue;
                const stage::Vec3 world = Vec(unit->GetTargetPointXYZ());
                const stage::Vec3 p = camera->WorldToScreenPoint(world);
                const stage::Vec2 at(p.x, p.y);
                if (!(p.z > 0) || at.x < 24 || at.y < 24 || at.x > size.x - 24 || at.y > size.y - 24 ||
                    userInterface.HitScreen(at))
                    continue;
                found.push_back({unit, world, at});
            }
        }
        return found;
    };
    const auto point = [&](stage::Vec2 at) {
        Target target{Target::Kind::Point, "", 0, 0};
        target.x = at.x;
        target.y = userInterface.ScreenSize().y - at.y;
        return target;
    };
    const auto panel = [&](const char* name) {
        return Target{Target::Kind::Object, std::string(kPanel) + name};
    };
    const auto pressable = [&](const Target& target) {
        try {
            Pressable(target);
            return true;
        } catch (const StepError&) {
            return false;
        }
    };

    // Hold a figure of the team, the camera brought back to the start view when none shows.
    // Figures whose order could not be given this turn.
    std::vector<const core::IUnitHelper*> tried;
    const auto untried = [&](const base::Ref<core::IUnitHelper>& unit) {
        return std::find(tried.begin(), tried.end(), unit.Get()) == tried.end();
    };
    const auto hold = [&]() -> std::optional<Seen> {
        std::vector<Seen> own = seen(true);
        std::erase_if(own, [&](const Seen& figure) { return !untried(figure.unit); });
        if (own.empty() && pressable(Target{Target::Kind::Text, "Reset view"})) {
            Do(Click{Target{Target::Kind::Text, "Reset view"}, device});
            Frames(2.5f);
            own = seen(true);
        }
        std::optional<Seen> held;
        for (const Seen& figure : own) {
            Do(Hold{point(figure.screen), 1.0f, device});
            // A figure standing in front of the one aimed at is the one a person gets too.
            if (base::Ref<core::IUnitHelper> active = input->GetActiveUnit();
                active && active->GetTeamId() == team && untried(active)) {
                held = Seen{active, Vec(active->GetTargetPointXYZ()), figure.screen};
                break;
            }
        }
        return held;
    };
    // An order of the held figure, given as far as the confirm: whether confirm takes it.
    const auto order = [&](const Seen& held) {
        // Attack the nearest enemy in view, when it is within the figure's reach.
        std::vector<Seen> enemies = seen(false);
        std::sort(enemies.begin(), enemies.end(), [&](const Seen& a, const Seen& b) {
            return glm::length(a.world - held.world) < glm::length(b.world - held.world);
        });
        // The Combat mode, a click on the nearest enemy where it shows now; whether confirm
        // takes it.
        const auto attack = [&] {
            if (enemies.empty() || !pressable(panel("Combat Button")))
                return false;
            Do(Click{panel("Combat Button"), device});
            for (const Seen& enemy : seen(false))
                if (enemy.unit.Get() == enemies.front().unit.Get()) {
                    Do(Click{point(enemy.screen), device});
                    return pressable(panel("Confirm Button"));
                }
            return false;
        };
        bool ordered = !enemies.empty() &&
                       glm::length(enemies.front().world - held.world) <= held.unit->GetCombatRange() &&
                       attack();
        if (ordered)
            ++attacks_;
        // Else walk towards the nearest enemy, or the nearest base the team does not hold:
        // a tap on the ground within the figure's move.
        if (!ordered) {
            if (pressable(panel("Move Button")))
                Do(Click{panel("Move Button"), device});
            std::vector<stage::Vec3> goals;
            for (int t = 0; t < turns->GetTeamCount(); ++t)
                if (base::Ref<core::ITeamHelper> side = turns->GetTeam(t); side && t != team)
                    for (base::Ref<core::IUnitHelper> unit : side->GetTeamUnits())
                        if (Alive(unit))
                            goals.push_back(Vec(unit->GetPosition()));
            for (helpers::TeamBaseHelper* base : stage_.FindObjectsOfType<helpers::TeamBaseHelper>())
                if (base->GetOwner() != team)
                    goals.push_back(base->GetTransform().Position());
            stage::Vec3 towards = held.world + stage::Vec3(1, 0, 1);
            float nearest = 1e9f;
            for (const stage::Vec3& goal : goals)
                if (glm::length(goal - held.world) < nearest) {
                    nearest = glm::length(goal - held.world);
                    towards = goal;
                }
            const stage::Vec3 from = Vec(held.unit->GetPosition());
            stage::Vec3 way = towards - from;
            way.y = 0;
            if (glm::length(way) < 0.01f)
                way = stage::kRight;
            const float length = glm::length(way);
            // Most of the way when it is near, else most of the figure's move; somewhere
            // when it stands there already.
            const float move = held.unit->GetMoveRange() * 0.6f;
            const float step = length < 2 ? move : std::min(length * 0.8f, move);
            stage::Object* tagged = stage_.FindWithTag("MainCamera");
            stage::Camera* camera = tagged ? tagged->GetComponent<stage::Camera>() : nullptr;
            if (camera) {
                // Straight towards it, else turning aside (back, at worst) and nearer to
                // the figure, until a tap there is taken (not in water, off the table or
                // under a widget).
                const stage::Vec3 ahead = way / length;
                for (float share = 1.0f; share > 0.1f && !ordered; share -= 0.3f) {
                    for (const float degrees :
                         {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f}) {
                        const float turn = glm::radians(degrees);
                        const stage::Vec3 aside(ahead.x * std::cos(turn) - ahead.z * std::sin(turn), 0,
                                                ahead.x * std::sin(turn) + ahead.z * std::cos(turn));
                        const stage::Vec3 p = camera->WorldToScreenPoint(from + aside * (step * share));
                        if (!(p.z > 0) || userInterface.HitScreen({p.x, p.y}))
                            continue;
                        try {
                            Do(Click{point({p.x, p.y}), device});
                        } catch (const StepError&) {
                            continue;  // off screen
                        }
                        ordered = pressable(panel("Confirm Button"));
                        if (ordered)
                            break;
                    }
                }
            }
            if (ordered)
                ++moves_;
        }
        // Nowhere to walk: a shot at the nearest enemy in view, however far.
        if (!ordered && attack()) {
            ordered = true;
            ++attacks_;
        }
        return ordered;
    };

    // A figure that falls while it is held (a shell, a bomb) takes its order with it; one
    // whose order cannot be given (its panel under another widget, no ground in reach)
    // is let go with the reset view, as a person would: then another is held.
    std::optional<Seen> held;
    bool ordered = false;
    for (int attempt = 0; attempt < 4 && !ordered; ++attempt) {
        std::optional<Seen> next = hold();
        if (!next)
            break;
        held = next;
        tried.push_back(held->unit.Get());
        ordered = order(*held);
        if (!ordered && Alive(held->unit) && input->GetActiveUnit()) {
            const Target reset{Target::Kind::Text, "Reset view"};
            if (!pressable(reset))
                break;
            Do(Click{reset, device});
            Frames(2.5f);
        }
    }
    if (!held)
        return false;
    if (!ordered)
        Fail(fmt::format("turn {}: {} could be held, but no order of it could be confirmed", turnsPlayed_ + 1,
                         held->unit->GetName()));
    Do(Click{panel("Confirm Button"), device});
    if (input->GetController().TakesOrders())
        Fail(fmt::format("turn {}: the confirmed order of {} did not end the turn's orders", turnsPlayed_ + 1,
                         held->unit->GetName()));
    ++turnsPlayed_;
    return true;
}

void Driver::Do(const Play& step) {
    if (!helpers::GameManagerHelper::Instance(stage_))
        Fail("'play' needs a game: one started with 'battle' or from the menus");
    const long frames = std::lround(step.seconds / kFrame);
    const long start = static_cast<long>(stage_.GetClock().FrameCount());
    const auto spent = [&] { return static_cast<long>(stage_.GetClock().FrameCount()) - start; };
    const int before = turnsPlayed_;
    const auto done = [&] { return step.turns > 0 && turnsPlayed_ - before >= step.turns; };
    while (spent() < frames && !done()) {
        const float left = static_cast<float>(frames - spent()) * kFrame;
        if (!WaitForTurn(left)) {
            if (started_ && !GameRunning())
                break;
            if (!done())
                Fail(fmt::format("waited {} s for a person's turn", step.seconds));
        }
        if (!PlayTurn(step.device))
            Fail(fmt::format("turn {}: no figure of the person's team could be held", turnsPlayed_ + 1));
    }
    out_ << fmt::format("played {} turns ({} attacks, {} moves in all) in {:.0f} s of game time\n",
                        turnsPlayed_ - before, attacks_, moves_, static_cast<float>(spent()) * kFrame);
    out_.flush();
    if (step.turns > 0 && !done())
        Fail(fmt::format("played {} of {} turns in {} s", turnsPlayed_ - before, step.turns, step.seconds));
    if (step.turns == 0 && !(started_ && !GameRunning()))
        Fail(fmt::format("the game was not over after {} s", step.seconds));
}

}  // namespace drive
