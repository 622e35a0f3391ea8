/*
 * Answers which faces draw a family, trying the cheapest source first: the chains held in memory,
 * then the record of earlier runs, then fontconfig itself. A chain fontconfig had to give is
 * passed to the face cache, so a later run may do without fontconfig's configuration.
 * installedFamilies() skips both caches and asks fontconfig directly. Both public functions hold
 * the resolver's one mutex throughout, and the helpers that take a Resolver or a config rely on
 * that. What leaves here is copied out of fontconfig's patterns, so no caller depends on their
 * lifetime.
 */
#include "render/text/font_resolver.h"

#include "render/text/face_cache.h"
#include "render/text/windows_font_names.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <tuple>

namespace pelvoran::text {
namespace {

// Chains are small; the limit only keeps a document with many font names from growing it.
constexpr std::size_t kMaxChains = 64;

struct Resolver {
    std::mutex mutex;           // fontconfig calls and the caches
    FcConfig* config = nullptr; // made when a chain is first not in the face cache
    std::map<ChainKey, std::shared_ptr<const FaceChain>> chains;
    std::optional<FaceCache> faceCache; // read with the first chain asked for
};

// The initialisation of a local static is thread-safe, so two threads making the first call get
// the same object. As it is not destroyed, calls made while the process exits still find a usable
// mutex.
Resolver& resolver()
{
    static Resolver* const instance = new Resolver; // lives for the process, as fontconfig's own state does
    return *instance;
}

// Called with the resolver's mutex held.
FcConfig* fontconfig(Resolver& r)
{
    // Reading the configuration is the slow part, so it waits until a chain is missing from the
    // face cache or the installed families are asked for.
    if (r.config == nullptr) {
        if (FcInit() == FcFalse)
            throw std::bad_alloc();
        // A config of our own reference: a later rescan by another user of fontconfig in this
        // process cannot free it under us, and passing it explicitly never triggers one.
        r.config = FcConfigReference(nullptr);
    }
    return r.config;
}

FaceCache& faceCache(Resolver& r)
{
    // Tried once per process. The result of load() needs no check: after a failure the cache is
    // empty, find() gives null, and fontconfig is asked.
    if (!r.faceCache) {
        r.faceCache.emplace(makeFaceCacheStore());
        r.faceCache->load();
    }
    return *r.faceCache;
}

// Copies the set page by page; `next` is fontconfig's cursor between the calls. A page is 8 words
// of 32 bits, so 'A' (65) is bit 1 of word 2 in the page with base 0.
std::shared_ptr<const CharCoverage> coverageOf(const FcCharSet* set)
{
    std::vector<CharCoverage::Page> pages;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(set, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(set, map, &next)) {
        CharCoverage::Page page;
        page.base = base;
        bool any = false;
        for (std::size_t i = 0; i < page.bits.size(); ++i) {
            page.bits[i] = map[i];
            any = any || map[i] != 0;
        }
        // A page without characters covers nothing and would only lengthen the chain's record.
        if (any)
            pages.push_back(page);
    }
    auto coverage = std::make_shared<CharCoverage>();
    coverage->assign(std::move(pages));
    return coverage;
}

// The string belongs to the pattern, so it is copied here and outlives it. A missing property
// gives an empty string, which callers treat as "none".
std::string firstString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    return reinterpret_cast<const char*>(value);
}

bool boolOf(FcPattern* pattern, const char* object, bool fallback)
{
    FcBool value = FcFalse;
    if (FcPatternGetBool(pattern, object, 0, &value) != FcResultMatch)
        return fallback;
    return value != FcFalse;
}

int intOf(FcPattern* pattern, const char* object, int fallback)
{
    int value = 0;
    if (FcPatternGetInteger(pattern, object, 0, &value) != FcResultMatch)
        return fallback;
    return value;
}

// FcFontList() reports fonts that really carry the name, whereas matching would offer the nearest
// alternative for a name nobody has installed.
bool isInstalled(FcConfig* config, const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    if (pattern == nullptr || objects == nullptr)
        throw std::bad_alloc();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcFontSet* found = FcFontList(config, pattern, objects);
    const bool installed = found != nullptr && found->nfont > 0;
    if (found != nullptr)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return installed;
}

std::shared_ptr<const FaceChain> sortFaces(FcConfig* config, const std::string& family, bool bold, bool italic)
{
    std::string asked = family;
    // The substitute is used only when the family itself is missing, so an installed font of that
    // name takes precedence.
    if (std::optional<std::string> substitute = windowsFamilySubstitute(family))
        if (!isInstalled(config, family))
            asked = *substitute;

    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        throw std::bad_alloc();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Documents are Japanese text: the language is fixed, not taken from the locale.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // The configuration's rules come first, then the defaults for what is still unset;
    // FcFontSort() expects a pattern that has been through both.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcTrue trims the list: a font that adds no characters to those before it is left out. The
    // result holds fonts of the configuration, not the query, which can therefore be destroyed at
    // once.
    FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);

