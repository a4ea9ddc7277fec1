/*
 * Checks the path from a language number or a POSIX locale name to a two-letter code, with EN as
 * the fallback, and drives the environment lookup by setting the locale variables before each
 * read.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../support/locale_guard.h"
#include "core/localization/language_helper.h"

namespace {

using varnholt::kestrane::core::LanguageHelper;
using varnholt::kestrane::core::SystemLanguage;

TEST(LanguageHelper, CodesByLanguageNumberKeepTheOlderCodesAndFallBackToEnglish) {
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::Afrikaans), "AF");
    // The raw value is used here, so this pins the numbering of the languages as well as the code.
    EXPECT_EQ(LanguageHelper::GetISOCode(static_cast<SystemLanguage>(18)), "HU");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::Belarusian), "BY");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::Hebrew), "IW");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::Indonesian), "IN");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::SerboCroatian), "SH");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::Vietnamese), "VI");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::ChineseTraditional), "ZH");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::Unknown), "EN");
    EXPECT_EQ(LanguageHelper::GetISOCode(SystemLanguage::Hindi), "EN");
    // A value outside the named languages gets EN instead of an error.
    EXPECT_EQ(LanguageHelper::GetISOCode(static_cast<SystemLanguage>(99)), "EN");
}

TEST(LanguageHelper, TheLocaleVariablesNameTheLanguage) {
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "DE"},
        {"he_IL.UTF-8", "IW"},
        {"id_ID", "IN"},
        {"zh_TW.UTF-8", "ZH"},
        {"zh_CN", "ZH"},
        {"hi_IN", "EN"},
        {"sr_RS@latin", "SH"},
        {"nb_NO.UTF-8", "NO"},
        {"pt_BR", "PT"},
        {"C.UTF-8", "EN"},
        {"POSIX", "EN"},
        {"xx_YY", "EN"},
        {"", "EN"},  // nothing set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        testing_support::LocaleGuard locale(c.locale);
        EXPECT_EQ(LanguageHelper::GetSystemLanguageISOCode(), c.code);
    }
    // The code ZH is the same for every Chinese variant, so the region is checked on the enum: HK
    // selects traditional, SG simplified, and a bare zh neither.
    EXPECT_EQ(LanguageHelper::FromLocale("zh_HK"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(LanguageHelper::FromLocale("zh_SG.UTF-8"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LanguageHelper::FromLocale("zh"), SystemLanguage::Chinese);
}

TEST(LanguageHelper, LcAllWinsOverLang) {
    testing_support::LocaleGuard locale("fr_FR.UTF-8");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(LanguageHelper::GetSystemLanguageISOCode(), "FR");
    // With LC_ALL gone the same call answers DE, so the variables are read afresh on each call and
    // no earlier result is kept.
    unsetenv("LC_ALL");
    EXPECT_EQ(LanguageHelper::GetSystemLanguageISOCode(), "DE");
}

}  // namespace
