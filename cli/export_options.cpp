#include "cli/export_options.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "pelvoran_version.h"

#include <cctype>
#include <filesystem>
#include <utility>

namespace pelvoran {
namespace {

template <typename Value>
struct Named {
    const char* name;
    Value value;
};

constexpr Named<AntialiasMode> kAntialiasNames[] = {
    {"none", AntialiasMode::None}, {"2x2", AntialiasMode::Samples2x2}, {"4x4", AntialiasMode::Samples4x4}};

template <typename Value, std::size_t n>
std::optional<Value> valueNamed(const Named<Value> (&table)[n], const std::string& name)
{
    for (const Named<Value>& entry : table)
        if (name == entry.name)
            return entry.value;
    return std::nullopt;
}

// "bmp|png|jpeg|svg".
std::string formatNameChoices()
{
    std::string choices;
    for (const ImageFormatInfo& info : kImageFormats)
        choices += (choices.empty() ? "" : "|") + std::string(info.name);
    return choices;
}

// ".bmp, .png, .jpg or .jpeg, .svg".
std::string formatExtensionList()
{
    std::string list;
    for (const ImageFormatInfo& info : kImageFormats) {
        list += (list.empty() ? "" : ", ") + std::string(info.extension);
        if (info.otherExtension)
            list += std::string(" or ") + info.otherExtension;
    }
    return list;
}

} // namespace

const char* formatName(ImageFormat format) { return imageFormatInfo(format).name; }

std::optional<ImageFormat> formatOfExtension(const std::string& path)
{
    // Case does not matter: cameras and other programs write .PNG and .JPG as often as not.
    return imageFormatOfExtension(std::filesystem::path(path).extension().string());
}

ExportOptions parseExportOptions(const std::vector<std::string>& args)
{
    ExportOptions options;
    std::optional<ImageFormat> format;
    std::vector<std::string> files;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name value" or "--name=value" for the options that take a value.
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto equals = arg.find('='); equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const auto takeValue = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= args.size())
                throw UsageError(messages::usage::needsValue(name));
            return args[++i];
        };
        const auto noValue = [&] {
            if (value)
                throw UsageError(messages::usage::takesNoValue(name));
        };

        if (name == "--help" || name == "-h") {
            noValue();
            options.help = true;
        } else if (name == "--version") {
            noValue();
            options.version = true;
        } else if (name == "--format") {
            const std::string v = takeValue();
            format = imageFormatNamed(v);
            if (!format)
                throw UsageError(messages::usage::unknownFormat(v));
        } else if (name == "--batch") {
            options.batchDir = takeValue();
        } else if (name == "--antialias") {
            const std::string v = takeValue();
            const auto mode = valueNamed(kAntialiasNames, v);
            if (!mode)
                throw UsageError(messages::usage::unknownAntialiasMode(v));
            options.antialias = *mode;
        } else if (name == "--font") {
            const std::string v = takeValue();
            const auto cp932Name = utf8ToCp932(v);
            if (!cp932Name)
                throw UsageError(messages::usage::fontNameNotCp932(v));
            options.font.name = *cp932Name;
        } else if (name == "--bold") {
            noValue();
            options.font.bold = true;
        } else if (name == "--italic") {
            noValue();
            options.font.italic = true;
        } else if (name == "--underline") {
            noValue();
            options.font.underline = true;
        } else if (name == "--strikeout") {
            noValue();
            options.font.strikeout = true;
        } else if (name == "--utf8") {
            noValue();
            options.utf8 = true;
        } else if (!takeTextStripOption(name, takeValue, options.textStrips)) {
            throw UsageError(messages::usage::unknownOption(arg));
        }
    }

    if (options.help || options.version)
        return options;
    if (options.textStrips.given()) {
        finishTextStripOptions(options, format, files);
        return options;
    }
    if (options.batchDir) {
        if (!format)
            throw UsageError(messages::usage::kBatchNeedsFormat);
        if (files.empty())
            throw UsageError(messages::usage::kBatchNeedsInput);
        options.format = *format;
        options.batchInputs = std::move(files);
        return options;
    }
    if (files.size() != 2)
        throw UsageError(files.size() < 2 ? messages::usage::kInputAndOutputNeeded : messages::usage::kTooManyArguments);
    options.input = files[0];
    options.output = files[1];
    if (!format)
        format = formatOfExtension(options.output);
    if (!format)
        throw UsageError(messages::usage::unknownOutputFormat(options.output));
    options.format = *format;
    return options;
}

