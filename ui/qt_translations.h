// Qt's own texts (the buttons and labels of its dialogs) in Japanese, as the window is.
#pragma once

class QCoreApplication;

namespace pelvoran {

// Installs Qt's Japanese translations (qtbase_ja) from Qt's translations folder on `app`.
// False when they are not installed; the dialogs then stay in English.
bool installQtTranslations(QCoreApplication& app);

} // namespace pelvoran
