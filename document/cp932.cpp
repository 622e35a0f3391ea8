#include "document/cp932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace pelvoran {
namespace {

// One converter per direction and thread; iconv_open is costly and the state is reset per call.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between CP932 and UTF-8");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at the first input it cannot convert,
    // with `in` pointing at it.
    bool convert(const char*& in, size_t& inLeft, std::string& out)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            const size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            in = inPtr;
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (result == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t handle_;
};

Converter& toUtf8()
{
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& fromUtf8()
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::string cp932ToUtf8(std::string_view cp932Text)
{
    if (isAscii(cp932Text))
        return std::string(cp932Text);
    std::string out;
    out.reserve(cp932Text.size() * 3 / 2);
    const char* in = cp932Text.data();
    size_t inLeft = cp932Text.size();
    while (!toUtf8().convert(in, inLeft, out)) {
        // An unmapped byte, or a lead byte without its trail byte: one replacement character.
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
    }
    return out;
}

std::optional<std::string> utf8ToCp932(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    std::string out;
    const char* in = utf8.data();
    size_t inLeft = utf8.size();
    if (!fromUtf8().convert(in, inLeft, out))
        return std::nullopt;
    return out;
}

std::string cp932(std::string_view utf8Literal)
{
    auto converted = utf8ToCp932(utf8Literal);
    if (!converted)
        throw std::logic_error("literal not representable in CP932");
    return *converted;
}

} // namespace pelvoran
