/*
 * Fills the placeholders of the component template named by VORN_IBUS_COMPONENT and writes the
 * result as folder/vorn.xml. Its exec line runs a shell that records its own pid in home/vorn.pid,
 * then uses exec to become the binary, so that pid is the binary's, with its stderr appended to
 * home/vorn.stderr.
 */
#include "VornComponent.h"

#include <fstream>
#include <sstream>

namespace vorn::e2e {
namespace {

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // Each search resumes after the inserted text, so a replacement that contains from is never
  // scanned again: turning "a" into "aa" in "a" gives "aa", not an endless loop.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void WriteVornComponent(const std::string& folder, const std::string& home, const std::string& binary) {
  std::string xml = FileText(VORN_IBUS_COMPONENT);
  // With sh -c, the first word after the script becomes $0 (home here) and the rest become "$@"
  // (binary).
  const std::string exec =
      "/bin/sh -c 'echo $$ >\"$0/vorn.pid\"; exec \"$@\" 2>>\"$0/vorn.stderr\"' " + home + " " + binary;
  ReplaceAll(xml, "@VORN_IBUS_EXEC@", XmlEscaped(exec));
  // The setup program is started apart from the daemon: only the engine it started leaves its pid.
  ReplaceAll(xml, "@VORN_IBUS_SETUP@", XmlEscaped(binary));
  ReplaceAll(xml, "@VORN_IBUS_ICON@", "vorn");
  ReplaceAll(xml, "@PROJECT_VERSION@", VORN_VERSION);
  std::ofstream(folder + "/vorn.xml") << xml;
}

}  // namespace vorn::e2e
