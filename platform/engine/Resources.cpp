#include "platform/engine/Resources.h"
#include "platform/engine/Engine.h"

#include <map>
#include <string>

namespace vor::engine {
namespace {

[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { Resources::Reset(); }), true);

struct Store {
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    int loads = 0;
};

Store& S() {
    static Store store;
    return store;
}

} // namespace

void Resources::AddTemplate(std::string_view path, Template original) {
    S().templates.insert_or_assign(std::string(path), std::move(original));
}

const Template* Resources::LoadTemplate(std::string_view path) {
    Store& s = S();
    ++s.loads;
    auto it = s.templates.find(path);
    return it == s.templates.end() ? nullptr : &it->second;
}

void Resources::AddAsset(std::string_view path, std::unique_ptr<Object> asset) {
    S().assets.insert_or_assign(std::string(path), std::move(asset));
}

Object* Resources::LoadAsset(std::string_view path) {
    Store& s = S();
    ++s.loads;
    auto it = s.assets.find(path);
    return it == s.assets.end() ? nullptr : it->second.get();
}

int Resources::loadCount() {
    return S().loads;
}

void Resources::Reset() {
    S() = Store{};
}

} // namespace vor::engine
