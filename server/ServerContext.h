#pragma once

#include "server/ServerClock.h"
#include "server/ServerSettings.h"
#include "server/billing/PurchaseVerifier.h"
#include "server/content/Catalogue.h"
#include "server/content/PackageCatalog.h"
#include "server/store/Storage.h"

namespace lumora::server {

// The shared parts every handler works with: storage, catalogue, packages, the purchase
// verifier, the clock and the settings. Owned by ServerApp (or a test or benchmark) and
// outliving every request; the parts are themselves safe to use from any request thread.
class ServerContext {
public:
    ServerContext(Storage& storage, const Catalogue& catalogue, PackageCatalog& packages,
                  const PurchaseVerifier& verifier, ServerClock& clock, ServerSettings settings)
        : storage_(storage), catalogue_(catalogue), packages_(packages), verifier_(verifier), clock_(clock),
          settings_(std::move(settings)) {}

    Storage& storage() const { return storage_; }
    const Catalogue& catalogue() const { return catalogue_; }
    PackageCatalog& packages() const { return packages_; }
    const PurchaseVerifier& verifier() const { return verifier_; }
    ServerClock& clock() const { return clock_; }
    const ServerSettings& settings() const { return settings_; }

private:
    Storage& storage_;
    const Catalogue& catalogue_;
    PackageCatalog& packages_;
    const PurchaseVerifier& verifier_;
    ServerClock& clock_;
    ServerSettings settings_;
};

} // namespace lumora::server
