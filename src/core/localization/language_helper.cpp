/*
 * Turns the process's locale variables into a language code in two steps: a locale name is matched
 * to a SystemLanguage, whose number then indexes the code table. The table therefore has to stay
 * in step with the enum's order. Failure is not reported: an unmatched locale becomes Unknown,
 * which ends up as "EN". Nothing is cached, so each call reads the environment again.
 */
#include "core/localization/language_helper.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace varnholt::kestrane::core {

namespace {

// In the order of `SystemLanguage`: Belarusian, Hebrew, Indonesian and Serbo-Croatian
// keep their older codes, as the text files are named by them.
constexpr std::array<std::string_view, 42> kCodes{
    "AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
    "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
    "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI", "ZH", "ZH"};

// Locale language parts (ISO 639-1, and the older or regional ones in use) to languages.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 48> kLocaleLanguages{{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},         {"zh", SystemLanguage::Chinese},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string LanguageHelper::GetISOCode(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    // German is 15 and gives "DE". Unknown (42) and Hindi (43) lie past the 42 entries and give
    // "EN", as does a negative number, which turns into a huge index.
    return std::string(index < kCodes.size() ? kCodes[index] : "EN");
}

SystemLanguage LanguageHelper::FromLocale(std::string_view locale) {
    const std::string name = Lower(locale);
    // The language part ends at the first separator: "pt_BR.UTF-8" gives "pt" and "sr@latin" gives
    // "sr". Without a separator end is npos, and substr then takes the whole name.
    const std::size_t end = name.find_first_of("_.@-");
    const std::string language = name.substr(0, end);
    for (const auto& [part, value] : kLocaleLanguages) {
        // The whole part must match, so "fil_PH" is not taken for Finnish "fi".
        if (part != language)
            continue;
        // Only Chinese looks further than the language part. "zh" and "zh.UTF-8" carry no region
        // and stay plain Chinese. The npos test must come before name[end] is read.
        if (value != SystemLanguage::Chinese || end == std::string::npos || name[end] == '.' ||
            name[end] == '@')
            return value;
        // The region tells the script: Taiwan, Hong Kong and Macau write traditional characters.
        const std::string region = name.substr(end + 1, 2);
        // "zh_TW.UTF-8" has region "tw" and gives traditional, "zh_CN" gives simplified, as does
        // any other region. GetISOCode returns "ZH" for all three Chinese values, so the
        // difference shows only to callers that use the enum.
        return region == "tw" || region == "hk" || region == "mo" ? SystemLanguage::ChineseTraditional
                                                                  : SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageHelper::GetSystemLanguage() {
    // The first variable that is set and not empty decides, as for the system's messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so the next one is tried.
        if (value == nullptr || *value == '\0')
            continue;
        const std::string_view locale(value);
        // Tested before FromLocale, which would find no language in these names and return Unknown
        // instead of English.
        if (locale == "C" || locale.starts_with("C.") || locale == "POSIX")
            return SystemLanguage::English;
        // Returns even when the result is Unknown: with LC_ALL "xx_XX" and LANG "de_DE", German is
        // not tried.
        return FromLocale(locale);
    }
    return SystemLanguage::English;
}

std::string LanguageHelper::GetSystemLanguageISOCode() {
    // LANG "de_DE.UTF-8", with the other two variables unset, becomes German and then "DE".
    return GetISOCode(GetSystemLanguage());
}

}  // namespace varnholt::kestrane::core
