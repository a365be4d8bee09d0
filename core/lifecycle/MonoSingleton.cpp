/*
 * Builds the scene object names for MonoSingleton: ShortTypeName strips the namespaces from a
 * type's name and FormatName puts the result into a pattern.
 */
#include "core/lifecycle/MonoSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vor::detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // The last "::" outside template arguments.
    int depth = 0;
    // For "vor::Pool<std::string>" start ends at 5, giving "Pool<std::string>"; the "::" inside
    // the brackets is skipped because depth is 1 there.
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
        }
    }
    return full.substr(start);
}

std::string FormatName(std::string_view format, std::string_view arg) {
    std::string out(format);
    if (auto pos = out.find("{0}"); pos != std::string::npos) {
        out.replace(pos, 3, arg);
    }
    return out;
}

} // namespace vor::detail
