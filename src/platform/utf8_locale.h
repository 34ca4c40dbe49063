#pragma once

namespace kw {

// Qt reads and writes text (file names, the terminal's) as UTF-8, and when the locale's character
// set is another it says so at start-up in four lines on standard error. A minimal system, a
// service or a script often runs in the C locale, which means that no locale was chosen rather
// than that the text is ASCII: there the program runs as C.UTF-8, which is what Qt falls back to
// anyway, and nothing is said. A locale that was chosen is left as it is. Called before the
// application object is made.
void RunAsUtf8InTheCLocale();

}  // namespace kw
