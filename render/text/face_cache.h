// The faces fontconfig chose in earlier runs, kept in $XDG_CACHE_HOME/pelvoran/ so that a run
// whose fonts are already known starts without fontconfig's configuration (most of a small
// export's time). An answer is used only while everything it depends on is unchanged: the
// fontconfig version, the environment variables fontconfig reads, the program's name, and every
// configuration file and folder, font folder, cache folder and face file, each by its
// existence, device, inode, size and modification time. Any difference or doubt (a file that
// cannot be read or is not the user's own, a broken record, a timestamp too recent to be
// trusted) and fontconfig is asked again; the cache never decides a face on its own.
// Where the record lives is a FaceCacheStore's business: the program's is a file in the
// user's cache folder (files/face_cache_file.h); without one fontconfig is asked every run.
#pragma once

#include "render/text/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace pelvoran::text {

using ChainKey = std::tuple<std::string, bool, bool>; // family, bold, italic

// Larger than any record the cache writes; a store reads no more.
inline constexpr std::size_t kLargestFaceCacheRecord = std::size_t{32} << 20;

// The record's bytes, kept between runs. Neither call may wait on anything: a store that
// cannot be used gives nothing and keeps nothing.
class FaceCacheStore {
public:
    virtual ~FaceCacheStore() = default;
    // The record last written, or nothing when there is none that may be trusted.
    virtual std::optional<std::string> read() = 0;
    // Replaces the record as a whole; a failure is ignored.
    virtual void write(const std::string& record) = 0;
};

// The store the text engine opens with its first face chain, made by `make` then; set before
// any text is drawn. Without one nothing is kept.
void useFaceCacheStore(std::function<std::unique_ptr<FaceCacheStore>()> make);
std::unique_ptr<FaceCacheStore> makeFaceCacheStore();

class FaceCache {
public:
    // One record a program, "faces-" and the program's name in hex: the window and the
    // exporter may be configured apart.
    static std::string fileName();

    explicit FaceCache(std::unique_ptr<FaceCacheStore> store) : store_(std::move(store)) {}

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
    std::unique_ptr<FaceCacheStore> store_;
    std::map<ChainKey, std::shared_ptr<const FaceChain>> chains_;
};

} // namespace pelvoran::text
