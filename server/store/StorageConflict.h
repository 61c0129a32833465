#pragma once

#include <stdexcept>

namespace lumora::server {

// Thrown by a unit of work that met a change another transaction made at the same time
// (a second server process signing up the same device). The storage runs the unit again,
// as it does after a deadlock or a serialisation failure; the next run sees the change.
class StorageConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace lumora::server
