// Where the strip templates live: the user's own folder first ($XDG_DATA_HOME/pelvoran/templates,
// ~/.local/share by default), then each of $XDG_DATA_DIRS (/usr/local/share:/usr/share by
// default) /pelvoran/templates, then share/pelvoran/templates beside the running program's
// folder (an installation under another prefix), then the folder "templates" beside the running
// program, where a build tree keeps the shipped ones. A template is a project file NAME.pvd; its
// name is NAME.
//
// A folder or file that cannot be used safely is passed over, never trusted: a folder or file
// that is not the user's or root's, one that others may write, a link that another user made,
// anything but a regular file (a FIFO, a device, a folder), a file larger than any template,
// a hidden name (the temporaries of a save in progress) and a name that is not UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelvoran {

// Larger than any template the program writes; a larger file is no template.
inline constexpr std::uint64_t kLargestTemplateBytes = std::uint64_t{1} << 20;

struct TemplateEntry {
    std::string name; // UTF-8, the file name without ".pvd"
    std::string path; // the file's path
};

// The folders in lookup order; the user's first. Folders that do not exist are included.
std::vector<std::string> templateFolders();

// The user's own folder, $XDG_DATA_HOME/pelvoran/templates (an absolute XDG_DATA_HOME only,
// as the base directory rules say; else ~/.local/share/pelvoran/templates).
std::string userTemplateFolder();

// The user's folder, made first where it is missing (each new folder only the user's, as the
// base directory rules ask). Throws SystemError messages::cannotCreateFile with the folder when
// it cannot be made, or when there is no home to put it in.
std::string makeUserTemplateFolder();

// Every usable template, each folder's sorted by name, the folders in lookup order; a name
// that an earlier folder holds hides the later ones.
std::vector<TemplateEntry> listTemplates();

// The template of that name, as listTemplates() would give it.
std::optional<TemplateEntry> findTemplate(const std::string& name);

// The path that --template's value stands for: the value itself when a file of that name
// exists (or when it names a folder), else the template of that name; nothing when neither.
std::optional<std::string> templatePathOf(const std::string& nameOrPath);

} // namespace pelvoran
