/*
 * Turns the known face chains into one text record and turns that record back into chains when
 * nothing it depends on has changed. The record holds a header, one "path" line for each input,
 * "answers", the chains with their faces and coverage pages, "end" and a checksum line. load()
 * works through it in that order and fills chains_ as its last step, so find() sees either a
 * complete set of answers or none. store() adds a chain to chains_ and then writes the whole
 * record again from it. Writer and reader share headerLines(), stateOf() and hexOf()/bytesOf(), so
 * a change to a line's layout has to be made on both sides.
 */
#include "render/text/face_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <charconv>
#include <sstream>
#include <string_view>

namespace pelvoran::text {
namespace {

constexpr const char* kMagic = "pelvoran-faces";
constexpr int kFormat = 1;
// Upper bounds on the counts a record may state, checked before memory is set aside for them. The
// page limit is 0x110000 / 256 = 4352, one page for each block of 256 code points in Unicode's
// range.
constexpr std::size_t kMostFaces = 4096;
constexpr std::size_t kMostPages = 0x110000 / 256;
// A file changed this recently may change again within the same timestamp: no answer is kept
// against it.
constexpr std::time_t kTrustedAge = 2;

// What fontconfig reads from the environment, the locale's variables for its default language.
constexpr const char* kEnvironment[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG",
                                        "LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "HOME", "XDG_CONFIG_HOME",
                                        "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"};

// Two lowercase digits per byte after a leading "x", so names with spaces or newlines cannot break
// the word and line structure: "a b" becomes "x612062" and an empty string becomes "x".
std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex = "x"; // never empty, so that every field is one word
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The inverse of hexOf(), refusing what that would not write: a missing "x", half a byte,
// uppercase digits. "x41" gives "A"; "x4" gives nothing.
std::optional<std::string> bytesOf(const std::string& hex)
{
    // The odd length, one "x" plus pairs of digits, is what lets the loop read hex[i + 1] without
    // a bounds check.
    if (hex.empty() || hex[0] != 'x' || hex.size() % 2 != 1)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 1; i < hex.size(); i += 2) {
        const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return bytes;
}

// Detects a damaged or cut-off record. The multiplication wraps modulo 2^64, which is well defined
// for unsigned values, and the bytes are taken as unsigned so that the result does not depend on
// the sign of char.
std::uint64_t checksumOf(const std::string& text)
{
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// What identifies a file's content without reading it. The defaulted comparison covers all
// members, and a missing path keeps its zeros, so a path that was missing then and is missing now
// counts as unchanged.
struct PathState {
    std::string path;
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const PathState&) const = default;
};

// stat() follows symbolic links, so a link is described by its target. A failure of whatever kind,
// a refused permission included, is recorded as "does not exist".
PathState stateOf(const std::string& path)
{
    PathState s;
    s.path = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        s.exists = true;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = static_cast<unsigned long long>(st.st_size);
        s.seconds = st.st_mtim.tv_sec;
        s.nanoseconds = st.st_mtim.tv_nsec;
    }
    return s;
}

// An unset variable gives "-", one set to nothing gives "x", so going from one to the other also
// changes the header.
std::string environmentLine(const char* name)
{
    const char* value = std::getenv(name);
    return std::string("env ") + name + " " + (value ? hexOf(value) : "-");
}

// The program's own name, which a configuration may match on.
std::string programName()
{
    // readlink() does not terminate what it writes; the string is therefore built from the
    // returned length.
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    const std::string path(buffer, static_cast<std::size_t>(n));
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, which keeps the whole string.
    return path.substr(path.rfind('/') + 1);
}

// load() compares this text byte for byte with the start of the record, so a new fontconfig
// version, a changed variable or another program name makes the old record unusable without being
// parsed. Changing what a line means calls for a new kFormat.
std::string headerLines()
{
    std::ostringstream out;
    out << kMagic << ' ' << kFormat << ' ' << FcGetVersion() << '\n';
    for (const char* name : kEnvironment)
        out << environmentLine(name) << '\n';
    out << "program " << hexOf(programName()) << '\n';
    return out.str();
}

// "/etc/fonts/fonts.conf" gives "/etc/fonts", and "/fonts.conf" gives "/" rather than an empty
// string.
std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Takes over the list: the strings are copied into the set before FcStrListDone() frees it. A null
// list adds nothing.
void addAll(std::set<std::string>& paths, FcStrList* list)
{
    if (list == nullptr)
        return;
    while (FcChar8* s = FcStrListNext(list))
        paths.insert(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
}

// Everything fontconfig's answers depend on that lies in files: what it read, where it looked,
// where it would look for a user's configuration that is not there yet, and the faces.
std::set<std::string> inputPaths(FcConfig* config, const std::map<ChainKey, std::shared_ptr<const FaceChain>>& chains)
{
    // A set, because the sources below overlap: each path is then checked once, and the order in
    // the record is stable.
    std::set<std::string> paths;
    std::set<std::string> configFiles;
    addAll(configFiles, FcConfigGetConfigFiles(config));
    for (const std::string& file : configFiles) {
        paths.insert(file);
        // A folder's modification time changes when an entry is added, removed or renamed, which
        // the existing files' own states would not show.
        paths.insert(parentOf(file));
    }
    addAll(paths, FcConfigGetConfigDirs(config));
    addAll(paths, FcConfigGetFontDirs(config));
    addAll(paths, FcConfigGetCacheDirs(config));
    const char* home = std::getenv("HOME");
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    std::string userConfig;
    // XDG_CONFIG_HOME goes before HOME, but only as an absolute path; with a relative or empty
    // value the folder under HOME is taken.
    if (xdgConfig && xdgConfig[0] == '/')
        userConfig = std::string(xdgConfig) + "/fontconfig";
    else if (home && home[0] == '/')
        userConfig = std::string(home) + "/.config/fontconfig";
    if (!userConfig.empty()) {
        paths.insert(userConfig);
        paths.insert(userConfig + "/fonts.conf");
        paths.insert(userConfig + "/conf.d");
    }
    if (home && home[0] == '/') {
        paths.insert(std::string(home) + "/.fonts.conf");
        paths.insert(std::string(home) + "/.fonts.conf.d");
        paths.insert(std::string(home) + "/.fonts");
    }
    if (const char* file = std::getenv("FONTCONFIG_FILE"); file && file[0] == '/')
        paths.insert(file);
    // load() refuses a chain whose face file has no "path" line, so the files of all chains to be
    // written have to be in this set.
    for (const auto& [key, chain] : chains)
        for (const FaceRef& face : chain->faces)
            paths.insert(face.file);
    paths.erase(std::string());
    return paths;
}

// The order of the fields must be the one load() reads them in. The bool prints as 0 or 1, the two
// values Words::flag() accepts.
std::string pathLine(const PathState& s)
{
    std::ostringstream out;
    out << "path " << hexOf(s.path) << ' ' << s.exists << ' ' << s.device << ' ' << s.inode << ' ' << s.size << ' ' << s.seconds
        << ' ' << s.nanoseconds;
    return out.str();
}

// The record read line by line and word by word, every word as written or the record is
// refused: a cache is read at each start, so without the cost of a stream per line.
class Lines {
public:
    // Holds a view, not a copy: the text must outlive this object and the lines taken from it.
    explicit Lines(std::string_view text) : rest_(text) {}
    bool next(std::string_view& line)
    {
        // Text after the last newline is not handed out as a line, and on failure `line` keeps its
        // earlier value, which load() has to allow for.
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos)
            return false;
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }

private:
    std::string_view rest_;
};

// Takes one line apart from left to right. Each reader consumes its word even when it then fails,
// so a caller has to give up on the line after the first false.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    bool word(std::string_view& out)
    {
        if (rest_.empty())
            return false;
        const std::size_t end = rest_.find(' ');
        out = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        // Two spaces in a row yield an empty word, which is refused rather than skipped.
        return !out.empty();
    }
    template <typename T>
    bool number(T& value, int base = 10)
    {
        std::string_view w;
        if (!word(w))
            return false;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value, base);
        // The whole word has to be the number: "12x" stops before its end and is refused, as is a
        // value too large for T. from_chars() also takes no leading space or plus sign and ignores
        // the locale.
        return error == std::errc() && end == w.data() + w.size();
    }
    bool text(std::string& out)
    {
        std::string_view w;
        if (!word(w))
            return false;
        std::optional<std::string> bytes = bytesOf(std::string(w));
        if (!bytes)
            return false;
        out = std::move(*bytes);
        return true;
    }
    bool flag(bool& out)
    {
        // Read as an int so that "2" can be told apart from a valid flag; -1 is neither.
        int v = -1;
        if (!number(v) || (v != 0 && v != 1))
            return false;
        out = v == 1;
        return true;
    }
    bool tag(std::string_view expected)
    {
        std::string_view w;
        return word(w) && w == expected;
    }
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// The answers of a record whose every line is as written; nullopt for anything else.
std::optional<std::map<ChainKey, std::shared_ptr<const FaceChain>>> parseAnswers(Lines& in)
{
    // Starts on the line after "answers". Chains are handed back only on reaching "end", so a
    // record that stops early gives nothing, even if the chains up to there were sound.
    std::map<ChainKey, std::shared_ptr<const FaceChain>> chains;
    std::string_view line;
    while (in.next(line)) {
        if (line == "end")
            return chains;
        Words words(line);
        std::string family;
        bool bold = false, italic = false;
        std::size_t count = 0;
        // The order of these calls is the order of the words on the line, and || stops at the
        // first that does not fit. The count is checked here, before the loop relies on it.
        if (!words.tag("chain") || !words.text(family) || !words.flag(bold) || !words.flag(italic) || !words.number(count)
            || !words.done() || count > kMostFaces)
            return std::nullopt;
        auto chain = std::make_shared<FaceChain>();
        for (std::size_t f = 0; f < count; ++f) {
            if (!in.next(line))
                return std::nullopt;
            Words faceWords(line);
            FaceRef face;
            std::size_t pages = 0;
            // The file has to be an absolute path, since a relative one would depend on the folder
            // the program was started in. The page count is limited before the vector below is
            // sized by it.
            if (!faceWords.tag("face") || !faceWords.text(face.file) || !faceWords.number(face.index) || face.index < 0
                || !faceWords.text(face.family) || !faceWords.flag(face.syntheticBold) || !faceWords.flag(face.syntheticItalic)
                || !faceWords.number(pages) || !faceWords.done() || pages > kMostPages || face.file.empty()
                || face.file[0] != '/')
                return std::nullopt;
            std::vector<CharCoverage::Page> coverage(pages);
            for (CharCoverage::Page& page : coverage) {
                if (!in.next(line))
                    return std::nullopt;
                Words pageWords(line);
                if (!pageWords.tag("p") || !pageWords.number(page.base, 16) || page.base >= 0x110000)
                    return std::nullopt;
                for (std::uint32_t& bits : page.bits)
                    if (!pageWords.number(bits, 16))
                        return std::nullopt;
                if (!pageWords.done())
                    return std::nullopt;
            }
            auto set = std::make_shared<CharCoverage>();
            // assign() refuses pages that are out of order or repeated, which the checks on single
            // lines above cannot notice.
            if (!set->assign(std::move(coverage)))
                return std::nullopt;
            face.coverage = std::move(set);
            chain->faces.push_back(std::move(face));
        }
        // emplace() does not replace an existing entry, so a second chain for the same family and
        // style shows here and the record is refused.
        if (!chains.emplace(ChainKey{family, bold, italic}, std::move(chain)).second)
            return std::nullopt;
    }
    // The lines ran out before "end".
    return std::nullopt;
}

} // namespace

