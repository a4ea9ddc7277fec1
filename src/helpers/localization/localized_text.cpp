/*
 * Puts a looked-up text on the label of the same object: `Awake` finds the label, then `Start`
 * looks up the key and writes the result once.
 */
#include "helpers/localization/localized_text.h"

#include "helpers/localization/game_localization_helper.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<LocalizedText>("LocalizedText");
}

void LocalizedText::Describe(::stage::Schema<LocalizedText>& schema) {
    schema.Field("localizationKey", &LocalizedText::localizationKey_);
}

void LocalizedText::Awake() {
    text_ = GetComponent<::stage::ui::Text>();
}

void LocalizedText::Start() {
    // An object without a label is passed over silently, and its key is not looked up.
    if (::stage::ui::Text* text = text_.Get())
        text->SetText(GameLocalizationHelper::Text(GetStage(), localizationKey_));
}

}  // namespace varnholt::kestrane::core::stage_helpers
