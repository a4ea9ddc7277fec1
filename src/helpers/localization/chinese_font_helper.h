#pragma once
/// Chinese on a Chinese device: the theme's face has no Chinese characters, so labels
/// that show Chinese text switch to a face that has them.
///
/// `ChineseLanguageHelper` holds the shared Chinese face ("chineseFontAsset"); the first
/// one made is the stage's and is kept across scene loads, a later one removes its own
/// object. `ChineseFontHelper`, on a label's object, gives the label its own Chinese
/// face ("chineseFontAsset", optional) or else the shared one when it wakes and the
/// system language is Chinese (simplified or traditional: code "zh"); on other
/// languages it does nothing. A helper on an object without a label logs a warning.
///
/// A face is a font by family and style through the system's font configuration, or a
/// font file of the content folder (see `stage::ui::FontFace`). The shipped face is
/// WenQuanYi Micro Hei, installed with the game's packages.

#include <optional>

#include "stage/ui/theme.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

class ChineseLanguageHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ChineseLanguageHelper>& schema);

    /// The stage's kept instance, or null before one has woken.
    static ChineseLanguageHelper* Instance(::stage::Stage& stage);
    const ::stage::ui::FontFace& GetChineseFont() const { return chineseFontAsset_; }

    void Awake() override;

private:
    ::stage::ui::FontFace chineseFontAsset_{"WenQuanYi Micro Hei", "Regular", ""};
};

class ChineseFontHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ChineseFontHelper>& schema);

    void Awake() override;

private:
    std::optional<::stage::ui::FontFace> chineseFontAsset_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
