// The hot-fix loader against a fake interpreter: the switch file, where the files come from,
// the signature the assembly must carry, the loop's lifecycle, and a loop filling a hook slot.
#include "tests/shell/ShellFixture.h"

#include "core/crypto/EncryptTool.h"
#include "platform/log/Log.h"
#include "shell/host/HotFixManager.h"

#include <openssl/evp.h>

namespace vor::test {
namespace {

// What the fake interpreter saw, in order.
struct Journal {
    std::vector<std::string> lines;
};

// The interpreted "HotFix.HotFixLoop": Start fills "Util.md5", OnDestroy clears it.
class FakeDomain : public IHotFixDomain {
public:
    explicit FakeDomain(Journal& j) : m_j(j) {}
    bool LoadAssembly(std::span<const uint8_t> bytes, std::string& error) override {
        const std::string text(bytes.begin(), bytes.end());
        m_j.lines.push_back("LoadAssembly " + text);
        if (text != "assembly") {
            error = "bad image";
            return false;
        }
        return true;
    }
    void Register(std::string_view r) override { m_j.lines.push_back("Register " + std::string(r)); }
    void RegisterCrossBindingAdaptor(std::shared_ptr<IHotFixLoopAdapter>) override {
        m_j.lines.push_back("RegisterCrossBindingAdaptor");
    }
    Instance Instantiate(const std::string& typeName) override {
        m_j.lines.push_back("Instantiate " + typeName);
        return typeName == "HotFix.HotFixLoop" ? std::make_shared<int>(1) : nullptr;
    }
    int FindMethod(const Instance&, std::string_view name, int params) override {
        m_j.lines.push_back("Find " + std::string(name) + "/" + std::to_string(params));
        if (name == "Start")
            return 0;
        if (name == "OnDestroy")
            return 1;
        if (name == "OnGameToHotfix" && params == 2)
            return 2;
        return -1;
    }
    std::any Invoke(const Instance&, int method, std::vector<std::any> args) override {
        switch (method) {
        case 0:
            m_j.lines.push_back("Start");
            hook::Registry::Instance().Set(
                "Util.md5", std::any(hook::FnOf<&Util::md5>([](std::string_view) { return std::string("patched"); })));
            return {};
        case 1:
            m_j.lines.push_back("OnDestroy");
            hook::Registry::Instance().Clear("Util.md5");
            return {};
        default:
            return std::any(std::any_cast<std::string>(args[0]) + "!");
        }
    }

private:
    Journal& m_j;
};

class FakeInterpreter : public IHotFixInterpreter {
public:
    explicit FakeInterpreter(Journal& j) : m_j(j) {}
    std::unique_ptr<IHotFixDomain> CreateDomain() override { return std::make_unique<FakeDomain>(m_j); }

private:
    Journal& m_j;
};

// A signing key pair made for the test.
struct KeyPair {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
    KeyPair() {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY* raw = nullptr;
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &raw);
        EVP_PKEY_CTX_free(ctx);
        key.reset(raw);
    }
    std::vector<uint8_t> Public() const {
        std::vector<uint8_t> out(32);
        std::size_t size = out.size();
        EVP_PKEY_get_raw_public_key(key.get(), out.data(), &size);
        return out;
    }
    std::vector<uint8_t> Sign(const std::vector<uint8_t>& message) const {
        std::vector<uint8_t> sig(64);
        std::size_t size = sig.size();
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(ctx, sig.data(), &size, message.data(), message.size());
        EVP_MD_CTX_free(ctx);
        return sig;
    }
};

class HotFixTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        HotFixManager::SetInterpreter(std::make_shared<FakeInterpreter>(journal));
        HotFixManager::SetPublicKey(keys.Public());
        manager = std::make_unique<HotFixManager>();
    }
    void TearDown() override {
        manager.reset();
        hook::Registry::Instance().Clear("Util.md5");
        HotFixManager::SetInterpreter(nullptr);
        HotFixManager::SetPublicKey({});
        ShellTest::TearDown();
    }
    // Files under the packaged content (or the writable folder), enciphered when asked.
    void Put(const std::string& relative, const std::vector<uint8_t>& bytes, bool writable = false,
             bool encry = false) {
        const auto path = (writable ? Writable() : Content()) / relative;
        WriteBytes(path, encry ? DataEncrypt::EncryptTool::Encrypt(bytes, path.string()) : bytes);
    }
    void Deploy(std::string_view config, const std::string& dll, bool writable = false, bool encry = false) {
        const std::vector<uint8_t> d(dll.begin(), dll.end());
        Put("Config/dll/CSHotFixConfig.txt", std::vector<uint8_t>(config.begin(), config.end()), writable, encry);
        Put("Config/dll/HotFix.dll.bytes", d, writable, encry);
        Put("Config/dll/HotFix.dll.bytes.sig", keys.Sign(d), writable, encry);
    }
    static std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

    Journal journal;
    KeyPair keys;
    std::unique_ptr<HotFixManager> manager;
};

