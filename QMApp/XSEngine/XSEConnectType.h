#pragma once

namespace QMFramework {

// The requests of the cross-sell engine.
enum XSEConnectType {
    XSE_CONNECT_TYPE_CONNECT = 0,
    XSE_CONNECT_TYPE_GET_REWARD_CAMPAIGNS = 1,
    XSE_CONNECT_TYPE_GET_XS_CAMPAIGNS = 2,
    XSE_CONNECT_TYPE_RECEIVE_CAMPAIGN = 3,
    XSE_CONNECT_TYPE_CLICK = 4,
};

}  // namespace QMFramework
