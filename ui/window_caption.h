// The window's caption: the name of the project file the document belongs to, with Qt's
// modified mark, before the program's name.
#pragma once

#include <QString>
#include <string>

namespace pelvoran {

// "name.pvd[*] - Pelvoran (SecondEdition)" for the file at `pathBytes`; "Pelvoran (SecondEdition)"
// when the document has no file. "[*]" is where Qt shows the unsaved-changes mark.
QString windowCaption(const std::string& pathBytes);

} // namespace pelvoran
