/*
 * Opens font files with FreeType, finds installed ones through fontconfig and shapes text with
 * HarfBuzz. A FaceId is an index into a list that only grows, so ids stay valid for the library's
 * lifetime. Size is state kept on the face: Metrics, Render and Shape work at whatever
 * SetPixelSize set last, so callers set it before using them. Lookups by file, family and missing
 * character are remembered, as searching the installed fonts is slow.
 */
#include "stage/ui/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace stage::ui {

namespace {

// Ignores case, spaces, hyphens and underscores, so "DejaVu Sans" equals "dejavu-sans". The cast
// to unsigned char matters because std::tolower is undefined for negative values, which UTF-8
// bytes can be.
bool SameName(std::string_view a, std::string_view b) {
    auto squash = [](std::string_view s) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '-' && c != '_')
                out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        return out;
    };
    return squash(a) == squash(b);
}

}  // namespace

struct FontLibrary::Impl {
    struct Face {
        std::string file;
        FT_Face ft = nullptr;
        hb_font_t* hb = nullptr;
        // The size now set on ft, so that SetPixelSize can skip work when nothing changes.
        int pixels = 0;
    };
    FT_Library ft = nullptr;
    FcConfig* config = nullptr;
    std::vector<Face> faces;
    std::map<std::string, FaceId, std::less<>> byFile;
    // Keyed by the primary face and the character. An entry equal to the primary records that no
    // better face was found.
    std::map<std::pair<FaceId, char32_t>, FaceId> fallback;
    /// Family and style asked for, as found: matching them against the installed fonts
    /// is slow, and every label whose text changes asks again.
    std::map<std::pair<std::string, std::string>, FaceId, std::less<>> byFamily;
    hb_buffer_t* buffer = nullptr;

    // The reference lasts only until LoadFile adds a face, since growing the vector may move its
    // elements.
    Face& At(FaceId id) {
        if (id >= faces.size())
            throw FontError("no font face " + std::to_string(id));
        return faces[id];
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->ft) != 0)
        throw FontError("the font renderer did not start");
    impl_->buffer = hb_buffer_create();
}

FontLibrary::~FontLibrary() {
    // Each HarfBuzz font holds a reference to its FreeType face, so both are released here, and
    // the FreeType library they depend on goes last.
    for (auto& face : impl_->faces) {
        hb_font_destroy(face.hb);
        FT_Done_Face(face.ft);
    }
    hb_buffer_destroy(impl_->buffer);
    if (impl_->config)
        FcConfigDestroy(impl_->config);
    FT_Done_FreeType(impl_->ft);
}

FaceId FontLibrary::LoadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    // Keyed by the path as written: the same spelling returns the same id, while another spelling
    // of the same file opens a second face.
    if (auto it = impl_->byFile.find(name); it != impl_->byFile.end())
        return it->second;
    std::error_code error;
    // The error_code overload makes an unreadable path end in a FontError like a missing one, not
    // in a filesystem exception.
    if (!std::filesystem::is_regular_file(file, error))
        throw FontError(name + ": font file not found");
    FT_Face face = nullptr;
    const FT_Error loaded = FT_New_Face(impl_->ft, name.c_str(), 0, &face);
    if (loaded != 0 || !face)
        throw FontError(name + ": not a readable font (error " + std::to_string(loaded) + ")");
    if (!(face->face_flags & FT_FACE_FLAG_SCALABLE)) {
        // The face is not in the list yet, so the destructor would not release it; it has to be
        // freed before the throw.
        FT_Done_Face(face);
        throw FontError(name + ": not a scalable font");
    }
    // The size must be set before the HarfBuzz font is made, which takes its scale from the face.
    // The entry records the same 16.
    FT_Set_Pixel_Sizes(face, 0, 16);
    Impl::Face entry{name, face, hb_ft_font_create_referenced(face), 16};
    impl_->faces.push_back(entry);
    const auto id = static_cast<FaceId>(impl_->faces.size() - 1);
    impl_->byFile.emplace(name, id);
    return id;
}

