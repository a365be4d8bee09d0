#pragma once
// A named event with one parameter, as the worker-thread service passes them.

#include <any>
#include <string>
#include <utility>

namespace vor {

class NotiData {
public:
    NotiData(std::string name, std::any param) : evName(std::move(name)), evParam(std::move(param)) {}
    std::string evName;
    std::any evParam;
};

} // namespace vor
