#pragma once

#include <cstdint>
#include <memory>

#include "QMFoundation/QMHttp/EQMHttpJobType.h"
#include "QMFoundation/QMHttp/QMHttpOutputParam.h"

namespace QMFramework {

// The result of a download job: the resource in one buffer of the total size. The buffer is
// allocated by the job unless the caller supplies one (with its capacity); nothing is ever
// written past the capacity.
class QMHttpDownloadOutputParam : public QMHttpOutputParam {
public:
    QMHttpDownloadOutputParam() { jobType = eQMHttpJobDownload; }

    std::shared_ptr<std::uint8_t[]> data;
    std::uint64_t dataCapacity = 0;   // bytes the buffer holds
    std::uint64_t contentLength = 0;  // "Content-Length" of the last answer
    std::uint64_t totalSize = 0;      // size of the whole resource
};

}  // namespace QMFramework
