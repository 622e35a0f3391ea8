// What every hostile case starts from: the tile of the uniform project files, and the limits of
// the exporter's runs.
#pragma once

#include "exporter_runner.h"
#include "tile_builder.h"

#include <cstdint>

namespace pelvoran::hostile {

// One letter, black text and frame on white, at the bottom (vertical position 3).
inline const test::Tile kHostileTile{.text = "A", .textColor = "0", .frameColor = "0", .vAlign = "3"};

// On the offscreen platform, within 4 GiB of address space and ten minutes: any run takes
// seconds, even sanitized on a busy machine, so only a hang reaches the limit.
inline const test::ExporterLimits kHostileLimits{.seconds = 600, .addressSpace = std::uint64_t{4} << 30, .platform = "offscreen"};

} // namespace pelvoran::hostile
