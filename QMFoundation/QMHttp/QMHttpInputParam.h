#pragma once

#include <Poco/BasicEvent.h>

#include <map>
#include <memory>
#include <string>

#include "QMFoundation/QMHttp/EQMHttpJobType.h"
#include "QMFoundation/QMHttp/JobParamBase.h"
#include "QMFoundation/QMHttp/QMHttpOutputParam.h"
#include "QMFoundation/QMHttp/QMHttpProxySetting.h"
#include "QMFoundation/QMHttp/QMHttpReqConfig.h"

namespace QMFramework {

using QMHttpSendEvent = Poco::BasicEvent<QMHttpOutputParam>;

// What a send job was asked to do: the URL, the form fields (sent in key order), the event to
// notify, and copies of the request settings and the proxy. Built by CQMHttp when the job is
// queued and only read afterwards.
class QMHttpInputParam : public JobParamBase {
public:
    std::string url;
    std::map<std::string, std::string> fields;
    std::shared_ptr<QMHttpSendEvent> sendEvent;  // may be empty
    QMHttpReqConfig config;
    QMHttpProxySetting proxy;
    EQMHttpJobType jobType = eQMHttpJobSend;
};

}  // namespace QMFramework
