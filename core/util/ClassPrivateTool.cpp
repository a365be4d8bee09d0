#include "core/util/ClassPrivateTool.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace vor {
namespace {

struct Member {
    ClassPrivateTool::Getter get;
    ClassPrivateTool::Setter set;
    ClassPrivateTool::Caller call;
};

using Key = std::tuple<std::type_index, ClassPrivateTool::Kind, std::string>;

struct Table {
    std::mutex mutex;
    std::map<Key, Member, std::less<>> members;
};

Table& Members() {
    static Table table;
    return table;
}

const char* KindName(ClassPrivateTool::Kind kind) {
    switch (kind) {
    case ClassPrivateTool::Kind::Field:
        return "field";
    case ClassPrivateTool::Kind::Property:
        return "property";
    case ClassPrivateTool::Kind::Method:
        return "method";
    case ClassPrivateTool::Kind::StaticField:
        return "static field";
    case ClassPrivateTool::Kind::StaticProperty:
        return "static property";
    case ClassPrivateTool::Kind::StaticMethod:
        return "static method";
    }
    return "member";
}

// A copy of the member, so its accessor runs without the table's lock.
bool Find(std::string_view op, ClassPrivateTool::Kind kind, std::type_index type, std::string_view name, Member& out) {
    Table& table = Members();
    std::lock_guard lock(table.mutex);
    auto it = table.members.find(Key{type, kind, std::string(name)});
    if (it == table.members.end()) {
        log::ErrorAt(op, std::string("no non-public ") + KindName(kind) + " \"" + std::string(name) + "\" on " +
                             type.name());
        return false;
    }
    out = it->second;
    return true;
}

} // namespace

void ClassPrivateTool::Add(std::type_index type, Kind kind, std::string name, Getter get, Setter set, Caller call) {
    VOR_HOOK_AS(void (*)(std::type_index, Kind, std::string, Getter, Setter, Caller), &ClassPrivateTool::Add, type,
                kind, name, get, set, call);
    Table& table = Members();
    std::lock_guard lock(table.mutex);
    table.members[Key{type, kind, std::move(name)}] = Member{std::move(get), std::move(set), std::move(call)};
}

std::any ClassPrivateTool::Get(std::string_view op, Kind kind, std::type_index type, void* self,
                               std::string_view name) {
    VOR_HOOK_AS(std::any(*)(std::string_view, Kind, std::type_index, void*, std::string_view), &ClassPrivateTool::Get,
                op, kind, type, self, name);
    Member member;
    if (!Find(op, kind, type, name, member) || !member.get) {
        return {};
    }
    return member.get(self);
}

bool ClassPrivateTool::Set(std::string_view op, Kind kind, std::type_index type, void* self, std::string_view name,
                           const std::any& value) {
    VOR_HOOK_AS(bool (*)(std::string_view, Kind, std::type_index, void*, std::string_view, const std::any&),
                &ClassPrivateTool::Set, op, kind, type, self, name, value);
    Member member;
    if (!Find(op, kind, type, name, member) || !member.set) {
        return false;
    }
    try {
        member.set(self, value);
    } catch (const std::bad_any_cast&) {
        log::ErrorAt(op, "value for \"" + std::string(name) + "\" has the wrong type");
        return false;
    }
    return true;
}

std::any ClassPrivateTool::Call(std::string_view op, Kind kind, std::type_index type, void* self, std::string_view name,
                                std::span<const std::any> args) {
    VOR_HOOK_AS(
        std::any(*)(std::string_view, Kind, std::type_index, void*, std::string_view, std::span<const std::any>),
        &ClassPrivateTool::Call, op, kind, type, self, name, args);
    Member member;
    if (!Find(op, kind, type, name, member) || !member.call) {
        return {};
    }
    try {
        return member.call(self, args);
    } catch (const std::bad_any_cast&) {
        log::ErrorAt(op, "an argument of \"" + std::string(name) + "\" has the wrong type");
    } catch (const std::invalid_argument& e) {
        log::ErrorAt(op, "\"" + std::string(name) + "\": " + e.what());
    }
    return {};
}

} // namespace vor
