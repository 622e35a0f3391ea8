// The window's caption: the name of the project file the document belongs to, with Qt's
// modified mark, before the program's name.
#pragma once

#include <QString>
#include <string>

namespace pelvoran {

// "name.pvd[*] - Pelvoran (SecondEdition)" for the file at `pathBytes`. A document without a file
// is "無題[*] - Pelvoran (SecondEdition)" once it `holdsSomething` (tiles or unsaved data), and
// "Pelvoran (SecondEdition)" before. "[*]" is where Qt shows the unsaved-changes mark.
QString windowCaption(const std::string& pathBytes, bool holdsSomething);

} // namespace pelvoran
