#pragma once

#include "QMFoundation/QMHttp/EQMHttpJobType.h"
#include "QMFoundation/QMHttp/QMHttpOutputParam.h"

namespace QMFramework {

// The result of an upload job: the answer of the server as for a send job.
class QMHttpUploadOutputParam : public QMHttpOutputParam {
public:
    QMHttpUploadOutputParam() { jobType = eQMHttpJobUpload; }
};

}  // namespace QMFramework