TEST_F(HotFixTest, AnOpenedSwitchStartsTheLoopWhichFillsAHookSlot) {
    const std::string before = Util::md5("x");
    Deploy("state: Opened", "assembly");
    manager->InitOrReLoad();
    EXPECT_TRUE(manager->isOpenHotFix);
    ASSERT_TRUE(manager->HasLoop());
    EXPECT_EQ(Util::md5("x"), "patched");

    // The interpreter is prepared in this order, the loop's adaptor at the twelfth step.
    const std::vector<std::string> expected{
        "LoadAssembly assembly",
        "Register DelegateConvertor UnityAction<-Action",
        "Register MethodDelegate Action<ILTypeInstance>",
        "Register MethodDelegate Action<GameObject>",
        "Register DelegateConvertor UIEventListener.VoidDelegate<-Action<GameObject>",
        "Register MethodDelegate Action<Object,object[]>",
        "Register DelegateConvertor ResourcesManager.LoadCB<-Action<Object,object[]>",
        "Register MethodDelegate Action<Object>",
        "Register DelegateConvertor ResourcesManager.LoadAssetBundleCB<-Action<Object>",
        "Register FunctionDelegate Func<float>",
        "Register DelegateConvertor DOSetter<float><-Action<float>",
        "Register HookDelegateAdapters",
        "RegisterCrossBindingAdaptor",
        "Register ValueTypeBinders Vector3 Quaternion Vector2",
        "Instantiate HotFix.HotFixLoop",
        "Find Start/0",
        "Start",
    };
    EXPECT_EQ(journal.lines, expected);

    // A method is looked up once and then remembered.
    EXPECT_EQ(std::any_cast<std::string>(manager->OnGameToHotFix("ping", {})), "ping!");
    EXPECT_EQ(std::any_cast<std::string>(manager->OnGameToHotFix("pong", {})), "pong!");
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Find OnGameToHotfix/2"), 1);
    // Only an open layer hears the host's destruction.
    manager->isOpenHotFix = false;
    manager->OnDestroy();
    EXPECT_EQ(Util::md5("x"), "patched") << "the loop was not told";
    manager->isOpenHotFix = true;
    manager->OnDestroy();
    EXPECT_EQ(Util::md5("x"), before);
    EXPECT_TRUE(manager->HasLoop()) << "the loop stays held";
}

TEST_F(HotFixTest, ASecondLoadStopsTheFirstLoop) {
    Deploy("Open", "assembly");
    manager->InitOrReLoad();
    journal.lines.clear();
    manager->InitOrReLoad();
    ASSERT_GE(journal.lines.size(), 3u);
    EXPECT_EQ(journal.lines[0], "Find OnDestroy/0");
    EXPECT_EQ(journal.lines[1], "OnDestroy");
    EXPECT_EQ(journal.lines[2], "LoadAssembly assembly");
    EXPECT_EQ(journal.lines.back(), "Start");
}

