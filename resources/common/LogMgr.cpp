/*
 * Passes messages to the engine log at the matching level while m_Forward is set; otherwise they
 * are dropped, not kept for later.
 */
#include "resources/common/LogMgr.h"

#include "platform/log/Log.h"

namespace vor {

void LogMgr::Log(std::string_view text) {
    VOR_HOOK(&LogMgr::Log, this, text);
    if (m_Forward) {
        log::Info(text);
    }
}

void LogMgr::LogWarning(std::string_view text) {
    VOR_HOOK(&LogMgr::LogWarning, this, text);
    if (m_Forward) {
        log::Warning(text);
    }
}

void LogMgr::LogError(std::string_view text) {
    VOR_HOOK(&LogMgr::LogError, this, text);
    if (m_Forward) {
        log::Error(text);
    }
}

// Writes only the what() text, at error level; the exception's type is not recorded.
void LogMgr::LogExcept(const std::exception& e) {
    VOR_HOOK(&LogMgr::LogExcept, this, e);
    if (m_Forward) {
        log::Error(e.what());
    }
}

} // namespace vor
