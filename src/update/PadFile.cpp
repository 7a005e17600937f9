/*
 * Reads a PAD XML text with pugixml into a TPadInfo. ElementText finds each element by an absolute
 * path and trims its text, ReadPadInteger turns that text into a whole number, and ParsePad
 * collects the four version parts, the download address and the release date. Malformed XML or a
 * missing element throws EDataErr, while a number that does not parse only marks the result as not
 * good.
 */
#include "update/PadFile.h"

#include <charconv>
#include <pugixml.hpp>
#include <string_view>

#include "common/Errors.h"
#include "update/DayNumbers.h"

namespace vorn {

namespace {

std::string_view Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  // For example, "  12\n" gives b = 2 and its last non-blank character at index 3, so the
  // substring is 3 - 2 + 1 = 2 characters long: "12".
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The text of the element at an absolute path.
std::string_view ElementText(const pugi::xml_document& doc, const char* path) {
  const pugi::xml_node node = doc.select_node(path).node();
  if (!node) throw EDataErr(std::string("The PAD file has no element ") + path);
  return Trim(node.text().get());
}

// False leaves value 0: the caller only learns that the file is unusable.
bool ReadPadInteger(const pugi::xml_document& doc, const char* path, int32_t& value) {
  const std::string_view text = ElementText(doc, path);
  int32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars must succeed and also consume the whole text, so "12a" and "+1" both fail; an empty
  // text is rejected by the explicit check.
  const bool good = !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
  value = good ? v : 0;
  return good;
}

}  // namespace

TPadInfo ParsePad(const std::string& text) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed)
    throw EDataErr(std::string("The PAD file is not well-formed XML: ") + parsed.description() +
                   " at byte " + std::to_string(parsed.offset));

  TPadInfo pad;
  TSimpleVersion v;
  bool good = ReadPadInteger(doc, "/XML_DIZ_INFO/Program_Info/Program_Version_Major", v.major);
  good &= ReadPadInteger(doc, "/XML_DIZ_INFO/Program_Info/Program_Version_Minor", v.minor);
  good &= ReadPadInteger(doc, "/XML_DIZ_INFO/Program_Info/Program_Version_Patch", v.patch);
  good &= ReadPadInteger(doc, "/XML_DIZ_INFO/Program_Info/Program_Version_Build", v.build);
  if (good) pad.version = v;  // a half-read version would only mislead

  pad.downloadUrl = ElementText(doc, "/XML_DIZ_INFO/Web_Info/Download_URLs/Primary_Download_URL");

  int32_t year = 0, month = 0, day = 0;
  bool dateGood = ReadPadInteger(doc, "/XML_DIZ_INFO/Program_Info/Program_Release_Year", year);
  dateGood &= ReadPadInteger(doc, "/XML_DIZ_INFO/Program_Info/Program_Release_Month", month);
  dateGood &= ReadPadInteger(doc, "/XML_DIZ_INFO/Program_Info/Program_Release_Day", day);
  // The date is encoded only when all three parts read as numbers, and a numeric but impossible
  // date, such as month 13, throws instead of being left at 0.
  if (dateGood && !TryEncodeDate(year, month, day, pad.releaseDate))
    throw EDataErr("The PAD file gives an invalid release date: year " + std::to_string(year) +
                   ", month " + std::to_string(month) + ", day " + std::to_string(day));

  pad.integersGood = good && dateGood;
  return pad;
}

}  // namespace vorn
