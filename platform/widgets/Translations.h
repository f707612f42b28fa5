#pragma once
// The windows' translations: ours (embedded) and Qt's own for the standard
// dialogs (where the system carries them), in the desktop's language.
#include <QString>

namespace tl {

// Installs the translators into the running application; returns the
// language chosen ("" for English, the source). Called once, on the UI
// thread, after the application object exists.
QString InstallTranslations();

}  // namespace tl
