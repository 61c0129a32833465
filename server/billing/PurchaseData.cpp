/*
 * Parses the purchase text and copies three members out of it, checked by JsonFields.
 */
#include "server/billing/PurchaseData.h"

#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"

namespace lumora::server {

PurchaseData PurchaseData::read(const std::string& text) {
    auto purchase = JsonCodec::parse(text);
    if (!purchase || !purchase->isObject())
        throw RequestError("PURCHASE__BAD_PURCHASE_DATA");
    PurchaseData result;
    result.orderId = JsonFields::nonEmptyString(*purchase, "orderId", 128);
    // Unlike the order id, the product may be an empty text, though not missing; a missing
    // purchaseState counts as 0, purchased.
    result.productId = JsonFields::string(*purchase, "productId", 128);
    result.purchaseState = JsonFields::optionalInt32(*purchase, "purchaseState", 0);
    return result;
}

} // namespace lumora::server
