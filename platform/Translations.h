#pragma once

class QLocale;

namespace Translations {

// Installs Qt's own translations (for its dialogs and buttons) and the program's for the
// locale's languages, in place of any installed before. A language without a
// translation keeps the English texts.
void install(const QLocale &locale);

} // namespace Translations
