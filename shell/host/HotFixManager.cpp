#include "shell/host/HotFixManager.h"

#include "core/crypto/Signature.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"

#include <optional>

namespace vor {

namespace {
struct Settings {
    std::shared_ptr<IHotFixInterpreter> interpreter;
    std::vector<uint8_t> publicKey;
};
Settings& S() {
    static Settings s;
    return s;
}
} // namespace

// --- the adaptor ---------------------------------------------------------------------------

IHotFixLoopAdapter::Adaptor::Adaptor(std::shared_ptr<IHotFixDomain> domain, IHotFixDomain::Instance object)
    : instance(std::move(object)), appdomain(std::move(domain)) {}

std::any IHotFixLoopAdapter::Adaptor::Call(int& method, bool& got, std::string_view name, std::vector<std::any> args) {
    VOR_HOOK(&IHotFixLoopAdapter::Adaptor::Call, this, method, got, name, args);
    if (!got) {
        method = appdomain->FindMethod(instance, name, static_cast<int>(args.size()));
        got = true;
    }
    if (method < 0) {
        return {};
    }
    return appdomain->Invoke(instance, method, std::move(args));
}

void IHotFixLoopAdapter::Adaptor::Start() {
    VOR_HOOK(&IHotFixLoopAdapter::Adaptor::Start, this);
    Call(m_Start, m_bStartGot, "Start", {});
}

void IHotFixLoopAdapter::Adaptor::Update() {
    VOR_HOOK(&IHotFixLoopAdapter::Adaptor::Update, this);
    Call(m_Update, m_bUpdateGot, "Update", {});
}

void IHotFixLoopAdapter::Adaptor::OnDestroy() {
    VOR_HOOK(&IHotFixLoopAdapter::Adaptor::OnDestroy, this);
    Call(m_OnDestroy, m_bOnDestroyGot, "OnDestroy", {});
}

std::any IHotFixLoopAdapter::Adaptor::OnGameToHotfix(const std::string& func, std::vector<std::any> args) {
    VOR_HOOK(&IHotFixLoopAdapter::Adaptor::OnGameToHotfix, this, func, args);
    return Call(m_OnGameToHotfix, m_bOnGameToHotfixGot, "OnGameToHotfix", {std::any(func), std::any(std::move(args))});
}

std::unique_ptr<IHotFixLoop> IHotFixLoopAdapter::CreateCLRInstance(std::shared_ptr<IHotFixDomain> appdomain,
                                                                   IHotFixDomain::Instance instance) const {
    VOR_HOOK(&IHotFixLoopAdapter::CreateCLRInstance, this, appdomain, instance);
    return std::make_unique<Adaptor>(std::move(appdomain), std::move(instance));
}

void AdapterRegister::RegisterCrossBindingAdaptor(IHotFixDomain& domain) {
    VOR_HOOK(&AdapterRegister::RegisterCrossBindingAdaptor, domain);
    domain.RegisterCrossBindingAdaptor(std::make_shared<IHotFixLoopAdapter>());
}

// --- the loader ----------------------------------------------------------------------------

VexilHotFixLoader::VexilHotFixLoader(std::vector<uint8_t> dllBytes, std::string typeName)
    : m_DllBytes(std::move(dllBytes)), m_TypeName(std::move(typeName)) {}

const std::vector<std::string>& VexilHotFixLoader::InitScriptSteps() {
    VOR_HOOK(&VexilHotFixLoader::InitScriptSteps);
    static const std::vector<std::string> steps{
        "DelegateConvertor UnityAction<-Action",
        "MethodDelegate Action<ILTypeInstance>",
        "MethodDelegate Action<GameObject>",
        "DelegateConvertor UIEventListener.VoidDelegate<-Action<GameObject>",
        "MethodDelegate Action<Object,object[]>",
        "DelegateConvertor ResourcesManager.LoadCB<-Action<Object,object[]>",
        "MethodDelegate Action<Object>",
        "DelegateConvertor ResourcesManager.LoadAssetBundleCB<-Action<Object>",
        "FunctionDelegate Func<float>",
        "DelegateConvertor DOSetter<float><-Action<float>",
        "HookDelegateAdapters",
        "CrossBindingAdaptor IHotFixLoop",
        "ValueTypeBinders Vector3 Quaternion Vector2",
    };
    return steps;
}

void VexilHotFixLoader::InitScript(IHotFixDomain& domain) {
    VOR_HOOK(&VexilHotFixLoader::InitScript, domain);
    for (const std::string& step : InitScriptSteps()) {
        if (step == "CrossBindingAdaptor IHotFixLoop") {
            AdapterRegister::RegisterCrossBindingAdaptor(domain);
        } else {
            domain.Register(step);
        }
    }
}

std::shared_ptr<IHotFixDomain> VexilHotFixLoader::LoadAssembly() {
    VOR_HOOK(&VexilHotFixLoader::LoadAssembly, this);
    if (m_DllBytes.empty()) {
        log::Error("加载Dll失败");
        return nullptr;
    }
    IHotFixInterpreter* interpreter = HotFixManager::Interpreter();
    VOR_FAIL_COND_V(interpreter == nullptr, nullptr, "no bytecode interpreter is installed");
    std::shared_ptr<IHotFixDomain> domain = interpreter->CreateDomain();
    VOR_FAIL_NULL_V(domain, nullptr);
    std::string error;
    VOR_FAIL_COND_V(!domain->LoadAssembly(m_DllBytes, error), nullptr, "the assembly does not load: " + error);
    return domain;
}

std::unique_ptr<IHotFixLoop> VexilHotFixLoader::Load() {
    VOR_HOOK(&VexilHotFixLoader::Load, this);
    std::shared_ptr<IHotFixDomain> domain = LoadAssembly();
    if (!domain) {
        return nullptr;
    }
    InitScript(*domain);
    IHotFixDomain::Instance instance = domain->Instantiate(m_TypeName);
    VOR_FAIL_COND_V(!instance, nullptr, "the assembly has no type " + m_TypeName);
    return IHotFixLoopAdapter().CreateCLRInstance(domain, std::move(instance));
}

// --- the manager ---------------------------------------------------------------------------

void HotFixManager::SetInterpreter(std::shared_ptr<IHotFixInterpreter> interpreter) {
    VOR_HOOK(&HotFixManager::SetInterpreter, interpreter);
    S().interpreter = std::move(interpreter);
}

IHotFixInterpreter* HotFixManager::Interpreter() {
    VOR_HOOK(&HotFixManager::Interpreter);
    return S().interpreter.get();
}

void HotFixManager::SetPublicKey(std::vector<uint8_t> key) {
    VOR_HOOK(&HotFixManager::SetPublicKey, key);
    S().publicKey = std::move(key);
}

void HotFixManager::InitPath() {
    VOR_HOOK(&HotFixManager::InitPath, this);
    m_DllPath = "Config/dll/HotFix.dll.bytes";
    m_ConfigPath = "Config/dll/CSHotFixConfig.txt";
    m_MdbPath = "Config/dll/HotFix.dll.mdb";
}

std::optional<std::vector<uint8_t>> HotFixManager::GetBytes(const std::string& relativePath) {
    VOR_HOOK(&HotFixManager::GetBytes, relativePath);
    return AppConst::GetBytes(relativePath);
}

void HotFixManager::InitOrReLoad() {
    VOR_HOOK(&HotFixManager::InitOrReLoad, this);
    ++m_initCount;
    InitPath();
    if (m_HotFixLoop) {
        m_HotFixLoop->OnDestroy();
        m_HotFixLoop.reset();
    }
    const std::optional<std::vector<uint8_t>> config = GetBytes(m_ConfigPath);
    if (!config || std::string_view(reinterpret_cast<const char*>(config->data()), config->size()).find("Open") ==
                       std::string_view::npos) {
        isOpenHotFix = false;
        return;
    }
    isOpenHotFix = true;
    std::vector<uint8_t> dll = GetBytes(m_DllPath).value_or(std::vector<uint8_t>{});
    if (!dll.empty()) {
        // Downloaded code runs only when its signature verifies with the configured key.
        const std::optional<std::vector<uint8_t>> signature = GetBytes(m_DllPath + ".sig");
        std::string error;
        if (S().publicKey.empty()) {
            error = "no public key is configured";
        } else if (!signature) {
            error = "the assembly has no signature";
        } else {
            DataEncrypt::VerifyEd25519(dll, *signature, S().publicKey, error);
        }
        if (!error.empty()) {
            VOR_ERROR("the hot-fix layer stays off: " + error);
            return;
        }
    }
    VexilHotFixLoader loader(std::move(dll), std::string(TYPE_NAME));
    m_HotFixLoop = loader.Load();
    if (m_HotFixLoop) {
        m_HotFixLoop->Start();
    }
}

void HotFixManager::OnDestroy() {
    VOR_HOOK(&HotFixManager::OnDestroy, this);
    if (m_HotFixLoop && isOpenHotFix) {
        m_HotFixLoop->OnDestroy();
    }
}

std::any HotFixManager::OnGameToHotFix(const std::string& func, std::vector<std::any> args) {
    VOR_HOOK(&HotFixManager::OnGameToHotFix, this, func, args);
    if (!m_HotFixLoop) {
        return {};
    }
    return m_HotFixLoop->OnGameToHotfix(func, std::move(args));
}

} // namespace vor
