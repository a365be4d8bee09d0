#pragma once
// ExplorerModule: web pages in the publisher SDK's web view. Main thread.

#include <optional>
#include <string>

namespace vor {

class ExplorerModule {
public:
    ExplorerModule() = delete;
    // Type absent or "0": no screen direction; "1" portrait; "2" landscape; others nothing.
    static void OpenExplorer(const std::string& address, const std::optional<std::string>& type);
    static void OpenFullScreenWebViewWithJson(const std::string& json);
};

} // namespace vor