FaceId FontLibrary::FindFamily(std::string_view family, std::string_view style) {
    // Loaded on first need, so a program that only opens files by path does not pay for scanning
    // the installed fonts.
    if (!impl_->config) {
        impl_->config = FcInitLoadConfigAndFonts();
        if (!impl_->config)
            throw FontError("the font configuration could not be read");
    }
    const std::string familyText(family);
    const std::string styleText(style);
    // Only successes are remembered; a missing family is searched for again, and throws again, on
    // each request.
    if (auto it = impl_->byFamily.find(std::make_pair(familyText, styleText)); it != impl_->byFamily.end())
        return it->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    if (!styleText.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(styleText.c_str()));
    // Both substitutions have to be applied to the pattern before FcFontMatch is called.
    FcConfigSubstitute(impl_->config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(impl_->config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    bool familyMatches = false;
    if (match) {
        FcChar8* value = nullptr;
        // The string belongs to the match, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
            file = reinterpret_cast<const char*>(value);
        // A font may carry several family names, for example in other languages, and one that fits
        // is enough. The style is not compared, so the nearest style of the right family is
        // accepted.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
            familyMatches = familyMatches || SameName(reinterpret_cast<const char*>(value), family);
        FcPatternDestroy(match);
    }
    // The configuration always offers some face; a different family is a missing font.
    if (file.empty() || !familyMatches)
        throw FontError("font family \"" + familyText + "\" (" + styleText + ") is not installed");
    const FaceId id = LoadFile(file);
    impl_->byFamily.emplace(std::make_pair(familyText, styleText), id);
    return id;
}

// FreeType returns index 0, the missing glyph, for a character the face does not map.
bool FontLibrary::HasGlyph(FaceId face, char32_t codepoint) {
    return FT_Get_Char_Index(impl_->At(face).ft, codepoint) != 0;
}

// Control characters stay with the primary face, as does a character no installed font offers;
// that failure is remembered too, so the search is not repeated.
FaceId FontLibrary::FaceFor(FaceId primary, char32_t codepoint) {
    if (codepoint < 0x20 || HasGlyph(primary, codepoint))
        return primary;
    const auto key = std::make_pair(primary, codepoint);
    if (auto it = impl_->fallback.find(key); it != impl_->fallback.end())
        return it->second;
    FaceId chosen = primary;
    if (!impl_->config)
        impl_->config = FcInitLoadConfigAndFonts();
    if (impl_->config) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(impl_->config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Sorts the fonts by closeness to the pattern, untrimmed, so the loop can take the first
        // that really has the character.
        FcFontSet* sorted = FcFontSort(impl_->config, pattern, FcFalse, nullptr, &result);
        if (sorted) {
            for (int i = 0; i < sorted->nfont && chosen == primary; ++i) {
                FcCharSet* has = nullptr;
                FcChar8* file = nullptr;
                if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                    !FcCharSetHasChar(has, codepoint) ||
                    FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                try {
                    const FaceId candidate = LoadFile(reinterpret_cast<const char*>(file));
                    // Checked again on the opened face: LoadFile takes the first face of a file,
                    // which in a collection need not be the one fontconfig listed.
                    if (HasGlyph(candidate, codepoint))
                        chosen = candidate;
                } catch (const FontError&) {
                    // A broken installed font is skipped for fallback; the next may serve.
                }
            }
            FcFontSetDestroy(sorted);
        }
        FcCharSetDestroy(set);
        FcPatternDestroy(pattern);
    }
    impl_->fallback.emplace(key, chosen);
    return chosen;
}

void FontLibrary::SetPixelSize(FaceId id, int pixels) {
    Impl::Face& face = impl_->At(id);
    // A size below 1 is raised to 1, as FreeType would read a zero as "not given".
    pixels = std::max(pixels, 1);
    if (face.pixels == pixels)
        return;
    FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(pixels));
    // HarfBuzz keeps its own copy of the scale; without this call it would go on shaping with
    // advances of the old size.
    hb_ft_font_changed(face.hb);
    face.pixels = pixels;
}

FaceMetrics FontLibrary::Metrics(FaceId id) {
    // FreeType measures in 64ths of a pixel, so 1216 becomes 19. Its descender is negative below
    // the baseline, and the sign is turned to give a depth.
    const FT_Size_Metrics& m = impl_->At(id).ft->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

// The pixels lie in the face's single glyph slot and are overwritten when the face loads another
// glyph, so they must be used or copied before that. A glyph that fails to load or render gives an
// empty bitmap.
GlyphBitmap FontLibrary::Render(FaceId id, std::uint32_t glyph) {
    FT_Face face = impl_->At(id).ft;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    const FT_Bitmap& b = face->glyph->bitmap;
    return {static_cast<int>(b.width),
            static_cast<int>(b.rows),
            face->glyph->bitmap_left,
            face->glyph->bitmap_top,
            b.buffer,
            b.pitch};
}

// Appends to out without clearing it, so several runs can be gathered in one list. Clusters are
// byte offsets into this run, and clusterBase makes them offsets into the whole text: cluster 3 of
// a run starting at byte 12 becomes 15. After shaping, HarfBuzz's codepoint field holds a glyph
// index, the kind Render expects.
void FontLibrary::Shape(FaceId id, std::string_view text, std::uint32_t clusterBase,
                        std::vector<Shaped>& out) {
    Impl::Face& face = impl_->At(id);
    hb_buffer_t* buffer = impl_->buffer;
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    // Script, direction and language are guessed from the run's contents, so a run should not mix
    // scripts.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back(
            {info[i].codepoint, info[i].cluster + clusterBase, static_cast<float>(pos[i].x_advance) / 64.0f,
             static_cast<float>(pos[i].x_offset) / 64.0f, static_cast<float>(pos[i].y_offset) / 64.0f});
}

const std::string& FontLibrary::FileOf(FaceId face) const {
    return impl_->At(face).file;
}

}  // namespace stage::ui
