// Project files from anywhere: open, render and export in all four formats, at the fuzz build's
// surface cap. project_load_fuzz.cpp fuzzes the load alone, faster; project_release_cap_fuzz.cpp
// the render at the release cap. The system's error is an expected outcome; a crash, a sanitizer
// report or a refused allocation is a fault. Every export either writes its file (an SVG that
// parses as XML) or fails leaving no file behind.
#include "document/system_error.h"
#include "commands/export_image.h"
#include "commands/open_project.h"
#include "files/project_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_support.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kTarget = "project_export";
using pelvoran::fuzz::check;

bool isWellFormedXml(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelvoran;
    const std::filesystem::path& folder = fuzz::scratchFolder();
    const std::string input = (folder / "input.pvd").string();
    fuzz::writeBytes(input, data, size);

    Workspace ws;
    // The input is the file alone; its length picks the anti-aliasing, so all three are met.
    constexpr AntialiasMode kModes[] = {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4};
    ws.antialias = kModes[size % 3];
    NoPreview preview;
    try {
        openProject(ws, input, preview, {});
    } catch (const SystemError&) {
        // The window shows the message and stays; its export then writes what the render left.
    }
    std::filesystem::remove(input);

    for (const ImageFormatInfo& f : kImageFormats) {
        const std::string output = (folder / (std::string("out") + f.extension)).string();
        bool written = true;
        try {
            writeImageFile(ws.renderer, output, f.format);
        } catch (const SystemError&) {
            written = false;
        }
        check(std::filesystem::exists(output) == written, kTarget, written ? "no file after a write" : "a file after a failure", output);
        check(fuzz::scratchEntryCount() == (written ? 1u : 0u), kTarget, "a temporary file is left behind", output);
        if (written && f.format == ImageFormat::Svg)
            check(isWellFormedXml(output), kTarget, "the SVG is not well-formed", output);
        fuzz::clearScratchFolder();
    }
    return 0;
}
