// Comma text: every line gives some list, and every list of items without CR, LF or NUL comes
// back from its comma text item for item.
#include "files/comma_text.h"
#include "fuzz/fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kTarget = "comma text";
using pelvoran::fuzz::check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelvoran;

    // The whole input as one line: FromCommaText never fails and yields no NUL.
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parsed{"left over"};
    fromCommaText(line, parsed);
    for (const std::string& item : parsed)
        check(item.find('\0') == std::string::npos, kTarget, "an item holds a NUL byte");
    StringList held{"left over"};
    fromCommaText(line, held);
    check(held.items() == parsed, kTarget, "the list of texts held back to back differs from the vector");

    // A list from the same bytes; items are cut at CR, LF and NUL, which no line can carry.
    FuzzedDataProvider provider(data, size);
    std::vector<std::string> items;
    while (provider.remaining_bytes() > 0) {
        std::string item = provider.ConsumeRandomLengthString(64);
        std::erase_if(item, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
        items.push_back(std::move(item));
    }
    const std::string text = toCommaText(items);
    check(text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, kTarget, "the comma text holds CR, LF or NUL");
    std::vector<std::string> back;
    fromCommaText(text, back);
    check(back == items, kTarget, "the list does not come back from its comma text");
    return 0;
}
