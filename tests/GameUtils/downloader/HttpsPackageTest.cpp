#include <Poco/Net/Context.h>

#include "DownloaderFixture.h"
#include "TestAuthority.h"
#include "engine/platform/ProductSettings.h"

using GameUtils::FileDownloader;

namespace {

// The package server over HTTPS with a certificate issued by the test's own authority.
Poco::Net::Context::Ptr serverContext(const TestAuthority::Issued& issued) {
  Poco::Net::Context::Params params;
  params.certificateFile = issued.certificateFile;
  params.privateKeyFile = issued.keyFile;
  params.verificationMode = Poco::Net::Context::VERIFY_NONE;  // no client certificate
  params.loadDefaultCAs = false;
  return new Poco::Net::Context(Poco::Net::Context::TLS_SERVER_USE, params);
}

}  // namespace

class HttpsPackageTest : public DownloaderFixture {
 protected:
  // A downloader for rm003.zip from an HTTPS server whose certificate names altNames,
  // trusting the test authority through the product setting when asked.
  std::shared_ptr<FileDownloader> secureDownloader(const std::string& name, const std::string& altNames, bool trustAuthority) {
    server_ = std::make_unique<PackageServer>(serverContext(authority_.issue("package server", altNames)));
    server_->route("/rm003.zip", {data("rm003.zip")});

    auto* settings = engine::ProductSettings::getInstance();
    const std::string previous = settings->getFilePath();
    const fs::path file = root_ / "settings.plist";
    writeText(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                    "<key>httpTrustedCertificateFile</key><string>" +
                        (trustAuthority ? authority_.certificateFile() : std::string()) +
                        "</string></dict></plist>");
    settings->reloadForTesting(file.string());
    auto d = std::make_shared<FileDownloader>(name, server_->url("/rm003.zip"), base_.string(),
                                              "rm003.zip", 3);
    settings->reloadForTesting(previous);

    GameUtils::DownloadLimits limits = testLimits();
    limits.trustedCertificateFile = d->getLimits().trustedCertificateFile;
    d->setLimits(limits);
    return d;
  }

  TestAuthority authority_;
};

TEST_F(HttpsPackageTest, PackageFromAServerSignedByATrustedAuthorityInstalls) {
  auto d = secureDownloader("room003-downloader", "DNS:localhost,IP:127.0.0.1", true);
  EXPECT_EQ(d->getLimits().trustedCertificateFile, authority_.certificateFile());
  ASSERT_TRUE(pool_->start(d));
  ASSERT_EQ(waitFinished("room003-downloader"), d);
  EXPECT_TRUE(d->getUnziped()) << d->getErrorMessage();
  EXPECT_NE(readText(resources() / "rm003/data/theme.plist").find("<string>2</string>"), std::string::npos);
  EXPECT_EQ(installed(), std::vector<int>{3});
}

// An unknown authority, or a certificate for another host, is refused at the handshake: the
// download fails with a reason and nothing is written to the resources or the profile.
TEST_F(HttpsPackageTest, UntrustedOrMisnamedCertificateFailsAndInstallsNothing) {
  const struct {
    const char* name;
    const char* altNames;
    bool trustAuthority;
  } cases[] = {{"untrusted-authority", "DNS:localhost,IP:127.0.0.1", false},
               {"other-host", "DNS:packages.example.net", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = secureDownloader(c.name, c.altNames, c.trustAuthority);
    ASSERT_TRUE(pool_->start(d));
    ASSERT_EQ(waitFinished(c.name), d);
    ASSERT_TRUE(d->hasFailed());
    EXPECT_EQ(d->getState(), FileDownloader::State::Failed);
    EXPECT_EQ(d->getFailure(), FileDownloader::Failure::Certificate) << d->getErrorMessage();
    EXPECT_FALSE(d->getErrorMessage().empty());
    EXPECT_FALSE(d->getUnziped());
    EXPECT_TRUE(server_->requests().empty());  // no request went out over the refused connection
    EXPECT_FALSE(fs::exists(resources() / "rm003"));
    EXPECT_TRUE(installed().empty());
  }
}
