// What the file-based fuzz targets share: a private scratch folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pelvoran::fuzz {

// A new empty folder of this process, made once under $TMPDIR (or /tmp) and removed at exit.
const std::filesystem::path& scratchFolder();

// Replaces `path` with exactly these bytes; aborts when it cannot, since the run is then void.
void writeBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// The input as the project file "input.pvd" of the scratch folder; its path.
const std::string& writeProjectInput(const std::uint8_t* data, std::size_t size);

// Removes everything inside the scratch folder, between inputs.
void clearScratchFolder();

// The names in the scratch folder, for the check that failed writes leave nothing behind.
std::size_t scratchEntryCount();

} // namespace pelvoran::fuzz
