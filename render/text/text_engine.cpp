/*
 * Hands out fonts by request and passes measuring and drawing on to glyph state that several fonts
 * can share. sizedFont() searches a bounded list, most recent first, under one lock; on a miss it
 * borrows the state of an entry that differs only in its lines, or builds one from the resolved
 * face chain. A SizedFont adds its own two line flags when it draws. Shared ownership lets callers
 * keep a font after the list has dropped it.
 */
#include "render/text/text_engine.h"

#include "render/text/font_resolver.h"
#include "render/text/sized_font_state.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace pelvoran {
namespace {

// A strip uses a few sizes; more only costs making an evicted one again.
constexpr std::size_t kMaxSizedFonts = 16;

struct SizedFontCache {
    std::mutex mutex;
    // Most recently used first.
    std::vector<std::pair<FontRequest, std::shared_ptr<const SizedFont>>> entries;
};

SizedFontCache& sizedFontCache()
{
    static auto* const cache = new SizedFontCache; // never destroyed, as the faces it refers to
    return *cache;
}

} // namespace

SizedFont::SizedFont(std::shared_ptr<const text::SizedFontState> state, bool underline, bool strikeout)
    : state_(std::move(state)), underline_(underline), strikeout_(strikeout)
{
}
SizedFont::~SizedFont() = default;

TextMetrics SizedFont::metrics() const { return state_->metrics(); }
std::int64_t SizedFont::advance(std::string_view utf8) const { return state_->advance(utf8); }
void SizedFont::draw(const PixelTarget& target, std::int64_t x, std::int64_t y, std::string_view utf8,
                     Pixel colour) const
{
    state_->draw(target, x, y, utf8, colour, underline_, strikeout_);
}
std::pair<std::int64_t, std::int64_t> SizedFont::inkColumns(std::int64_t x, std::string_view utf8) const
{
    return state_->inkColumns(x, utf8);
}
int SizedFont::pixelsPerEm() const { return state_->pixelsPerEm(); }

std::shared_ptr<const SizedFont> sizedFont(const FontRequest& request)
{
    SizedFontCache& cache = sizedFontCache();
    // Held while a missing font is made as well, so threads asking for the same request cannot
    // build it twice. If the state's constructor throws, the list is unchanged.
    std::lock_guard lock(cache.mutex);
    auto& entries = cache.entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == request; });
    if (found != entries.end()) {
        // Moves the hit to the front and keeps the order of the rest: A, B, C with a hit on C
        // becomes C, A, B.
        std::rotate(entries.begin(), found, found + 1);
        return entries.front().second;
    }
    const auto sameGlyphs = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
        return e.first.family == request.family && e.first.height == request.height && e.first.bold == request.bold
               && e.first.italic == request.italic;
    });
    std::shared_ptr<const text::SizedFontState> state =
        sameGlyphs != entries.end()
            ? sameGlyphs->second->state_
            : std::make_shared<const text::SizedFontState>(request, text::faceChain(request.family, request.bold, request.italic));
    auto font = std::make_shared<const SizedFont>(std::move(state), request.underline, request.strikeout);
    // Evicts only after the state was borrowed, so even the last entry can lend its glyphs: the
    // new font already co-owns them.
    if (entries.size() >= kMaxSizedFonts)
        entries.pop_back();
    entries.emplace(entries.begin(), request, font);
    return font;
}

std::vector<std::string> fontFamilies() { return text::installedFamilies(); }

std::string resolvedFamily(const std::string& family, bool bold, bool italic)
{
    const std::shared_ptr<const text::FaceChain> chain = text::faceChain(family, bold, italic);
    return chain->faces.empty() ? std::string() : chain->faces.front().family;
}

} // namespace pelvoran
