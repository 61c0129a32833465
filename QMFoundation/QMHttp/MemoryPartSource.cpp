/*
 * Serves a form part straight from the shared array, without copying it.
 */
#include "QMFoundation/QMHttp/MemoryPartSource.h"

namespace QMFramework {

// stream_ points into data_, so data_ must stay declared before it. A null array gives an empty
// part whatever `size` says.
MemoryPartSource::MemoryPartSource(std::shared_ptr<std::uint8_t[]> data, std::size_t size,
                                   const std::string& fileName)
    : data_(std::move(data)),
      stream_(reinterpret_cast<const char*>(data_.get()), data_ ? size : 0),
      fileName_(fileName) {}

}  // namespace QMFramework
