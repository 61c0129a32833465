#pragma once

#include <string>
#include <vector>

class TaskJavaBridge;

// The four requests of the native billing jobs to the Java half's billing bridge object
// ("com/dalvoro/qmFramework/iab/Cpp2JavaJni"). Each attaches the calling worker thread,
// calls the instance method, drops its local references and detaches the thread again
// (TaskJavaBridge::DetachJVMThread). They return once the request is handed over; the answer
// comes later through the matching native of Java2CppJni. False when the VM, the object or
// the method is missing, or the Java side threw: then no answer will come.
class Cpp2JavaJni {
 public:
  Cpp2JavaJni() = delete;

  static bool listProduct(TaskJavaBridge* bridge, const std::vector<std::string>& productIds);
  static bool purchase(TaskJavaBridge* bridge, const std::string& productId, const std::string& payload);
  static bool listPurchased(TaskJavaBridge* bridge);
  static bool consume(TaskJavaBridge* bridge, const std::string& purchaseData);
};