// A static inside a function is built on first use, so setting the maker does not depend on the
// order in which other files' globals are initialised.
std::function<std::unique_ptr<FaceCacheStore>()>& storeMaker()
{
    static std::function<std::unique_ptr<FaceCacheStore>()> make;
    return make;
}

void useFaceCacheStore(std::function<std::unique_ptr<FaceCacheStore>()> make) { storeMaker() = std::move(make); }

std::unique_ptr<FaceCacheStore> makeFaceCacheStore() { return storeMaker() ? storeMaker()() : nullptr; }

// Hex keeps slashes and other special characters out of the file name; the leading "x" is dropped,
// so a program "ab" gives "faces-6162".
std::string FaceCache::fileName() { return "faces-" + hexOf(programName()).substr(1); }

// The checks run from the record itself to the system: checksum, header, the state of each path,
// then the answers. Each failure returns with chains_ empty, as it was cleared at the start.
bool FaceCache::load()
{
    chains_.clear();
    if (!store_)
        return false;
    const std::optional<std::string> text = store_->read();
    if (!text)
        return false;
    // The last line is the checksum of everything before it.
    const std::size_t sumAt = text->rfind("sum ");
    // The last "sum " has to begin a line, or be at the very start; otherwise it is part of
    // something else.
    if (sumAt == std::string::npos || (sumAt > 0 && (*text)[sumAt - 1] != '\n'))
        return false;
    const std::string body = text->substr(0, sumAt);
    // Compares the entire tail, final newline included, so a cut-off checksum or extra bytes after
    // it are refused as well.
    if (text->substr(sumAt) != "sum " + std::to_string(checksumOf(body)) + "\n")
        return false;
    const std::string header = headerLines();
    if (body.compare(0, header.size(), header) != 0)
        return false;
    // `in` only views `body`, which therefore has to stay alive until parseAnswers() has returned.
    Lines in(std::string_view(body).substr(header.size()));
    std::string_view line;
    // Every path as it was then, and as it is now.
    std::set<std::string> recorded;
    // The loop also consumes the line that ends it, which is why "answers" is looked for in `line`
    // below. If the lines run out instead, `line` still holds the last path line and the test
    // fails.
    while (in.next(line) && line.rfind("path ", 0) == 0) {
        Words words(line);
        PathState s;
        if (!words.tag("path") || !words.text(s.path) || !words.flag(s.exists) || !words.number(s.device)
            || !words.number(s.inode) || !words.number(s.size) || !words.number(s.seconds) || !words.number(s.nanoseconds)
            || !words.done() || !(stateOf(s.path) == s))
            return false;
        recorded.insert(s.path);
    }
    if (line != "answers")
        return false;
    std::optional<std::map<ChainKey, std::shared_ptr<const FaceChain>>> chains = parseAnswers(in);
    if (!chains)
        return false;
    // Every face must be one whose file was checked.
    for (const auto& [key, chain] : *chains)
        for (const FaceRef& face : chain->faces)
            if (!recorded.contains(face.file))
                return false;
    // The one place where loaded answers become visible to find().
    chains_ = std::move(*chains);
    return true;
}

