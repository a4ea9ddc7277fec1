#pragma once
/// The player's language: the system locale (LC_ALL, else LC_MESSAGES, else LANG, as
/// "de_DE.UTF-8") mapped to a system language, and that to the upper-case code whose
/// lower-cased form names the text file ("DE": LocalizedText_de.json). Languages
/// without a code of their own, and an unset, "C" or "POSIX" locale, read as English.

#include <string>
#include <string_view>

namespace varnholt::kestrane::core {

/// The system languages, numbered 0 to 41 as the table of codes is; Hindi and Unknown
/// come after it and read as English.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
    Hindi,
};

class LanguageHelper {
public:
    /// The code of the system language: "DE", "IW" for Hebrew, "EN" for Hindi.
    static std::string GetSystemLanguageISOCode();
    /// The code of a language; a number above 41 gives "EN".
    static std::string GetISOCode(SystemLanguage language);
    /// The language of a locale name ("pt_BR.UTF-8", "zh_TW", "sr@latin").
    static SystemLanguage FromLocale(std::string_view locale);
    /// The language of the process's locale variables.
    static SystemLanguage GetSystemLanguage();
};

}  // namespace varnholt::kestrane::core
