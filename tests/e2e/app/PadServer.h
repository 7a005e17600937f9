// A local HTTPS stand-in for the product site's PAD feed: a certificate of
// its own, made for the test, and one answer for every request.
#pragma once
#include <string>

#include "ChildProcess.h"

namespace vorn::e2e {

class TPadServer {
public:
  enum class TAnswer { Body, BodyWithoutLength, Nothing };

  // folder: where the certificate and the body go (the test's own).
  TPadServer(const std::string& folder, TAnswer answer, const std::string& body = "");

  // The feed address vorn is given (VORN_PAD_URL).
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(fPort) + "/Vorn.PAD.xml"; }
  // The certificate authority file to trust (SSL_CERT_FILE).
  const std::string& CertFile() const { return fCert; }

private:
  std::string fCert;
  TChildProcess fServer;
  int fPort = 0;
};

}  // namespace vorn::e2e
