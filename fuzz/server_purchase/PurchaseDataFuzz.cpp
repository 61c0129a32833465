// A purchase is the client's word until its signature checks: any signature text (base64 or
// not) and any purchase data must be refused or accepted without a fault, and the purchase
// data must read to its fields or be refused with a RequestError.
//
// Input: the base64 signature, a newline, the purchase data. The seeds are signed with the
// private half of the key below, so the fuzzer starts from purchases that check.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/api/RequestError.h"
#include "server/billing/PurchaseData.h"
#include "server/billing/PurchaseVerifier.h"

using lumora::server::PurchaseData;
using lumora::server::PurchaseVerifier;

namespace {

const char* const kPublicKey =
"-----BEGIN PUBLIC KEY-----\n"
"MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAxGeLhA9H20Z2Z4WK0G7b\n"
"2LUIfW0b9wX4XRQGhTuClvpRW2X8orAStyAO+b2xFPhvViWEQt94P5yuYXLc3XmS\n"
"86G6YIOCc4HyK7tyaQHz9gdRLtPM/Esi52umKp5zIyYEEuOenKaGuI4Od0Xj9VLe\n"
"+FdOLQ54UBKxc5vjqfGJh4N++KfblcAv+JcYq1OB3Tuz3888fw3KcbZ14z+qnMlv\n"
"YTrh8qICiPYUwQ1BAgAyNKTIjs8NqtHxpP98y7aGwizTp1dOBIUTI0OTtg4KmV0Q\n"
"hmflz8iF9C4E/ssLWYbll2IFuhEpJHB4P+gvPj6yBanfxKkvlqUr3prcvVtNd0f/\n"
"UwIDAQAB\n"
"-----END PUBLIC KEY-----\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const PurchaseVerifier verifier = PurchaseVerifier::fromKeyText(kPublicKey);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string::npos) return 0;
  const std::string signature = input.substr(0, newline);
  const std::string purchase = input.substr(newline + 1);
  verifier.verify(purchase, signature);
  try {
    const PurchaseData read = PurchaseData::read(purchase);
    if (read.orderId.empty() || read.orderId.size() > 128 || read.productId.size() > 128) {
      std::fprintf(stderr, "purchase fields outside their bounds\n");
      std::abort();
    }
  } catch (const lumora::server::RequestError&) {
  }
  return 0;
}
