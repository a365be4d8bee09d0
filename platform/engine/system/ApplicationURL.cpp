#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {
std::vector<std::string>& Opened() {
    static std::vector<std::string> urls;
    return urls;
}
} // namespace

void Application::OpenURL(std::string_view url) {
    Opened().emplace_back(url);
    log::Info("Application.OpenURL : " + std::string(url));
}

const std::vector<std::string>& Application::openedURLs() {
    return Opened();
}

} // namespace vor::engine