DocumentExport exportOf(const ExportOptions& options, std::string input, std::string output)
{
    DocumentExport job;
    job.input = std::move(input);
    job.output = std::move(output);
    job.format = options.format;
    job.antialias = options.antialias;
    job.font = options.font;
    job.utf8 = options.utf8;
    return job;
}

std::string usageText()
{
    const std::string formats = formatNameChoices();
    return "Usage: pelvoran-export [--format " + formats + "] [--antialias none|2x2|4x4]\n"
           "                       [--font FAMILY] [--bold] [--italic] [--underline] [--strikeout]\n"
           "                       [--utf8] INPUT.pvd OUTPUT\n"
           "       pelvoran-export --format " + formats + " [options] --batch OUTDIR INPUT.pvd...\n"
           "       pelvoran-export --template TEMPLATE.pvd --text TEXT [options]\n"
           "                       [--save-project PROJECT.pvd] [OUTPUT]\n"
           "       pelvoran-export --template TEMPLATE.pvd --text-file LINES.txt [options]\n"
           "                       [--name-pattern PATTERN] [--text-encoding utf-8|cp932] --batch OUTDIR\n"
           "       pelvoran-export -h|--help | --version\n"
           "\n"
           "Opens the project file INPUT.pvd, renders its strip and writes it to OUTPUT, in the\n"
           "format given by --format or else by OUTPUT's extension (" + formatExtensionList() + ").\n"
           "The tile font is \"ＭＳ ゴシック\" without style unless --font and the style options say\n"
           "otherwise; the strip is drawn without anti-aliasing unless --antialias says otherwise.\n"
           "Project files are read as Shift-JIS (CP932); --utf8 reads them as UTF-8 instead (a file\n"
           "that looks like UTF-8 is warned of on standard error without it).\n"
           "\n"
           "With --batch, every INPUT is written to OUTDIR under its own base name with the\n"
           "extension of --format (a.pvd becomes OUTDIR/a.png); an input that fails is reported\n"
           "with its name and the others are still written.\n"
           "\n"
           "With --template, the strip is built from TEXT (UTF-8): one tile per character,\n"
           "blanks skipped, tile i in the look of the template's tile i mod its tile count, on\n"
           "the template's general settings and background. --save-project also writes the\n"
           "built strip as a project file. With --text-file, every line that holds a character\n"
           "(UTF-8 unless --text-encoding cp932 says Shift-JIS; LF or CR LF) becomes\n"
           "OUTDIR/NAME.EXT, PNG unless --format says otherwise;\n"
           "NAME comes from PATTERN (default {n}): {n} is the line number in four digits,\n"
           "{text} the line's first 16 characters; '/', control characters and a leading '.'\n"
           "become '_'. A line that fails, or whose name an earlier line took, is reported\n"
           "with its number and the others are still written.\n"
           "  pelvoran-export --template title.pvd --text \"第1話 はじまり\" out.png\n"
           "  pelvoran-export --template title.pvd --text \"第1話\" --save-project strip.pvd\n"
           "  pelvoran-export --template title.pvd --text-file titles.txt --batch out/\n"
           "\n"
           "Exit status: 0 when OUTPUT was written, 1 on an error (OUTPUT is then left as it was),\n"
           "2 on a usage error. With --batch, 1 when any input or line failed.\n";
}

std::string versionText()
{
    return "pelvoran-export " PELVORAN_VERSION "\n";
}

} // namespace pelvoran
