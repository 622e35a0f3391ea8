// The template chooser of the window: every template with a picture of its look, by name.
#pragma once

#include "files/template_folders.h"

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace pelvoran {

// Shows the chooser, modal; the chosen template, or nothing when the user cancels.
std::optional<TemplateEntry> pickTemplate(QWidget* parent, const std::vector<TemplateEntry>& templates, const QString& title);

} // namespace pelvoran
