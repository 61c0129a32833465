#pragma once

#include <Poco/BasicEvent.h>

#include <cstdint>
#include <memory>
#include <string>

#include "QMFoundation/QMHttp/QMHttpInputParam.h"
#include "QMFoundation/QMHttp/QMHttpUploadOutputParam.h"

namespace QMFramework {

using QMHttpUploadEvent = Poco::BasicEvent<QMHttpUploadOutputParam>;

// An upload job: the first `size` bytes of `data` sent as one form part named `partName`
// with the file name `fileName`. No form fields.
class QMHttpUploadInputParam : public QMHttpInputParam {
public:
    QMHttpUploadInputParam() { jobType = eQMHttpJobUpload; }

    std::shared_ptr<std::uint8_t[]> data;
    std::uint64_t size = 0;
    std::string fileName;
    std::string partName;
    std::shared_ptr<QMHttpUploadEvent> uploadEvent;  // may be empty
};

}  // namespace QMFramework
