#pragma once
// The hot-fix layer: a patch assembly, delivered as a data file, that fills hook slots of the
// system by name and runs code of its own. HotFixManager reads the switch file; when it holds
// "Open", it reads the assembly and its detached Ed25519 signature, checks the signature with
// the configured public key, and hands the assembly to the bytecode interpreter through
// VexilHotFixLoader, which prepares the interpreter and starts the entry type
// "HotFix.HotFixLoop" as an IHotFixLoop. Main thread.
//
// No interpreter ships with the client: one is installed through SetInterpreter. Without it
// an opened layer gives one error line and no loop.

#include "core/lifecycle/Singleton.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

// Implemented on the hot-fix side; operations in slot order.
class IHotFixLoop {
public:
    virtual ~IHotFixLoop() = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void OnDestroy() = 0;
    virtual std::any OnGameToHotfix(const std::string& func, std::vector<std::any> args) = 0;
};

class IHotFixLoader {
public:
    virtual ~IHotFixLoader() = default;
    virtual std::unique_ptr<IHotFixLoop> Load() = 0;
};

class IHotFixLoopAdapter;

// One domain of the bytecode interpreter: an assembly loaded into it, its registrations, and
// interpreted instances with their methods.
class IHotFixDomain {
public:
    using Instance = std::shared_ptr<void>;
    virtual ~IHotFixDomain() = default;
    // False with the interpreter's reason for a malformed assembly.
    virtual bool LoadAssembly(std::span<const uint8_t> bytes, std::string& error) = 0;
    // One preparation step of InitScript, by name.
    virtual void Register(std::string_view registration) = 0;
    virtual void RegisterCrossBindingAdaptor(std::shared_ptr<IHotFixLoopAdapter> adaptor) = 0;
    // An instance of the type made with no arguments; null when the assembly has no such type.
    virtual Instance Instantiate(const std::string& typeName) = 0;
    // The method of that name and parameter count, or -1.
    virtual int FindMethod(const Instance& instance, std::string_view name, int paramCount) = 0;
    virtual std::any Invoke(const Instance& instance, int method, std::vector<std::any> args) = 0;
};

class IHotFixInterpreter {
public:
    virtual ~IHotFixInterpreter() = default;
    virtual std::unique_ptr<IHotFixDomain> CreateDomain() = 0;
};

// The interpreter's cross-binding adaptor for IHotFixLoop: one Adaptor per interpreted loop.
class IHotFixLoopAdapter {
public:
    class Adaptor : public IHotFixLoop {
    public:
        Adaptor(std::shared_ptr<IHotFixDomain> appdomain, IHotFixDomain::Instance instance);
        const IHotFixDomain::Instance& ILInstance() const { return instance; }
        void Start() override;
        void Update() override;
        void OnDestroy() override;
        std::any OnGameToHotfix(const std::string& func, std::vector<std::any> args) override;

    private:
        // The method, looked up on first use; a failed lookup is remembered too.
        std::any Call(int& method, bool& got, std::string_view name, std::vector<std::any> args);

        IHotFixDomain::Instance instance;
        std::shared_ptr<IHotFixDomain> appdomain;
        int m_Start = -1, m_Update = -1, m_OnDestroy = -1, m_OnGameToHotfix = -1;
        bool m_bStartGot = false, m_bUpdateGot = false, m_bOnDestroyGot = false, m_bOnGameToHotfixGot = false;
    };

    std::unique_ptr<IHotFixLoop> CreateCLRInstance(std::shared_ptr<IHotFixDomain> appdomain,
                                                   IHotFixDomain::Instance instance) const;
};

class AdapterRegister {
public:
    static void RegisterCrossBindingAdaptor(IHotFixDomain& domain);
};

class VexilHotFixLoader : public IHotFixLoader {
public:
    VexilHotFixLoader(std::vector<uint8_t> dllBytes, std::string typeName);
    std::unique_ptr<IHotFixLoop> Load() override;
    std::shared_ptr<IHotFixDomain> LoadAssembly();
    // The thirteen preparation steps, in order.
    static void InitScript(IHotFixDomain& domain);
    static const std::vector<std::string>& InitScriptSteps();

private:
    std::vector<uint8_t> m_DllBytes;
    std::string m_TypeName;
};

// Marker attributes of the hook injection; nothing at run time reads them.
struct CSHotFixAttribute {
    enum class InjectFlagEnum { NoInject = 0, Inject = 1, None = 2 };
    InjectFlagEnum InjectFlag = InjectFlagEnum::None;
};
struct CSHotFixMonoTypeExportAttribute {
    enum class CSHotFixMonoTypeExportFlagEnum { NoExport = 0, Export = 1, None = 2 };
    CSHotFixMonoTypeExportFlagEnum ExportFlag = CSHotFixMonoTypeExportFlagEnum::None;
};

class HotFixManager : public Singleton<HotFixManager> {
public:
    static constexpr std::string_view TYPE_NAME = "HotFix.HotFixLoop";

    void InitOrReLoad();
    void Update() {}
    // Stops the loop (it stays held).
    void OnDestroy();
    // The loop's answer, or nothing without a loop.
    std::any OnGameToHotFix(const std::string& func, std::vector<std::any> args);

    bool isOpenHotFix = false;
    bool HasLoop() const { return m_HotFixLoop != nullptr; }
    int initCount() const { return m_initCount; }

    // The interpreter the layer runs on; null removes it.
    static void SetInterpreter(std::shared_ptr<IHotFixInterpreter> interpreter);
    static IHotFixInterpreter* Interpreter();
    // The Ed25519 public key (32 raw bytes) the assembly's signature must verify with; empty
    // keeps the layer off.
    static void SetPublicKey(std::vector<uint8_t> key);

    std::string m_DllPath;
    std::string m_ConfigPath;
    std::string m_MdbPath;

private:
    void InitPath();
    static std::optional<std::vector<uint8_t>> GetBytes(const std::string& relativePath);

    std::unique_ptr<IHotFixLoop> m_HotFixLoop;
    int m_initCount = 0;
};

} // namespace vor
