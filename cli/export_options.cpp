/*
 * Turns the exporter's command line into an ExportOptions, or throws a UsageError with the text
 * for the user. getopt_long works from a table generated out of kOptionRows, and the row it
 * answers with stores its value in a CommandLine, while file names are gathered in order. Only
 * when all arguments are read are the names given their meaning, as text strips, a batch or a
 * single input and output, because that depends on options that may follow them. The checks that
 * span several options come last. exportOf later makes the job for one document from the finished
 * options.
 */
#include "cli/export_options.h"

#include "cli/standard_streams.h"
#include "cli/template_options.h"
#include "document/cp932.h"
#include "document/exporter_messages.h"
#include "document/messages.h"
#include "pelvoran_version.h"

#include <filesystem>
#include <getopt.h>
#include <utility>

namespace pelvoran {
namespace {

// What the options say so far; the file names are checked once every option is read.
struct CommandLine {
    ExportOptions options;
    // Kept apart from options.format so that a format not given can be told from one that was: a
    // batch then refuses to run, and a single export goes by the output's extension.
    std::optional<ImageFormat> format;
    std::vector<std::string> files;
};

// One option: its long name, whether it takes a value, and what it does with it. Adding an
// option is one row here (and its lines in --help and the man page).
struct OptionRow {
    const char* name;
    bool takesValue;
    // A plain function pointer, so a lambda in the table cannot capture anything. For an option
    // without a value the string is empty.
    void (*take)(CommandLine& line, const std::string& value);
};

template <typename Value>
struct Named {
    const char* name;
    Value value;
};

constexpr Named<AntialiasMode> kAntialiasNames[] = {
    {"none", AntialiasMode::None}, {"2x2", AntialiasMode::Samples2x2}, {"4x4", AntialiasMode::Samples4x4}};

void takeFormat(CommandLine& line, const std::string& value)
{
    // A repeated option simply overwrites the earlier one, so the last --format counts.
    line.format = imageFormatNamed(value);
    if (!line.format)
        throw UsageError(messages::usage::unknownFormat(value, imageFormatNames()));
}

void takeAntialias(CommandLine& line, const std::string& value)
{
    for (const Named<AntialiasMode>& entry : kAntialiasNames) {
        if (value == entry.name) {
            line.options.antialias = entry.value;
            return;
        }
    }
    // Built from the table in its order, "none, 2x2, 4x4", so that a new mode appears in the
    // message by itself.
    std::string names;
    for (const Named<AntialiasMode>& entry : kAntialiasNames)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    throw UsageError(messages::usage::unknownAntialiasMode(value, names));
}

void takeFont(CommandLine& line, const std::string& value)
{
    // The font's name is held in CP932, so a name with a character outside that encoding is
    // refused here and not passed on altered.
    const auto cp932Name = utf8ToCp932(value);
    if (!cp932Name)
        throw UsageError(messages::usage::fontNameNotCp932(value));
    line.options.font.name = *cp932Name;
    // Set for a font name only; the style rows, such as bold, change the font without setting it.
    line.options.fontGiven = true;
}

void takeFirstLine(CommandLine& line, const std::string& value)
{
    constexpr int kLargest = 999999999;
    // Nine digits at most, so std::stoi can neither overflow nor throw. Signs, spaces and
    // ten-digit numbers leave n at 0 and are refused below together with a plain "0", while "007"
    // is accepted as 7.
    const bool digits = !value.empty() && value.size() <= 9 && value.find_first_not_of("0123456789") == std::string::npos;
    const int n = digits ? std::stoi(value) : 0;
    if (n < 1 || n > kLargest)
        throw UsageError(messages::usage::firstLineNotNumber(value));
    line.options.textStrips.firstLine = n;
}

// A row's position is also its code for getopt_long, worked out anew from the table, so rows may
// be added or moved freely. The messages about ambiguous abbreviations list the names in this
// order.
const OptionRow kOptionRows[] = {
    {"help", false, [](CommandLine& l, const std::string&) { l.options.help = true; }},
    {"version", false, [](CommandLine& l, const std::string&) { l.options.version = true; }},
    {"format", true, takeFormat},
    {"antialias", true, takeAntialias},
    {"font", true, takeFont},
    {"bold", false, [](CommandLine& l, const std::string&) { l.options.font.bold = true; }},
    {"italic", false, [](CommandLine& l, const std::string&) { l.options.font.italic = true; }},
    {"underline", false, [](CommandLine& l, const std::string&) { l.options.font.underline = true; }},
    {"strikeout", false, [](CommandLine& l, const std::string&) { l.options.font.strikeout = true; }},
    {"utf8", false, [](CommandLine& l, const std::string&) { l.options.utf8 = true; }},
    {"batch", true, [](CommandLine& l, const std::string& v) { l.options.batchDir = v; }},
    {"template", true, [](CommandLine& l, const std::string& v) { l.options.textStrips.templatePath = v; }},
    {"text", true, [](CommandLine& l, const std::string& v) { l.options.textStrips.text = v; }},
    {"text-file", true, [](CommandLine& l, const std::string& v) { l.options.textStrips.textFile = v; }},
    {"name-pattern", true, [](CommandLine& l, const std::string& v) { l.options.textStrips.namePattern = v; }},
    {"first-line", true, takeFirstLine},
    {"text-encoding", true, [](CommandLine& l, const std::string& v) { l.options.textStrips.textEncoding = v; }},
    {"save-project", true, [](CommandLine& l, const std::string& v) { l.options.textStrips.saveProject = v; }},
    {"quiet", false, [](CommandLine& l, const std::string&) { l.options.quiet = true; }},
    {"list-templates", false, [](CommandLine& l, const std::string&) { l.options.listTemplates = true; }},
    {"transparent", false, [](CommandLine& l, const std::string&) { l.options.transparent = true; }},
};

constexpr std::size_t kOptionCount = std::size(kOptionRows);
// getopt_long gives kFirstRowValue + i for row i; below it are the short options and its codes.
constexpr int kFirstRowValue = 0x100;

// The null flag makes getopt_long return the row's value instead of storing it somewhere. The
// names are not copied: the table points at the literals in kOptionRows.
std::vector<option> getoptTable()
{
    std::vector<option> table;
    for (std::size_t i = 0; i < kOptionCount; ++i)
        table.push_back({kOptionRows[i].name, kOptionRows[i].takesValue ? required_argument : no_argument, nullptr,
                         kFirstRowValue + static_cast<int>(i)});
    // getopt_long has no length to go by and stops at this row of zeros.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// Null for anything that is no row, so it can be given getopt's answer or optopt directly. 'h' is
// 0x68, which lies below kFirstRowValue and gives a negative index.
const OptionRow* rowOfValue(int value)
{
    const int index = value - kFirstRowValue;
    return index >= 0 && static_cast<std::size_t>(index) < kOptionCount ? &kOptionRows[index] : nullptr;
}

// The long options that `argument` ("--na" or "--na=x") abbreviates, "--name-pattern, ...".
std::vector<std::string> abbreviated(const std::string& argument)
{
    // For "--na=x" the '=' is at 4, so two characters are taken from position 2: "na". Without an
    // '=' the length is huge and substr stops at the end of the string.
    const std::string name = argument.substr(2, argument.find('=') - 2);
    std::vector<std::string> names;
    for (const OptionRow& row : kOptionRows) {
        // A full name stands for itself even when longer ones begin with it: "--text" is not
        // ambiguous although "--text-file" exists. "--te" gives four names, from --template to
        // --text-encoding.
        if (std::string_view(row.name) == name)
            return {std::string("--") + row.name};
        if (std::string_view(row.name).starts_with(name))
            names.push_back(std::string("--") + row.name);
    }
    return names;
}

// The usage error for what getopt_long refused: `code` is its answer, `argument` the argument.
UsageError faultOf(int code, const std::string& argument)
{
    namespace usage = messages::usage;
    // optopt holds the row's value when the option was recognised but its value was wrong, and no
    // row's value when the option was unknown or ambiguous. A row is therefore either missing its
    // value, code ':', or was given one it does not take, as in "--quiet=1". Both messages use the
    // full name, also when the user abbreviated it.
    const OptionRow* row = rowOfValue(optopt);
    if (code == ':')
        return UsageError(usage::needsValue(row ? std::string("--") + row->name : argument));
    if (row)
        return UsageError(usage::takesNoValue(std::string("--") + row->name));
    if (argument.starts_with("--")) {
        const std::vector<std::string> names = abbreviated(argument);
        if (names.size() > 1) {
            std::string list;
            for (const std::string& n : names)
                list += (list.empty() ? "" : ", ") + n;
            // The value is cut off, so "--te=x" is reported as "--te".
            return UsageError(usage::ambiguousOption(argument.substr(0, argument.find('=')), list));
        }
        return UsageError(usage::unknownOption(argument.substr(0, argument.find('='))));
    }
    // Only numbers below 0x100 are characters; the rows' values start there.
    return UsageError(usage::unknownOption(optopt > 0 && optopt < 0x100 ? std::string("-") + static_cast<char>(optopt) : argument));
}

// Reads every option into `line` and the file names in their order.
void readArguments(const std::vector<std::string>& args, CommandLine& line)
{
    // getopt_long skips the first string as the program's name. It wants writable char pointers,
    // so the arguments are copied, and `strings` must not change once argv points into it.
    std::vector<std::string> strings{"pelvoran-export"};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::vector<option> table = getoptTable();
    const int argc = static_cast<int>(strings.size());

    // "-": file names come back in their place as code 1, whatever POSIXLY_CORRECT says;
    // ":": a missing value is told from an unknown option.
    optind = 0;
    // An optind of 0 makes glibc start afresh, so the parser can run more than once in a process.
    // With opterr at 0 getopt prints nothing itself, and the fault reaches the user through
    // faultOf.
    opterr = 0;
    for (int code; (code = getopt_long(argc, argv.data(), "-:h", table.data(), nullptr)) != -1;) {
        if (code == 1)
            line.files.emplace_back(optarg);
        else if (code == 'h')
            line.options.help = true;
        else if (const OptionRow* row = rowOfValue(code))
            row->take(line, optarg ? optarg : "");
        else
            throw faultOf(code, argv[optind - 1]);
    }
    // What is left here stood after a "--", so it is taken as file names even when it begins with
    // a dash.
    for (int i = optind; i < argc; ++i)
        line.files.emplace_back(argv[i]);
}

void finishBatch(CommandLine& line)
{
    ExportOptions& options = line.options;
    // A batch has no output name whose extension could tell the format, so it must be given.
    if (!line.format)
        throw UsageError(messages::usage::kBatchNeedsFormat);
    if (line.files.empty())
        throw UsageError(messages::usage::kBatchNeedsInput);
    // The output files are named after the inputs, and standard input has no name to use.
    for (const std::string& file : line.files)
        if (isStandardStream(file))
            throw UsageError(messages::usage::kStandardInputInBatch);
    options.format = *line.format;
    options.batchInputs = std::move(line.files);
}

void finishSingle(CommandLine& line)
{
    ExportOptions& options = line.options;
    if (line.files.size() != 2)
        throw UsageError(line.files.size() < 2 ? messages::usage::kInputAndOutputNeeded : messages::usage::kTooManyArguments);
    options.input = line.files[0];
    options.output = line.files[1];
    // Needs both the explicit format and the output's name, hence only after the count of files is
    // known to be two.
    options.format = outputFormat(line.format, options.output);
}

// Standard input can be read once: by one of the inputs.
void checkStandardInput(const ExportOptions& options)
{
    const TextStripOptions& t = options.textStrips;
    int readers = 0;
    // Inputs of a batch need no place in this list, since finishBatch has already refused standard
    // input among them.
    for (const std::optional<std::string>& input : {std::optional(options.input), t.templatePath, t.textFile})
        readers += input && isStandardStream(*input) ? 1 : 0;
    if (readers > 1)
        throw UsageError(messages::usage::kStandardInputTwice);
}

} // namespace

const char* formatName(ImageFormat format) { return imageFormatInfo(format).name; }

std::optional<ImageFormat> formatOfExtension(const std::string& path)
{
    // Case does not matter: cameras and other programs write .PNG and .JPG as often as not.
    return imageFormatOfExtension(std::filesystem::path(path).extension().string());
}

ImageFormat outputFormat(std::optional<ImageFormat> format, const std::string& output)
{
    // A given format wins over the extension: with png asked for, "a.bmp" is written as PNG.
    // Standard output has no extension to fall back on, so there the format is required.
    if (format)
        return *format;
    if (isStandardStream(output))
        throw UsageError(messages::usage::kStandardOutputNeedsFormat);
    format = formatOfExtension(output);
    if (!format)
        throw UsageError(messages::usage::unknownOutputFormat(output, imageFormatExtensions()));
    return *format;
}

ExportOptions parseExportOptions(const std::vector<std::string>& args)
{
    CommandLine line;
    readArguments(args, line);
    ExportOptions& options = line.options;
    // These need no files, so the return comes before the names are checked, and the format and
    // paths are then not filled in. A faulty option beside --help is still an error, since
    // readArguments has run.
    if (options.help || options.version || options.listTemplates)
        return options;
    // Text strips are looked at first, so with both kinds of options given, finishTextStripOptions
    // decides and finishBatch is not called.
    if (options.textStrips.given())
        finishTextStripOptions(options, line.format, line.files);
    else if (options.batchDir)
        finishBatch(line);
    else
        finishSingle(line);
    // Both checks read what the finish functions fill in, such as the input and the final format,
    // so they cannot move up.
    checkStandardInput(options);
    checkTransparentFormat(options);
    return options;
}

// Only the two paths differ between the jobs of a batch; font, mode and format are the same for
// each. The paths are taken by value and moved into the job.
DocumentExport exportOf(const ExportOptions& options, std::string input, std::string output)
{
    DocumentExport job;
    job.input = std::move(input);
    job.output = std::move(output);
    job.format = options.format;
    job.antialias = options.antialias;
    job.font = options.font;
    job.utf8 = options.utf8;
    job.transparent = options.transparent;
    return job;
}

std::string usageText()
{
    std::string formats;
    // Joined from the format table as "a|b|c", so that the help names a new format without being
    // edited.
    for (const ImageFormatInfo& info : kImageFormats)
        formats += (formats.empty() ? "" : "|") + std::string(info.name);
    return messages::exporter::help(formats);
}

std::string versionText()
{
    // The literals are joined by the compiler, so PELVORAN_VERSION has to be a string literal
    // itself.
    return "pelvoran-export " PELVORAN_VERSION "\n";
}

} // namespace pelvoran
