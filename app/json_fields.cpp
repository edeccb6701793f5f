// Reading the difficulty tools' JSON files.
#include "app/json_fields.h"

#include "content/level_text.h"
#include "platform/files/input_file.h"

// Turns a file into checked values in steps: the text is read under a size limit, parsed, and then
// taken apart field by field through JsonFields. Failures travel as a message in the caller's
// error string, not as exceptions. JsonFields also uses that string as its state: while it is
// empty reads go on, and once it is filled they stop, so a caller can read many fields in a row
// and check once at the end.
std::optional<std::string> ReadToolFile(const std::string& path, size_t maxBytes, std::string& error) {
  InputFile file = ReadInputFile(path, maxBytes);
  if (!file.ok()) {
    error = path + ": " + file.problem;
    return std::nullopt;
  }
  return std::move(file.text);
}

std::optional<Json> ParseToolJson(std::string_view text, const std::string& file, std::string& error) {
  // The null is the unused parser callback; false turns exceptions off, so bad text comes back as
  // a discarded value.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    error = file + ": not valid JSON";
    return std::nullopt;
  }
  return value;
}

std::string JsonTypeName(const Json& value) {
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  if (value.is_boolean()) return "true or false";
  return "null";
}

// Keeps references to the object and the error string, so both must outlive the reader.
JsonFields::JsonFields(const Json& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error) {
  if (ok() && !object_.is_object()) error_ = where_ + "expected a JSON object, got " + JsonTypeName(object_);
}

bool JsonFields::Fail(const std::string& key, const std::string& what) {
  // Keeps the first message; later failures still return false but do not overwrite it.
  if (ok()) error_ = where_ + key + ": " + what;
  return false;
}

const Json* JsonFields::Member(const char* key, bool required) {
  if (!ok()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end()) {
    if (required) Fail(key, "missing");
    return nullptr;
  }
  return &*it;
}

bool JsonFields::Number(const char* key, double lo, double hi, double& value, bool required) {
  const Json* m = Member(key, required);
  // No member has two meanings here: an absent optional field leaves value at the caller's default
  // and returns true, while a missing required field or an earlier problem returns false.
  if (!m) return ok();
  if (!m->is_number()) {
    return Fail(key, "expected a number from " + FormatNumber(lo) + " to " + FormatNumber(hi) + ", got " + JsonTypeName(*m));
  }
  const double v = m->get<double>();
  if (v < lo) return Fail(key, FormatNumber(v) + " is below " + FormatNumber(lo));
  if (v > hi) return Fail(key, FormatNumber(v) + " is above " + FormatNumber(hi));
  value = v;
  return true;
}

bool JsonFields::Integer(const char* key, long long lo, long long hi, long long& value, bool required) {
  const Json* m = Member(key, required);
  if (!m) return ok();
  const std::string range = " from " + std::to_string(lo) + " to " + std::to_string(hi);
  if (!m->is_number_integer()) return Fail(key, "expected a whole number" + range + ", got " + JsonTypeName(*m));
  // Compared as unsigned first: a number above the long long range, such as 18446744073709551615,
  // would turn into -1 in the conversion below and be reported as too small.
  if (m->is_number_unsigned() && m->get<unsigned long long>() > static_cast<unsigned long long>(hi)) {
    return Fail(key, m->dump() + " is above " + std::to_string(hi));
  }
  const long long v = m->get<long long>();
  if (v < lo) return Fail(key, std::to_string(v) + " is below " + std::to_string(lo));
  if (v > hi) return Fail(key, std::to_string(v) + " is above " + std::to_string(hi));
  value = v;
  return true;
}

bool JsonFields::Text(const char* key, std::string& value, bool required) {
  const Json* m = Member(key, required);
  if (!m) return ok();
  if (!m->is_string()) return Fail(key, "expected a text, got " + JsonTypeName(*m));
  value = m->get<std::string>();
  return true;
}

const Json* JsonFields::Object(const char* key, bool required) {
  const Json* m = Member(key, required);
  // Null also stands for an absent optional member, so only ok() tells that from a failure.
  if (!m) return nullptr;
  if (!m->is_object()) {
    Fail(key, "expected an object, got " + JsonTypeName(*m));
    return nullptr;
  }
  return m;
}

const Json* JsonFields::List(const char* key, bool required) {
  const Json* m = Member(key, required);
  if (!m) return nullptr;
  if (!m->is_array()) {
    Fail(key, "expected a list, got " + JsonTypeName(*m));
    return nullptr;
  }
  return m;
}

bool JsonFields::OnlyThese(const std::vector<std::string_view>& known) {
  if (!ok()) return false;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    bool found = false;
    for (const std::string_view k : known) found = found || it.key() == k;
    if (!found) return Fail(Printable(it.key(), 60), "not a field of this file");
  }
  return true;
}
