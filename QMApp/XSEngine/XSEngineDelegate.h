#pragma once

#include <vector>

#include "QMApp/XSEngine/XSECampaign.h"

namespace QMFramework {

// Listener of the cross-sell engine's campaign answers. Called on the worker thread of the
// request's HTTP client, never on the main thread: an implementation hands the campaigns to
// the main thread before touching any scene object. The engine does not call a listener any
// more once XSEngine_android::removeDelegate(listener) has returned.
class XSEngineDelegate {
public:
    virtual ~XSEngineDelegate() = default;
    virtual void receiveRewardCampaigns(const std::vector<XSECampaign>& campaigns, int status, bool failed) = 0;
    virtual void receiveXSCampaigns(const std::vector<XSECampaign>& campaigns, int status, bool failed) = 0;
};

}  // namespace QMFramework
