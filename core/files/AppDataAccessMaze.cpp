/*
 * Stores a byte buffer in a named file as a small object graph and reads it back. Saving wraps the
 * bytes in a class record whose one member refers to a byte array, serializes that graph and
 * replaces the file atomically. Loading reads the whole file, parses it and accepts only this same
 * shape. Both directions check the name before they build a path from it.
 */
#include "core/files/AppDataAccess.h"

#include "core/files/AtomicFile.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace vor {

namespace {
// Written by MazeStream and compared by MazeBuffer, so changing it makes files already saved fail
// to load. The library name is written too, but loading does not compare it.
constexpr std::string_view kBufferClass = "LuaInterface.LuaByteBuffer";
constexpr std::string_view kBufferLibrary = "Vorthane.Lua";

// One plain component: no separators, no dots only, nothing empty.
bool PlainName(std::string_view name) {
    // With at most 200 bytes, the name still leaves room for ".bin" and the temporary file's
    // suffix within the 255 bytes that common file systems allow.
    if (name.empty() || name == "." || name == ".." || name.size() > 200) {
        return false;
    }
    // A zero byte would end the path early once it reaches the system as a C string.
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string MazePath(std::string_view name) {
    return engine::Application::persistentDataPath() + "/" + std::string(name) + ".bin";
}
} // namespace

std::vector<uint8_t> AppDataAccess::MazeStream(std::span<const uint8_t> buffer) {
    VOR_HOOK(&AppDataAccess::MazeStream, buffer);
    auto layout = std::make_shared<nrbf::Layout>();
    layout->typeName = std::string(kBufferClass);
    layout->libraryName = std::string(kBufferLibrary);
    nrbf::Member member;
    member.name = "buffer";
    member.type.binaryType = nrbf::BinaryType::PrimitiveArray;
    member.type.primitive = nrbf::PrimitiveType::Byte;
    layout->members.push_back(member);
    nrbf::Graph graph;
    nrbf::Object record;
    record.kind = nrbf::ObjectKind::Class;
    record.layout = layout;
    // Refers by index to the byte array, which must therefore be pushed second below; the record
    // itself is index 0, the root.
    record.values.push_back(nrbf::Value::Ref(1));
    nrbf::Object bytes;
    bytes.kind = nrbf::ObjectKind::PrimitiveArray;
    bytes.elementType = nrbf::PrimitiveType::Byte;
    bytes.values.reserve(buffer.size());
    for (uint8_t b : buffer) {
        nrbf::Value v;
        v.kind = nrbf::Value::Kind::Primitive;
        v.primitive = nrbf::PrimitiveType::Byte;
        // Unsigned kinds live in `u`, the union member the reader fills for a Byte and MazeBuffer
        // reads back.
        v.u = b;
        bytes.values.push_back(v);
    }
    graph.objects.push_back(std::move(record));
    graph.objects.push_back(std::move(bytes));
    graph.root = nrbf::Value::Ref(0);
    return nrbf::Write(graph);
}

std::optional<std::vector<uint8_t>> AppDataAccess::MazeBuffer(std::span<const uint8_t> stream, std::string& error) {
    VOR_HOOK(&AppDataAccess::MazeBuffer, stream, error);
    std::optional<nrbf::Graph> graph = nrbf::Read(stream, error);
    if (!graph) {
        return std::nullopt;
    }
    const nrbf::Object* root = graph->At(graph->root);
    // The order of the tests matters: an object without a layout has an empty type name and fails
    // there, before the layout is dereferenced.
    if (root == nullptr || root->kind != nrbf::ObjectKind::Class || root->TypeName() != kBufferClass ||
        root->layout->members.size() != 1 || root->layout->members[0].name != "buffer") {
        error = "not a byte buffer";
        return std::nullopt;
    }
    // The reader stores one value for each member of the layout, so index 0 exists here. A null
    // member makes At return nullptr and is reported as an error, not as an empty buffer.
    const nrbf::Object* array = graph->At(root->values[0]);
    if (array == nullptr || array->kind != nrbf::ObjectKind::PrimitiveArray ||
        array->elementType != nrbf::PrimitiveType::Byte) {
        error = "the buffer is not a byte array";
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(array->values.size());
    for (const nrbf::Value& v : array->values) {
        out.push_back(static_cast<uint8_t>(v.u));
    }
    return out;
}

void AppDataAccess::SaveMazeAreaData(const std::vector<uint8_t>* mazeData, std::string_view name) {
    VOR_HOOK(&AppDataAccess::SaveMazeAreaData, mazeData, name);
    // Null leaves the existing file as it is, whereas an empty vector replaces it with a record of
    // zero bytes.
    if (mazeData == nullptr) {
        return;
    }
    VOR_FAIL_COND(!PlainName(name), "\"" + std::string(name) + "\" is not a plain file name");
    std::string error;
    if (!detail::ReplaceFileAtomically(MazePath(name), MazeStream(*mazeData), error)) {
        VOR_ERROR(error);
    }
}

std::optional<std::vector<uint8_t>> AppDataAccess::LoadMazeAreaData(std::string_view name, bool& isHasData) {
    VOR_HOOK(&AppDataAccess::LoadMazeAreaData, name, isHasData);
    // Cleared first, so a refused name and an absent file both report no data with an empty
    // buffer.
    isHasData = false;
    VOR_FAIL_COND_V(!PlainName(name), std::vector<uint8_t>{}, "\"" + std::string(name) + "\" is not a plain file name");
    const std::string path = MazePath(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::vector<uint8_t>{};
    }
    // From here on the file counts as present, so each failure below returns nullopt with
    // isHasData true; that is how a caller tells a bad file from a missing one.
    isHasData = true;
    const auto size = std::filesystem::file_size(path, ec);
    // The limit applies to the whole stream, so the buffer inside must be somewhat smaller. It is
    // checked before the allocation that depends on it.
    VOR_FAIL_COND_V(ec || size > maxMazeFileBytes, std::nullopt, "\"" + path + "\" is unreadable or too large");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // A read that yields fewer bytes than the size counts as a failure. An empty file passes here
    // and is then rejected by MazeBuffer as truncated.
    VOR_FAIL_COND_V(!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())),
                    std::nullopt, "cannot read \"" + path + "\"");
    std::string error;
    std::optional<std::vector<uint8_t>> buffer = MazeBuffer(bytes, error);
    VOR_FAIL_COND_V(!buffer, std::nullopt, error);
    return buffer;
}

} // namespace vor
