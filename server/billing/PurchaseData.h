#pragma once

#include <string>

namespace lumora::server {

// The billing service's purchase data (a JSON object, as signed): the order id, the product
// and the purchase state. read throws RequestError "PURCHASE__BAD_PURCHASE_DATA" for a text
// that is not a JSON object, and the field errors of JsonFields for its members. Any thread.
struct PurchaseData {
    std::string orderId;
    std::string productId;
    int purchaseState = 0; // 0: purchased

    static PurchaseData read(const std::string& text);
};

} // namespace lumora::server