    auto chain = std::make_shared<FaceChain>();
    // With a null result the loop does not run and the chain comes back empty rather than null.
    for (int i = 0; sorted != nullptr && i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FaceRef face;
        face.file = firstString(font, FC_FILE);
        FcCharSet* coverage = nullptr;
        // Bitmap-only faces cannot be drawn at any size; a variable font's default pattern
        // is left to its named instances.
        if (face.file.empty() || !boolOf(font, FC_OUTLINE, false) || boolOf(font, FC_VARIABLE, false)
            || FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) != FcResultMatch || coverage == nullptr)
            continue;
        face.index = intOf(font, FC_INDEX, 0);
        face.family = firstString(font, FC_FAMILY);
        // With bold asked for, a regular face (80) is below demibold (180) and gets synthetic
        // bold, while a bold one (200) does not. A face that states no weight counts as regular.
        face.syntheticBold = bold && intOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
        // Only an upright face is slanted; an oblique one already leans and is left alone. No
        // stated slant counts as upright.
        face.syntheticItalic = italic && intOf(font, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
        face.coverage = coverageOf(coverage);
        chain->faces.push_back(std::move(face));
    }
    if (sorted != nullptr)
        FcFontSetDestroy(sorted);
    return chain;
}

} // namespace

// Holding the lock across the lookup and the sort means that threads asking for the same new chain
// do the work once; the later ones find it in the map.
std::shared_ptr<const FaceChain> faceChain(const std::string& utf8Family, bool bold, bool italic)
{
    Resolver& r = resolver();
    std::lock_guard lock(r.mutex);
    ChainKey key{utf8Family, bold, italic};
    if (auto found = r.chains.find(key); found != r.chains.end())
        return found->second;
    std::shared_ptr<const FaceChain> chain = faceCache(r).find(key);
    if (!chain) {
        chain = sortFaces(fontconfig(r), utf8Family, bold, italic);
        // Must follow fontconfig(), which sets r.config; the cache needs it to list the files this
        // answer depends on.
        faceCache(r).store(key, chain, r.config);
    }
    if (r.chains.size() >= kMaxChains)
        r.chains.clear(); // holders keep their chains; a chain is rebuilt the same way
    // The key is moved only here, after its last use in find() and store().
    r.chains.emplace(std::move(key), chain);
    return chain;
}

std::vector<std::string> installedFamilies()
{
    Resolver& r = resolver();
    std::lock_guard lock(r.mutex);
    FcPattern* pattern = FcPatternCreate();
    // The cast matters: the list of names is variadic and has to end in a null of pointer type.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, static_cast<char*>(nullptr));
    if (pattern == nullptr || objects == nullptr)
        throw std::bad_alloc();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcFontSet* fonts = FcFontList(fontconfig(r), pattern, objects);
    std::vector<std::string> families;
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i)
        if (std::string family = firstString(fonts->fonts[i], FC_FAMILY); !family.empty())
            families.push_back(std::move(family));
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // unique() removes only neighbours, so the sort has to come first. Duplicates do occur: faces
    // with the same first name but different further names are separate entries in fontconfig's
    // list.
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

} // namespace pelvoran::text
