#pragma once

#include <string>

// One product as the billing service reports it: its id in the billing service, the price
// as a number and the price text formatted by the billing service for the player's locale.
struct StoreProduct {
    std::string productId;
    float priceValue = 0.0f;
    std::string priceText;
};
