#pragma once

#include <string>

// The analytics controller of the Java half ("com/dalvoro/qmFramework/ga/GaController"):
// screen views, events and purchase transactions. Static calls through the Java bridge; with
// no VM or no such class they do nothing. Main thread.
class GAHelper {
 public:
  static void trackView(const std::string& name);
  static void trackAction(const std::string& category, const std::string& action, const std::string& label,
                          int value);
  static void trackTransaction(const std::string& transactionId, const std::string& productId,
                               const std::string& productName, long long priceMicros, const std::string& category,
                               int quantity);

  GAHelper() = delete;
};