std::shared_ptr<const FaceChain> FaceCache::find(const ChainKey& key) const
{
    const auto found = chains_.find(key);
    return found == chains_.end() ? nullptr : found->second;
}

void FaceCache::store(const ChainKey& key, const std::shared_ptr<const FaceChain>& chain, FcConfig* config)
{
    // Done before the early return, so find() gives this chain for the rest of the run even when
    // no record can be kept.
    chains_[key] = chain;
    if (!store_ || config == nullptr)
        return;
    std::ostringstream out;
    out << headerLines();
    const std::time_t now = std::time(nullptr);
    for (const std::string& path : inputPaths(config, chains_)) {
        const PathState s = stateOf(path);
        // With the clock at 1000, a file modified at 998 or later, even in the future, stops the
        // writing, while 997 passes. The record from before is left as it is, and the next store()
        // tries again with all the chains.
        if (s.exists && s.seconds >= now - kTrustedAge)
            return; // too recent to be sure a later change would show
        out << pathLine(s) << '\n';
    }
    out << "answers\n";
    for (const auto& [k, c] : chains_) {
        out << "chain " << hexOf(std::get<0>(k)) << ' ' << std::get<1>(k) << ' ' << std::get<2>(k) << ' ' << c->faces.size() << '\n';
        for (const FaceRef& face : c->faces) {
            // Stands in for a face without coverage, which is then written with 0 pages. Both arms
            // of the choice below are const lvalues, so the pages are not copied.
            const std::vector<CharCoverage::Page> none;
            const std::vector<CharCoverage::Page>& pages = face.coverage ? face.coverage->pages() : none;
            out << "face " << hexOf(face.file) << ' ' << face.index << ' ' << hexOf(face.family) << ' ' << face.syntheticBold << ' '
                << face.syntheticItalic << ' ' << pages.size() << '\n';
            for (const CharCoverage::Page& page : pages) {
                out << "p " << std::hex << page.base;
                for (const std::uint32_t bits : page.bits)
                    out << ' ' << bits;
                // std::hex stays in force on the stream; without this reset the counts and indexes
                // of the next lines would be written in hex but read as decimal.
                out << std::dec << '\n';
            }
        }
    }
    out << "end\n";
    std::string text = out.str();
    // The right-hand side is evaluated before the append, so the sum covers the text up to and
    // including "end\n", the same bytes load() cuts off as `body`.
    text += "sum " + std::to_string(checksumOf(text)) + "\n";

    store_->write(text);
}

} // namespace pelvoran::text
