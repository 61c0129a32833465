#pragma once

#include <Poco/BasicEvent.h>

#include <cstdint>
#include <memory>

#include "QMFoundation/QMHttp/QMHttpDownloadOutputParam.h"
#include "QMFoundation/QMHttp/QMHttpInputParam.h"

namespace QMFramework {

using QMHttpDownloadEvent = Poco::BasicEvent<QMHttpDownloadOutputParam>;

// A download job. `received` counts the bytes already placed in the output buffer; it is kept
// across retries, so a retried job asks for the rest of the resource only.
class QMHttpDownloadInputParam : public QMHttpInputParam {
public:
    QMHttpDownloadInputParam() { jobType = eQMHttpJobDownload; }

    std::shared_ptr<QMHttpDownloadEvent> downloadEvent;  // may be empty
    std::uint64_t received = 0;
};

}  // namespace QMFramework
