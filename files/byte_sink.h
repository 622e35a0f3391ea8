// Where encoders put their bytes: an output file, or memory in tests and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelvoran {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes all `size` bytes, or throws SystemError.
    virtual void write(const void* data, std::size_t size) = 0;
};

class MemorySink final : public ByteSink {
public:
    void write(const void* data, std::size_t size) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), bytes, bytes + size);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace pelvoran
