/*
 * Checks what RunAsUtf8InTheCLocale does to the process's own environment: each row sets three
 * variables, makes the call and reads two of them back. The environment outlives the test, so the
 * starting values are saved first and put back last.
 */
#include "platform/utf8_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kw::test {
namespace {

std::string Get(const char* variable) {
  const char* value = std::getenv(variable);
  // The marker keeps an unset variable apart from an empty one, which the fifth row needs.
  return value ? value : "(unset)";
}

void Set(const char* variable, const char* value) {
  if (value)
    ::setenv(variable, value, 1);
  else
    ::unsetenv(variable);
}

// Which variable ends up naming C.UTF-8, for the locales a player's or a script's environment
// gives; a locale that was chosen stays as it is.
TEST(Utf8LocaleTest, TheCLocaleRunsAsUtf8AndAChosenLocaleStays) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    std::string want_lc_all, want_lc_ctype;
  };
  // LC_ALL outranks LC_CTYPE, which outranks LANG, and an empty value counts as unset: with LC_ALL
  // empty and LC_CTYPE "C", LC_CTYPE is the one changed.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "(unset)", "C.UTF-8"},
      {nullptr, nullptr, "C", "(unset)", "C.UTF-8"},
      {nullptr, nullptr, "POSIX", "(unset)", "C.UTF-8"},
      {"C", nullptr, "ja_JP.UTF-8", "C.UTF-8", "(unset)"},
      {"", "C", nullptr, "", "C.UTF-8"},
      {nullptr, nullptr, "ja_JP.UTF-8", "(unset)", "(unset)"},
      {nullptr, "ja_JP.eucJP", "C", "(unset)", "ja_JP.eucJP"},
      {"de_DE.UTF-8", "C", nullptr, "de_DE.UTF-8", "C"},
  };
  const std::string saved[] = {Get("LC_ALL"), Get("LC_CTYPE"), Get("LANG")};
  for (const Case& c : cases) {
    Set("LC_ALL", c.lc_all);
    Set("LC_CTYPE", c.lc_ctype);
    Set("LANG", c.lang);
    RunAsUtf8InTheCLocale();
    // EXPECT lets the loop go on after a mismatch, so the restore below is still reached.
    EXPECT_EQ(Get("LC_ALL"), c.want_lc_all) << (c.lang ? c.lang : "") << (c.lc_all ? c.lc_all : "");
    EXPECT_EQ(Get("LC_CTYPE"), c.want_lc_ctype) << (c.lang ? c.lang : "");
  }
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (int i = 0; i < 3; ++i) Set(names[i], saved[i] == "(unset)" ? nullptr : saved[i].c_str());
}

}  // namespace
}  // namespace kw::test
