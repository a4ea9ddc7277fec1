/*
 * Ties the theme's members to names in two ways: a schema that lists them as fields, and lookups
 * that turn a role or icon name into a pointer to the matching style or text. The role names
 * repeat the schema's field names, so a new surface or text style has to be added to both its
 * lookup table and the schema.
 */
#include "stage/ui/theme.h"

namespace stage::ui {

void Theme::Describe(Schema<Theme>& schema) {
    schema.Field("regular", &Theme::regular)
        .Field("bold", &Theme::bold)
        .Field("body", &Theme::body)
        .Field("title", &Theme::title)
        .Field("heading", &Theme::heading)
        .Field("small", &Theme::small)
        .Field("button", &Theme::button)
        .Field("buttonLight", &Theme::buttonLight)
        .Field("placeholder", &Theme::placeholder)
        .Field("background", &Theme::background)
        .Field("panel", &Theme::panel)
        .Field("accent", &Theme::accent)
        .Field("secondary", &Theme::secondary)
        .Field("field", &Theme::field)
        .Field("track", &Theme::track)
        .Field("fill", &Theme::fill)
        .Field("knob", &Theme::knob)
        .Field("check", &Theme::check)
        .Field("spacing", &Theme::spacing)
        .Field("padding", &Theme::padding)
        .Field("caretWidth", &Theme::caretWidth)
        .Field("normalTint", &Theme::normalTint)
        .Field("hoverTint", &Theme::hoverTint)
        .Field("pressedTint", &Theme::pressedTint)
        .Field("disabledTint", &Theme::disabledTint)
        .Field("tintSeconds", &Theme::tintSeconds)
        .Field("icons", &Theme::icons)
        .Field("sprites", &Theme::sprites);
}
// The initialiser is there for its side effect: it runs the registration during static
// initialisation, without any explicit call.
const bool registeredTheme = RegisterAsset<Theme>("Theme");

// Names must match exactly, including case; an unknown role gives null, which callers have to
// check. The pointer refers to a member of this theme and must not outlive it.
const SurfaceStyle* Theme::Surface(std::string_view role) const {
    // Built on each call because the addresses belong to this particular object, so the table
    // cannot be a shared constant.
    const std::pair<std::string_view, const SurfaceStyle*> roles[] = {
        {"background", &background}, {"panel", &panel}, {"accent", &accent}, {"secondary", &secondary},
        {"field", &field},           {"track", &track}, {"fill", &fill},     {"knob", &knob},
        {"check", &check},
    };
    for (const auto& [name, style] : roles)
        if (name == role)
            return style;
    return nullptr;
}

// Follows the same rules as Surface, but over the text styles: "panel" gives null here, and "body"
// gives null there.
const TextStyle* Theme::Text(std::string_view role) const {
    const std::pair<std::string_view, const TextStyle*> roles[] = {
        {"body", &body},
        {"title", &title},
        {"heading", &heading},
        {"small", &small},
        {"button", &button},
        {"buttonLight", &buttonLight},
        {"placeholder", &placeholder},
    };
    for (const auto& [name, style] : roles)
        if (name == role)
            return style;
    return nullptr;
}

// The first icon wins when names repeat. Null means no such icon, while an icon with empty text
// still gives a valid pointer. The pointer must not be kept across a change to `icons`.
const std::string* Theme::IconText(std::string_view name) const {
    for (const Icon& icon : icons)
        if (icon.name == name)
            return &icon.text;
    return nullptr;
}

}  // namespace stage::ui
