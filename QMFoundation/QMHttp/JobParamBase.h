#pragma once

namespace QMFramework {

// Polymorphic base of every job parameter record, so a job's input and output records travel
// through the generic job machinery as one type and are cast back by the job that made them.
class JobParamBase {
public:
    virtual ~JobParamBase() = default;
};

}  // namespace QMFramework
