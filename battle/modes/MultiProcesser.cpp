#include "battle/modes/MultiProcesser.h"

namespace vor {

MultiProcesser::MultiProcesser(FightData* data) : SingleProcesser(data) {
    // Networked whatever the battle description says; SetInterrupt still applies later.
    m_isNetWork = true;
    m_isInterrupt = false;
}

} // namespace vor
