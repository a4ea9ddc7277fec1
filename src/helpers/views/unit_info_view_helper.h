#pragma once
/// The unit information panel on the stage: it shows the kind, health, rank, accuracy
/// and rounds of the unit the player touches while no order is open (the rules are in
/// `UnitInfoViewController`). `DefaultUnitInfoViewHelper` owns the labels and, in the
/// scenario editor, a button that removes the unit shown.
///
/// Scene fields: "unitStatsGUIRoot" (the object that holds the panel's widgets),
/// "playerInputHelper" (optional; else the scene's player input).

#include <string>

#include "base/ref.h"
#include "core/views/i_unit_info_view_helper.h"
#include "core/views/unit_info_view_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class PlayerInputHelper;
class TurnControllerHelper;
class UnitHelper;

class UnitInfoViewHelper : public ::stage::Component, public IUnitInfoViewHelper {
public:
    template <class View>
    static void DescribeView(::stage::Schema<View>& schema) {
        schema.Field("unitStatsGUIRoot", &UnitInfoViewHelper::unitStatsGUIRoot)
            .Field("playerInputHelper", &UnitInfoViewHelper::playerInputHelper)
            .Method("DestroyUnit", &UnitInfoViewHelper::DestroyUnit);
    }

    /// Throws `KestraneException` without a player input or a turn controller.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void Show() override;
    void Hide() override;
    void SetUnitInfo(base::Ref<IUnitHelper> unit) override;
    /// Removes the unit shown last and hides the panel.
    void DestroyUnit();

    virtual void SetUnitName(const std::string& unitName) = 0;
    virtual void SetHealth(float health) = 0;
    virtual void SetRank(int rank) = 0;
    virtual void SetAccuracy(float accuracyDegrees) = 0;
    virtual void SetRounds(int rounds) = 0;

    bool IsShown() const;
    base::Ref<UnitHelper> GetActiveUnit() const { return activeUnit_; }

    base::Ref<::stage::Object> unitStatsGUIRoot;
    base::Ref<PlayerInputHelper> playerInputHelper;

protected:
    UnitInfoViewHelper() = default;

    UnitInfoViewController unitInfoViewController_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<UnitHelper> activeUnit_;
};

/// Formats: the kind's name from the game's text table (key "UNIT_" and the name in
/// capitals; the name as given when the table lacks it), the health as a whole percentage cut toward zero,
/// the rank and rounds as whole numbers, the accuracy (degrees of spread) with two decimals. Scene fields:
/// "unitNameText", "healthText", "rankText", "accuracyText", "roundsText", "destroyUnitButton".
class DefaultUnitInfoViewHelper : public UnitInfoViewHelper {
public:
    static void Describe(::stage::Schema<DefaultUnitInfoViewHelper>& schema);

    /// Hides the remove button outside the scenario editor.
    void Awake() override;

    void SetUnitName(const std::string& unitName) override;
    void SetHealth(float health) override;
    void SetRank(int rank) override;
    void SetAccuracy(float accuracyDegrees) override;
    void SetRounds(int rounds) override;

    base::Ref<::stage::ui::Text> unitNameText;
    base::Ref<::stage::ui::Text> healthText;
    base::Ref<::stage::ui::Text> rankText;
    base::Ref<::stage::ui::Text> accuracyText;
    base::Ref<::stage::ui::Text> roundsText;
    base::Ref<::stage::ui::Button> destroyUnitButton;
};

}  // namespace varnholt::kestrane::core::stage_helpers