TEST_F(HotFixTest, TheSwitchAndTheFilesDecideWhetherTheLayerRuns) {
    struct Case {
        const char* what;
        std::function<void()> deploy;
        bool open;
        bool loop;
        const char* error; // nullptr: no error line
    };
    const Case cases[] = {
        {"no switch file", [] {}, false, false, nullptr},
        {"closed", [&] { Deploy("Close", "assembly"); }, false, false, nullptr},
        {"no assembly", [&] { Put("Config/dll/CSHotFixConfig.txt", Bytes("Open")); }, true, false, "加载Dll失败"},
        {"no signature",
         [&] {
             Put("Config/dll/CSHotFixConfig.txt", Bytes("Open"));
             Put("Config/dll/HotFix.dll.bytes", Bytes("assembly"));
         },
         true, false, "the assembly has no signature"},
        {"a signature of other bytes",
         [&] {
             Deploy("Open", "assembly");
             Put("Config/dll/HotFix.dll.bytes", Bytes("assemblz"));
         },
         true, false, "the signature does not match"},
        {"a malformed assembly", [&] { Deploy("Open", "garbage"); }, true, false, "the assembly does not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Content() / "Config");
        manager = std::make_unique<HotFixManager>();
        c.deploy();
        log::Capture capture;
        manager->InitOrReLoad();
        EXPECT_EQ(manager->isOpenHotFix, c.open);
        EXPECT_EQ(manager->HasLoop(), c.loop);
        if (c.error == nullptr) {
            EXPECT_EQ(capture.Count(log::Level::Error), 0u);
        } else {
            EXPECT_EQ(capture.Count(log::Level::Error), 1u);
            EXPECT_TRUE(capture.Contains(c.error));
        }
        EXPECT_FALSE(manager->OnGameToHotFix("ping", {}).has_value()) << "no loop, no answer";
    }
}

TEST_F(HotFixTest, WithoutAKeyOrAnInterpreterTheLayerStaysOff) {
    Deploy("Open", "assembly");
    HotFixManager::SetPublicKey({});
    log::Capture capture;
    manager->InitOrReLoad();
    EXPECT_FALSE(manager->HasLoop());
    EXPECT_TRUE(capture.Contains("no public key is configured"));
    EXPECT_TRUE(journal.lines.empty()) << "nothing reaches the interpreter";

    HotFixManager::SetPublicKey(keys.Public());
    HotFixManager::SetInterpreter(nullptr);
    log::Capture second;
    manager->InitOrReLoad();
    EXPECT_FALSE(manager->HasLoop());
    EXPECT_EQ(second.Count(log::Level::Error), 1u);
    EXPECT_TRUE(second.Contains("no bytecode interpreter is installed"));
}

TEST_F(HotFixTest, WithUpdateModeTheFilesComeDecipheredFromTheWritableFolder) {
    const std::string xml = R"(<?xml version="1.0"?><Setup><Public updateMode="true" encry="true"/></Setup>)";
    const auto setup = Content() / "setup.xml";
    WriteBytes(setup, DataEncrypt::EncryptTool::Encrypt(Bytes(xml), setup.string()));
    AppConst::InitSetupConfig(true);
    ASSERT_TRUE(AppConst::UpdateMode());
    ASSERT_TRUE(AppConst::Encry());
    Deploy("Close", "assembly"); // the packaged copy says closed
    const std::vector<uint8_t> dll = Bytes("assembly");
    Put("Config/dll/CSHotFixConfig.txt", Bytes("Open"), true, true);
    Put("Config/dll/HotFix.dll.bytes", dll, true, true);
    Put("Config/dll/HotFix.dll.bytes.sig", keys.Sign(dll), true, true);
    manager->InitOrReLoad();
    EXPECT_TRUE(manager->isOpenHotFix);
    EXPECT_TRUE(manager->HasLoop());
}

} // namespace
} // namespace vor::test
