#pragma once
// The resource classes' log sink. It writes nothing unless forwarding is switched on, so
// the resource layer's reports (failed packaged loads, cache and configuration errors)
// reach no log by default; with forwarding they go to the engine log unchanged.

#include <exception>
#include <string_view>

#include "core/lifecycle/Singleton.h"

namespace vor {

class LogMgr : public Singleton<LogMgr> {
public:
    void Log(std::string_view text);
    void LogWarning(std::string_view text);
    void LogError(std::string_view text);
    void LogExcept(const std::exception& e);

    bool IsForwarding() const { return m_Forward; }
    void SetForwarding(bool value) { m_Forward = value; }

private:
    bool m_Forward = false;
};

} // namespace vor
