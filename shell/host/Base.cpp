#include "shell/host/Base.h"

#include "net/NetworkManager.h"
#include "platform/hook/Hook.h"
#include "shell/host/AppFacade.h"
#include "shell/host/LuaManager.h"
#include "shell/host/ManagerName.h"

namespace vor {

namespace {
template <class T> T* Held(engine::Ref<T>& held, std::string_view name) {
    if (!held) {
        held = AppFacade::Instance().GetManager<T>(std::string(name));
    }
    return held.get();
}
} // namespace

AppFacade& Base::facade() {
    VOR_HOOK(&Base::facade, this);
    if (m_Facade == nullptr) {
        m_Facade = &AppFacade::Instance();
    }
    return *m_Facade;
}

LuaFramework::LuaManager* Base::LuaManager() {
    VOR_HOOK(&Base::LuaManager, this);
    return Held(m_LuaMgr, LuaFramework::ManagerName::Lua);
}
LuaFramework::NetworkManager* Base::NetManager() {
    VOR_HOOK(&Base::NetManager, this);
    return Held(m_NetMgr, LuaFramework::ManagerName::Network);
}
engine::MonoBehaviour* Base::TimerManager() {
    VOR_HOOK(&Base::TimerManager, this);
    return Held(m_TimerMgr, LuaFramework::ManagerName::Timer);
}
engine::MonoBehaviour* Base::ThreadManager() {
    VOR_HOOK(&Base::ThreadManager, this);
    return Held(m_ThreadMgr, LuaFramework::ManagerName::Thread);
}
engine::MonoBehaviour* Base::ObjPoolManager() {
    VOR_HOOK(&Base::ObjPoolManager, this);
    return Held(m_ObjectPoolMgr, LuaFramework::ManagerName::ObjectPool);
}

void Base::RegisterMessage(IView* view, const std::vector<std::string>& messages) {
    VOR_HOOK(&Base::RegisterMessage, this, view, messages);
    if (!messages.empty()) {
        Controller::Instance().RegisterViewCommand(view, messages);
    }
}

void Base::RemoveMessage(IView* view, const std::vector<std::string>& messages) {
    VOR_HOOK(&Base::RemoveMessage, this, view, messages);
    if (!messages.empty()) {
        Controller::Instance().RemoveViewCommand(view, messages);
    }
}

} // namespace vor
