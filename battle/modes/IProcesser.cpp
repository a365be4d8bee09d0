#include "battle/modes/IProcesser.h"

#include "platform/hook/Hook.h"

namespace vor {

void IProcesser::SetMaster(bool isMaster) {
    VOR_HOOK(&IProcesser::SetMaster, this, isMaster);
    m_isMaster = isMaster;
}

} // namespace vor
