/*
 * Switches a label to a Chinese face as it wakes, and keeps one shared face for labels that bring
 * none of their own. The shared holder has to wake before the labels, because a label looks it up
 * once, in its own Awake, and does not ask again.
 */
#include "helpers/localization/chinese_font_helper.h"

#include "core/localization/language_helper.h"
#include "helpers/kept_instance.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registeredLanguage = ::stage::RegisterComponent<ChineseLanguageHelper>("ChineseLanguageHelper");
const bool registeredFont = ::stage::RegisterComponent<ChineseFontHelper>("ChineseFontHelper");
}  // namespace

void ChineseLanguageHelper::Describe(::stage::Schema<ChineseLanguageHelper>& schema) {
    schema
        .Field("chineseFontAsset", &ChineseLanguageHelper::chineseFontAsset_)
        // Before the labels of its scene, which take its face when they wake.
        .WakePriority(-900);
}

ChineseLanguageHelper* ChineseLanguageHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<ChineseLanguageHelper>();
}

void ChineseLanguageHelper::Awake() {
    KeepAsInstance(*this);
}

void ChineseFontHelper::Describe(::stage::Schema<ChineseFontHelper>& schema) {
    schema.Field("chineseFontAsset", &ChineseFontHelper::chineseFontAsset_);
}

// The code is compared as it is delivered, in upper case, and this test comes first, so a missing
// text component is reported on Chinese devices only.
void ChineseFontHelper::Awake() {
    // "ZH" for Chinese, simplified and traditional alike.
    if (LanguageHelper::GetSystemLanguageISOCode() != "ZH")
        return;
    auto* text = GetComponent<::stage::ui::Text>();
    if (!text) {
        Log().Warningf("{} has no text component to show Chinese with.", Owner().Path());
        return;
    }
    // The label's own face wins over the shared one; with neither, the label keeps the face it
    // has.
    if (chineseFontAsset_)
        text->SetFont(*chineseFontAsset_);
    else if (ChineseLanguageHelper* shared = ChineseLanguageHelper::Instance(GetStage()))
        text->SetFont(shared->GetChineseFont());
}

}  // namespace varnholt::kestrane::core::stage_helpers
