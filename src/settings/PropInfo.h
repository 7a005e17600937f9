// Property descriptors: what the settings walk knows about each setting
// (name, value kind, accessors, attributes), and the macros that declare a
// setting's field, accessors and descriptor from one line.
#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace vorn {

class TStreamSettings;

using TNotifyEvent = std::function<void(TStreamSettings* sender)>;

enum class TValueKind { Integer, Boolean, String, Class, Event };

// std::monostate stands for a class-typed value, which is never stored.
using TPropValue = std::variant<std::monostate, int, bool, std::string, TNotifyEvent>;

// The property belongs to FSection instead of the default section.
class TSectionAttribute {
public:
  explicit TSectionAttribute(std::string ASection) : FSection(std::move(ASection)) {}
  std::string FSection;
};
// Never written to or read from the file.
class TDontStoreAttribute {};
// No control on the option pages.
class THideAttribute {};

using TPropAttribute = std::variant<TSectionAttribute, TDontStoreAttribute, THideAttribute>;

struct TPropInfo {
  std::string name;
  TValueKind kind;
  std::function<TPropValue(const TStreamSettings&)> read;          // empty: not readable
  std::function<void(TStreamSettings&, const TPropValue&)> write;  // empty: not writable
  std::vector<TPropAttribute> attributes;                          // declaration order
};

// Walk order: the concrete class's properties first, then its parents'.
using TPropList = std::vector<const TPropInfo*>;

template <TValueKind K> struct TSettingType;
template <> struct TSettingType<TValueKind::Integer> { using Field = int; using Param = int; };
template <> struct TSettingType<TValueKind::Boolean> { using Field = bool; using Param = bool; };
template <> struct TSettingType<TValueKind::String> { using Field = std::string; using Param = const std::string&; };

// A setting that reads and writes its field directly, with no side effects.
template <class C, TValueKind K>
TPropInfo SettingInfo(const char* name, typename TSettingType<K>::Field C::*field,
                      std::vector<TPropAttribute> attributes) {
  using Field = typename TSettingType<K>::Field;
  return TPropInfo{name, K,
                   [field](const TStreamSettings& s) -> TPropValue { return static_cast<const C&>(s).*field; },
                   [field](TStreamSettings& s, const TPropValue& v) { static_cast<C&>(s).*field = std::get<Field>(v); },
                   std::move(attributes)};
}

template <size_t N> void AppendPropInfos(TPropList& list, const TPropInfo (&infos)[N]) {
  for (const TPropInfo& info : infos) list.push_back(&info);
}

}  // namespace vorn

// A settings class lists its settings once, one line each, as
//   X(kind, Name, FField, attributes...)
// and expands the list with these to get fields, accessors and descriptors.
// VORN_SETTING_INFO expects the class to name itself `Self`.
#define VORN_SETTING_TYPE(kind) ::vorn::TSettingType<::vorn::TValueKind::kind>
#define VORN_SETTING_FIELD(kind, name, field, ...) VORN_SETTING_TYPE(kind)::Field field{};
#define VORN_SETTING_ACCESSORS(kind, name, field, ...)              \
  VORN_SETTING_TYPE(kind)::Param name() const { return field; }      \
  void set##name(VORN_SETTING_TYPE(kind)::Param v) { field = v; }
#define VORN_SETTING_INFO(kind, name, field, ...) \
  ::vorn::SettingInfo<Self, ::vorn::TValueKind::kind>(#name, &Self::field, {__VA_ARGS__}),
