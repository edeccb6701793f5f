// Readable type names for log lines.
#pragma once

#include <string>
#include <typeinfo>

// The full name of a type with its namespaces, "Quorix::UI::Widget"; the compiler's own name when
// it cannot be turned back.
std::string DemangledName(const std::type_info& type);
