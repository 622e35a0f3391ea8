// Where encoders put their bytes: an output file, or memory in tests and benchmarks.
#pragma once

#include <algorithm>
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

// A sink that also takes bytes at a given offset, for a file whose parts come out of order;
// the bytes between the parts written are zero.
class PlacedSink {
public:
    virtual ~PlacedSink() = default;
    virtual void writeAt(std::uint64_t offset, const void* data, std::size_t size) = 0;
};

class MemorySink final : public ByteSink, public PlacedSink {
public:
    void write(const void* data, std::size_t size) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), bytes, bytes + size);
    }
    void writeAt(std::uint64_t offset, const void* data, std::size_t size) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        if (bytes_.size() < offset + size)
            bytes_.resize(static_cast<std::size_t>(offset + size));
        std::copy(bytes, bytes + size, bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace pelvoran
