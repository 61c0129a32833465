#pragma once

#include <Poco/MemoryStream.h>
#include <Poco/Net/PartSource.h>

#include <cstdint>
#include <memory>
#include <string>

namespace QMFramework {

// A form part read from memory: the first `size` bytes of a shared array, with a file name.
// Keeps the array alive for as long as the form that owns the part.
class MemoryPartSource : public Poco::Net::PartSource {
public:
    MemoryPartSource(std::shared_ptr<std::uint8_t[]> data, std::size_t size, const std::string& fileName);

    std::istream& stream() override { return stream_; }
    const std::string& filename() const override { return fileName_; }

private:
    std::shared_ptr<std::uint8_t[]> data_;
    Poco::MemoryInputStream stream_;
    std::string fileName_;
};

}  // namespace QMFramework
