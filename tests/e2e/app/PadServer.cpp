#include "PadServer.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace vorn::e2e {

TPadServer::TPadServer(const std::string& folder, TAnswer answer, const std::string& body)
    : fCert(folder + "/pad-cert.pem") {
  const std::string key = folder + "/pad-key.pem";
  TChildProcess openssl({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                         "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", fCert},
                        {}, true);
  if (openssl.Wait() != 0) throw std::runtime_error("openssl could not make the test certificate");
  std::vector<std::string> argv = {"python3", VORN_E2E_PAD_SERVER, "--cert", fCert, "--key", key};
  if (answer == TAnswer::Nothing) {
    argv.push_back("--silent");
  } else {
    const std::string file = folder + "/pad-body";
    std::ofstream(file, std::ios::binary) << body;
    argv.insert(argv.end(), {"--body", file});
    if (answer == TAnswer::BodyWithoutLength) argv.push_back("--no-length");
  }
  fServer = TChildProcess(argv, {}, true);
  const std::string line = fServer.ReadUntil("port ", std::chrono::seconds(10));
  if (line.empty()) throw std::runtime_error("the PAD server did not start");
  // The line read is taken to begin with "port ", so the number follows those five characters:
  // "port 40123" gives 40123.
  fPort = std::stoi(line.substr(5));
}

}  // namespace vorn::e2e
