#pragma once
// Base: the common base of the shell's manager and view components. It reaches the façade and
// the managers registered under their names, each looked up on first use and held after that.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

#include <string>
#include <vector>

namespace vor {

class AppFacade;
class IView;
namespace LuaFramework {
class LuaManager;
class NetworkManager;
} // namespace LuaFramework

class Base : public engine::MonoBehaviour {
public:
    // In slot order; both empty here.
    virtual void InitManager() {}
    virtual void ClearManager() {}

    AppFacade& facade();
    LuaFramework::LuaManager* LuaManager();
    LuaFramework::NetworkManager* NetManager();
    // Managers nothing registers by default ("TimeManager", "ThreadManager", "ObjectPoolManager").
    engine::MonoBehaviour* TimerManager();
    engine::MonoBehaviour* ThreadManager();
    engine::MonoBehaviour* ObjPoolManager();

protected:
    // Registers or removes the view for the names at the controller; no names, nothing.
    void RegisterMessage(IView* view, const std::vector<std::string>& messages);
    void RemoveMessage(IView* view, const std::vector<std::string>& messages);

private:
    AppFacade* m_Facade = nullptr;
    engine::Ref<LuaFramework::LuaManager> m_LuaMgr;
    engine::Ref<LuaFramework::NetworkManager> m_NetMgr;
    engine::Ref<engine::MonoBehaviour> m_TimerMgr;
    engine::Ref<engine::MonoBehaviour> m_ThreadMgr;
    engine::Ref<engine::MonoBehaviour> m_ObjectPoolMgr;
};

} // namespace vor
