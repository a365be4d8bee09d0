#pragma once
// Named commands and messages: a message name maps either to a command class (a fresh command
// object runs for every message) or to the views that registered for it. Every operation takes
// the instance lock, so messages may be sent from any thread; commands and views run on the
// sending thread, outside the lock.

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vor {

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any body) = 0;
    virtual const std::optional<std::string>& Type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    virtual std::string ToString() const = 0;
};

class Message : public IMessage {
public:
    explicit Message(std::string name, std::any body = {}, std::optional<std::string> type = std::nullopt)
        : m_name(std::move(name)), m_type(std::move(type)), m_body(std::move(body)) {}

    const std::string& Name() const override { return m_name; }
    const std::any& Body() const override { return m_body; }
    void SetBody(std::any body) override { m_body = std::move(body); }
    const std::optional<std::string>& Type() const override { return m_type; }
    void SetType(std::optional<std::string> type) override { m_type = std::move(type); }
    // "Notification Name: <name>\nBody:<body or null>\nType:<type or null>". Texts and numbers
    // print as themselves; another body prints as its type's name.
    std::string ToString() const override;

private:
    std::string m_name;
    std::optional<std::string> m_type;
    std::any m_body;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(IMessage& message) = 0;
};

class IView {
public:
    virtual ~IView() = default;
    virtual void OnMessage(IMessage& message) = 0;
};

// A command class: makes a new object of it (parameterless constructor) for each message. The
// object runs only when it is an ICommand.
struct CommandType {
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<ICommand>()> create;

    template <class T> static CommandType Of() {
        return {&typeid(T), [] {
                    if constexpr (std::is_base_of_v<ICommand, T>) {
                        return std::unique_ptr<ICommand>(std::make_unique<T>());
                    } else {
                        T made{}; // made as asked; not a command, so nothing runs
                        (void)made;
                        return std::unique_ptr<ICommand>();
                    }
                }};
    }
    explicit operator bool() const { return static_cast<bool>(create); }
};

class IController {
public:
    virtual ~IController() = default;
    virtual void RegisterCommand(const std::string& messageName, CommandType commandType) = 0;
    virtual void RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) = 0;
    virtual void ExecuteCommand(IMessage& message) = 0;
    virtual void RemoveCommand(const std::string& messageName) = 0;
    virtual void RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) = 0;
    virtual bool HasCommand(const std::string& messageName) = 0;
};

// One process-wide instance. A view is held by address: it removes itself (RemoveViewCommand
// with its names, which the managers' base component does) before it goes away.
class Controller : public IController {
public:
    static Controller& Instance();

    void RegisterCommand(const std::string& messageName, CommandType commandType) override;
    void RegisterViewCommand(IView* view, const std::vector<std::string>& commandNames) override;
    void ExecuteCommand(IMessage& message) override;
    void RemoveCommand(const std::string& messageName) override;
    void RemoveViewCommand(IView* view, const std::vector<std::string>& commandNames) override;
    bool HasCommand(const std::string& messageName) override;

    // Forgets every command and view (tests; the instance stays).
    void Clear();

protected:
    Controller();
    virtual void InitializeController();

private:
    std::unordered_map<std::string, CommandType> m_commandMap;
    std::vector<std::pair<IView*, std::vector<std::string>>> m_viewCmdMap; // in registration order
    std::mutex m_syncRoot;
    static std::mutex m_staticSyncRoot;
};

} // namespace vor
