// Reading the small JSON files of the difficulty tools (the population, the target band, the
// difficulty tables): the text with a size limit, and its fields with their types and ranges
// checked. The first problem ends the read with one message "FILE: FIELD: what is wrong"; a
// field the file should not have is a problem too, so that a misspelt name is never ignored.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Json = nlohmann::ordered_json;

inline constexpr size_t kMaxToolFileBytes = 64 << 20;

// The text of the file at `path`; an error naming it when it is missing, unreadable or too large.
std::optional<std::string> ReadToolFile(const std::string& path, size_t maxBytes, std::string& error);
// The JSON value of `text`; an error naming `file` and the place when it is not JSON.
std::optional<Json> ParseToolJson(std::string_view text, const std::string& file, std::string& error);

// The fields of one JSON object. Every read after the first problem does nothing and returns
// false; `error` then holds the message.
class JsonFields {
 public:
  // `where` is "FILE: " or "FILE: PATH." for a nested object.
  JsonFields(const Json& object, std::string where, std::string& error);

  bool Number(const char* key, double lo, double hi, double& value, bool required = true);
  bool Integer(const char* key, long long lo, long long hi, long long& value, bool required = true);
  bool Text(const char* key, std::string& value, bool required = true);
  // A member that is an object or a list; null when it is missing (an error if required).
  const Json* Object(const char* key, bool required = true);
  const Json* List(const char* key, bool required = true);
  // Fails on a member not named in `known`.
  bool OnlyThese(std::initializer_list<std::string_view> known) { return OnlyThese(std::vector<std::string_view>(known)); }
  bool OnlyThese(const std::vector<std::string_view>& known);
  // The prefix for a member's own fields: "FILE: PATH.key.".
  std::string Inside(const std::string& key) const { return where_ + key + "."; }
  bool Fail(const std::string& key, const std::string& what);
  bool ok() const { return error_.empty(); }

 private:
  const Json* Member(const char* key, bool required);

  const Json& object_;
  std::string where_;
  std::string& error_;
};

// What kind of JSON value this is, for messages ("a number", "a text", ...).
std::string JsonTypeName(const Json& value);
