// The faces fontconfig chose in earlier runs, kept in $XDG_CACHE_HOME/pelvoran/ so that a run
// whose fonts are already known starts without fontconfig's configuration (most of a small
// export's time). An answer is used only while everything it depends on is unchanged: the
// fontconfig version, the environment variables fontconfig reads, the program's name, and every
// configuration file and folder, font folder, cache folder and face file, each by its
// existence, device, inode, size and modification time. Any difference or doubt (a file that
// cannot be read or is not the user's own, a broken record, a timestamp too recent to be
// trusted) and fontconfig is asked again; the cache never decides a face on its own.
#pragma once

#include "render/text/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace pelvoran::text {

using ChainKey = std::tuple<std::string, bool, bool>; // family, bold, italic

class FaceCache {
public:
    // The cache file: $XDG_CACHE_HOME/pelvoran/faces-<program> (an absolute XDG_CACHE_HOME),
    // else $HOME/.cache/pelvoran/faces-<program>; empty when neither is set.
    static std::string defaultPath();

    explicit FaceCache(std::string path) : path_(std::move(path)) {}

    // Reads the file and checks it against the system as it is now; false (and no answers)
    // on any difference or doubt.
    bool load();
    // A chain loaded from the file, or null.
    std::shared_ptr<const FaceChain> find(const ChainKey& key) const;
    // Keeps fontconfig's answer and writes the file again, atomically, with every answer
    // known, against what `config` read. Failures to write are ignored: the cache is only a
    // shortcut.
    void store(const ChainKey& key, const std::shared_ptr<const FaceChain>& chain, FcConfig* config);

private:
    std::string path_;
    std::map<ChainKey, std::shared_ptr<const FaceChain>> chains_;
};

} // namespace pelvoran::text
