#pragma once

#include <Poco/Timestamp.h>

#include <cstdint>
#include <string>

#include "QMFoundation/QMHttp/JobParamBase.h"

namespace QMFramework {

// The result of an HTTP job, shared between the caller's JobOutput and the worker. Written
// by the worker only; a caller reads it once the job's tracker says the job has ended (or
// from the delegate, which runs on the worker).
//
// Result codes: -1 pending, 0 success, 1 time-out, 2 invalid input or output parameters or
// more data than announced, 3 unusable answer (or redirect limit reached, or answer larger
// than allowed), 4 connection broken, 5 retry limit reached after 1 or 4, 6 any other
// error, 7 cancelled.
class QMHttpOutputParam : public JobParamBase {
public:
    bool success = false;
    int result = -1;
    int httpStatus = 0;
    std::string body;  // send and upload jobs
    std::uint16_t retryCount = 0;
    int jobType = 0;
    std::uint64_t requestId = 0;
    Poco::Timestamp startTime;
    Poco::Timestamp endTime;
};

}  // namespace QMFramework
