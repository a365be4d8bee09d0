// protoc-gen-vor: turns one .proto file into messages/<name>.rec.h and .rec.cpp, plain C++
// record structs with their encoder and decoder (see messages/Record.h for the rules).
// protoc runs it once per .proto file, so files build in parallel.

#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/compiler/plugin.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pb = google::protobuf;
using FD = pb::FieldDescriptor;

namespace {

const std::set<std::string>& Reserved() {
    static const std::set<std::string> words = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
        "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union",
        "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
        // macros of the C library and names our records use themselves
        "NULL", "EOF", "TRUE", "FALSE", "assert", "errno", "major", "minor", "stdin", "stdout", "stderr", "VorReset",
        "VorWrite", "VorRead", "kRecordName", "GetExtensionObject", "DropExtensionObject", "ClearExtensions", "m", "w", "r", "merge"};
    return words;
}

std::string Safe(const std::string& name) {
    return Reserved().count(name) ? name + "_" : name;
}

// Nested types become top-level Outer_Inner names.
std::string CppName(const pb::Descriptor* d) {
    return d->containing_type() ? CppName(d->containing_type()) + "_" + d->name() : Safe(d->name());
}
std::string CppName(const pb::EnumDescriptor* e) {
    return e->containing_type() ? CppName(e->containing_type()) + "_" + e->name() : Safe(e->name());
}

std::string FieldName(const FD* f) {
    std::string n = Safe(f->name());
    if (n == CppName(f->containing_type()) || n == f->containing_type()->name()) {
        n += "_";
    }
    for (int i = 0; i < f->containing_type()->nested_type_count(); ++i) {
        if (f->containing_type()->nested_type(i)->name() == n) {
            n += "_";
        }
    }
    for (int i = 0; i < f->containing_type()->enum_type_count(); ++i) {
        if (f->containing_type()->enum_type(i)->name() == n) {
            n += "_";
        }
    }
    return n;
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// VOR_RECORDS_<file stem>: the X-macro list of a file's records.
std::string ListMacro(const pb::FileDescriptor* file) {
    std::string stem = file->name();
    if (stem.size() > 6 && stem.compare(stem.size() - 6, 6, ".proto") == 0) {
        stem.resize(stem.size() - 6);
    }
    std::string m = "VOR_RECORDS_";
    for (char c : stem) {
        m += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return m;
}

std::string OutputBase(const pb::FileDescriptor* file) {
    std::string name = file->name();
    if (name.size() > 6 && name.compare(name.size() - 6, 6, ".proto") == 0) {
        name.resize(name.size() - 6);
    }
    return "messages/" + name;
}

int WireType(const FD* f) {
    switch (f->type()) {
    case FD::TYPE_DOUBLE:
    case FD::TYPE_FIXED64:
    case FD::TYPE_SFIXED64:
        return 1;
    case FD::TYPE_FLOAT:
    case FD::TYPE_FIXED32:
    case FD::TYPE_SFIXED32:
        return 5;
    case FD::TYPE_STRING:
    case FD::TYPE_BYTES:
    case FD::TYPE_MESSAGE:
        return 2;
    default:
        return 0;
    }
}

uint32_t TagOf(const FD* f) {
    return (static_cast<uint32_t>(f->number()) << 3) | static_cast<uint32_t>(WireType(f));
}

std::vector<uint8_t> VarintBytes(uint32_t v) {
    std::vector<uint8_t> b;
    while (v >= 0x80) {
        b.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    b.push_back(static_cast<uint8_t>(v));
    return b;
}

std::string Hex(uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// Statement writing the key of `f` at the local cursor p; room must have been made.
std::string EmitTag(const FD* f) {
    auto b = VarintBytes(TagOf(f));
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        s += (i ? " " : "") + std::string("*p++ = ") + Hex(b[i]) + ";";
    }
    return s;
}

std::size_t TagLen(const FD* f) {
    return VarintBytes(TagOf(f)).size();
}

bool IsBoxed(const FD* f, const std::set<const FD*>& boxed) {
    return boxed.count(f) != 0;
}

std::string ScalarType(const FD* f) {
    switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32:
        return "int32_t";
    case FD::CPPTYPE_INT64:
        return "int64_t";
    case FD::CPPTYPE_UINT32:
        return "uint32_t";
    case FD::CPPTYPE_UINT64:
        return "uint64_t";
    case FD::CPPTYPE_FLOAT:
        return "float";
    case FD::CPPTYPE_DOUBLE:
        return "double";
    case FD::CPPTYPE_BOOL:
        return "bool";
    case FD::CPPTYPE_ENUM:
        return CppName(f->enum_type());
    case FD::CPPTYPE_STRING:
        return f->type() == FD::TYPE_BYTES ? "std::vector<uint8_t>" : "std::string";
    case FD::CPPTYPE_MESSAGE:
        return CppName(f->message_type());
    }
    return "?";
}

std::string MemberType(const FD* f, const std::set<const FD*>& boxed) {
    if (f->is_repeated()) {
        const bool inPlace = f->cpp_type() == FD::CPPTYPE_MESSAGE || f->cpp_type() == FD::CPPTYPE_STRING;
        return (inPlace ? "::vor::wire::List<" : "std::vector<") + ScalarType(f) + ">";
    }
    switch (f->cpp_type()) {
    case FD::CPPTYPE_STRING:
        return f->type() == FD::TYPE_BYTES ? "::vor::wire::OptBytes" : "::vor::wire::OptString";
    case FD::CPPTYPE_MESSAGE:
        return (IsBoxed(f, boxed) ? "::vor::wire::Box<" : "::vor::wire::Opt<") + CppName(f->message_type()) + ">";
    default:
        return ScalarType(f);
    }
}

std::string FloatLiteral(double v, bool isFloat) {
    const std::string t = isFloat ? "float" : "double";
    if (std::isnan(v)) {
        return "std::numeric_limits<" + t + ">::quiet_NaN()";
    }
    if (std::isinf(v)) {
        return std::string(v < 0 ? "-" : "") + "std::numeric_limits<" + t + ">::infinity()";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, isFloat ? "%.9g" : "%.17g", v);
    std::string s = buf;
    if (s.find_first_of(".eE") == std::string::npos) {
        s += ".0";
    }
    return isFloat ? s + "f" : s;
}

// The initial value of a scalar member (also its default for the "not written" rule).
std::string ScalarDefault(const FD* f) {
    const bool required = f->is_required() && !f->has_default_value();
    switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32: {
        int32_t v = required ? 0 : f->default_value_int32();
        return v == INT32_MIN ? "INT32_MIN" : std::to_string(v);
    }
    case FD::CPPTYPE_INT64: {
        int64_t v = required ? 0 : f->default_value_int64();
        return v == INT64_MIN ? "INT64_MIN" : "int64_t{" + std::to_string(v) + "}";
    }
    case FD::CPPTYPE_UINT32:
        return std::to_string(required ? 0u : f->default_value_uint32()) + "u";
    case FD::CPPTYPE_UINT64:
        return "uint64_t{" + std::to_string(required ? 0ull : f->default_value_uint64()) + "u}";
    case FD::CPPTYPE_FLOAT:
        return FloatLiteral(required ? 0.0 : f->default_value_float(), true);
    case FD::CPPTYPE_DOUBLE:
        return FloatLiteral(required ? 0.0 : f->default_value_double(), false);
    case FD::CPPTYPE_BOOL:
        return (!required && f->default_value_bool()) ? "true" : "false";
    case FD::CPPTYPE_ENUM:
        if (required) {
            return "static_cast<" + CppName(f->enum_type()) + ">(0)";
        }
        return CppName(f->enum_type()) + "::" + Safe(f->default_value_enum()->name());
    default:
        return "";
    }
}

bool OptionalString(const FD* f) {
    return f->type() == FD::TYPE_STRING && !f->is_required() && !f->is_repeated();
}

// Expression that reads one scalar value at cursor `q` into `target`, giving the cursor past
// it (null on failure).
std::string ReadScalar(const FD* f, const std::string& q, const std::string& target, const std::string& where) {
    const std::string args = "(" + q + ", " + target + ")";
    switch (f->type()) {
    case FD::TYPE_INT32:
        return "r.I32" + args;
    case FD::TYPE_INT64:
        return "r.I64" + args;
    case FD::TYPE_UINT32:
        return "r.U32" + args;
    case FD::TYPE_UINT64:
        return "r.U64" + args;
    case FD::TYPE_SINT32:
        return "r.S32" + args;
    case FD::TYPE_SINT64:
        return "r.S64" + args;
    case FD::TYPE_BOOL:
        return "r.Bool" + args;
    case FD::TYPE_FLOAT:
    case FD::TYPE_DOUBLE:
    case FD::TYPE_FIXED32:
    case FD::TYPE_FIXED64:
    case FD::TYPE_SFIXED32:
    case FD::TYPE_SFIXED64:
        return "r.Fixed" + args;
    case FD::TYPE_ENUM:
        return "r.Enum(" + q + ", " + target + ", &::vor::wire::IsValidEnum, " + Quoted(where) + ")";
    default:
        return "";
    }
}

// Statement writing one scalar value at the local cursor p (room for the key and ten bytes must
// have been made: varint values are stored several bytes at a time).
std::string WriteScalar(const FD* f, const std::string& v) {
    const std::string W = "::vor::wire::Writer::";
    switch (f->type()) {
    case FD::TYPE_INT32:
        return "p = " + W + "PutInt32(p, " + v + ");";
    case FD::TYPE_INT64:
        return "p = " + W + "PutInt64(p, " + v + ");";
    case FD::TYPE_UINT32:
        return "p = " + W + "PutValue32(p, " + v + ");";
    case FD::TYPE_UINT64:
        return "p = " + W + "PutValue(p, " + v + ");";
    case FD::TYPE_SINT32:
        return "p = " + W + "PutValue32(p, (static_cast<uint32_t>(" + v + ") << 1) ^ static_cast<uint32_t>(" + v +
               " >> 31));";
    case FD::TYPE_SINT64:
        return "p = " + W + "PutValue(p, (static_cast<uint64_t>(" + v + ") << 1) ^ static_cast<uint64_t>(" + v +
               " >> 63));";
    case FD::TYPE_BOOL:
        return "*p++ = " + v + " ? 1 : 0;";
    case FD::TYPE_FLOAT:
        return "p = " + W + "PutFloat(p, " + v + ");";
    case FD::TYPE_DOUBLE:
        return "p = " + W + "PutDouble(p, " + v + ");";
    case FD::TYPE_FIXED32:
    case FD::TYPE_SFIXED32:
        return "p = " + W + "PutFixed32(p, static_cast<uint32_t>(" + v + "));";
    case FD::TYPE_FIXED64:
    case FD::TYPE_SFIXED64:
        return "p = " + W + "PutFixed64(p, static_cast<uint64_t>(" + v + "));";
    case FD::TYPE_ENUM:
        return "p = " + W + "PutInt32(p, static_cast<int32_t>(" + v + "));";
    default:
        return "";
    }
}

bool IsPlainScalar(const FD* f) {
    return !f->is_repeated() && f->cpp_type() != FD::CPPTYPE_STRING && f->cpp_type() != FD::CPPTYPE_MESSAGE;
}

std::size_t MaxScalarSize(const FD* f) {
    switch (WireType(f)) {
    case 1:
        return 8;
    case 5:
        return 4;
    default:
        return 10;
    }
}

// A small record without nested records: its encoder is also emitted as an inline function of
// its file, which the records of that file that nest it (list elements mostly) call instead of
// making a call per element.
bool InlineWriter(const pb::Descriptor* d) {
    if (d->field_count() > 3) {
        return false;
    }
    for (int i = 0; i < d->field_count(); ++i) {
        if (d->field(i)->cpp_type() == FD::CPPTYPE_MESSAGE) {
            return false;
        }
    }
    return true;
}

std::string InlineWriterName(const pb::Descriptor* d) {
    std::string name = "VorWrite_" + CppName(d);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::")) {
        name.replace(at, 2, "_");
    }
    return name;
}

class Generator : public pb::compiler::CodeGenerator {
public:
    bool Generate(const pb::FileDescriptor* file, const std::string&, pb::compiler::GeneratorContext* ctx,
                  std::string* error) const override {
        std::vector<const pb::Descriptor*> messages;
        std::vector<const pb::EnumDescriptor*> enums;
        for (int i = 0; i < file->enum_type_count(); ++i) {
            enums.push_back(file->enum_type(i));
        }
        for (int i = 0; i < file->message_type_count(); ++i) {
            Collect(file->message_type(i), messages, enums);
        }
        for (const auto* d : messages) {
            for (int i = 0; i < d->field_count(); ++i) {
                const FD* f = d->field(i);
                if (f->is_map() || f->type() == FD::TYPE_GROUP) {
                    *error = d->full_name() + "." + f->name() + ": maps and groups are not supported";
                    return false;
                }
            }
            if (d->extension_range_count() > 0 || d->oneof_decl_count() > 0) {
                *error = d->full_name() + ": extensions and oneofs are not supported";
                return false;
            }
        }
        std::set<const FD*> boxed = FindCycles(messages);
        std::vector<const pb::Descriptor*> order = Order(messages, boxed);
        const std::string base = OutputBase(file);
        Write(ctx, base + ".rec.h", Header(file, order, enums, boxed));
        Write(ctx, base + ".rec.cpp", Source(file, order));
        Write(ctx, base + ".lua.cpp", LuaSource(file, order));
        return true;
    }

private:
    static void Collect(const pb::Descriptor* d, std::vector<const pb::Descriptor*>& messages,
                        std::vector<const pb::EnumDescriptor*>& enums) {
        messages.push_back(d);
        for (int i = 0; i < d->enum_type_count(); ++i) {
            enums.push_back(d->enum_type(i));
        }
        for (int i = 0; i < d->nested_type_count(); ++i) {
            Collect(d->nested_type(i), messages, enums);
        }
    }

    static std::vector<const FD*> ByValueEdges(const pb::Descriptor* d, const pb::FileDescriptor* file) {
        std::vector<const FD*> out;
        for (int i = 0; i < d->field_count(); ++i) {
            const FD* f = d->field(i);
            if (!f->is_repeated() && f->cpp_type() == FD::CPPTYPE_MESSAGE && f->message_type()->file() == file) {
                out.push_back(f);
            }
        }
        return out;
    }

    // Singular record members that close a cycle are held in a Box (Tarjan's strongly connected
    // components over the by-value edges; imports cannot be cyclic, so one file suffices).
    static std::set<const FD*> FindCycles(const std::vector<const pb::Descriptor*>& messages) {
        std::map<const pb::Descriptor*, int> index, low;
        std::map<const pb::Descriptor*, int> component;
        std::vector<const pb::Descriptor*> stack;
        std::set<const pb::Descriptor*> onStack;
        int counter = 0, components = 0;
        std::function<void(const pb::Descriptor*)> visit = [&](const pb::Descriptor* v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onStack.insert(v);
            for (const FD* f : ByValueEdges(v, v->file())) {
                const auto* w = f->message_type();
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
            if (low[v] == index[v]) {
                const pb::Descriptor* w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack.erase(w);
                    component[w] = components;
                } while (w != v);
                ++components;
            }
        };
        for (const auto* d : messages) {
            if (!index.count(d)) {
                visit(d);
            }
        }
        std::set<const FD*> boxed;
        for (const auto* d : messages) {
            for (const FD* f : ByValueEdges(d, d->file())) {
                if (component[f->message_type()] == component[d]) {
                    boxed.insert(f);
                }
            }
        }
        return boxed;
    }

    // Declaration order: a record follows every record it holds by value.
    static std::vector<const pb::Descriptor*> Order(const std::vector<const pb::Descriptor*>& messages,
                                                    const std::set<const FD*>& boxed) {
        std::vector<const pb::Descriptor*> order;
        std::set<const pb::Descriptor*> done;
        std::function<void(const pb::Descriptor*)> visit = [&](const pb::Descriptor* d) {
            if (!done.insert(d).second) {
                return;
            }
            for (const FD* f : ByValueEdges(d, d->file())) {
                if (!boxed.count(f)) {
                    visit(f->message_type());
                }
            }
            order.push_back(d);
        };
        for (const auto* d : messages) {
            visit(d);
        }
        return order;
    }

    static void Write(pb::compiler::GeneratorContext* ctx, const std::string& name, const std::string& text) {
        std::unique_ptr<pb::io::ZeroCopyOutputStream> out(ctx->Open(name));
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            void* buf;
            int size;
            if (!out->Next(&buf, &size)) {
                return;
            }
            const std::size_t n = std::min(left, static_cast<std::size_t>(size));
            std::memcpy(buf, p, n);
            p += n;
            left -= n;
            if (n < static_cast<std::size_t>(size)) {
                out->BackUp(size - static_cast<int>(n));
            }
        }
    }

    static std::string Header(const pb::FileDescriptor* file, const std::vector<const pb::Descriptor*>& order,
                              const std::vector<const pb::EnumDescriptor*>& enums, const std::set<const FD*>& boxed) {
        std::ostringstream o;
        o << "// Generated by protoc-gen-vor from " << file->name() << ". Do not edit.\n#pragma once\n\n";
        o << "#include <cstdint>\n#include <limits>\n#include <string>\n#include <vector>\n\n";
        o << "#include \"messages/Record.h\"\n";
        for (int i = 0; i < file->dependency_count(); ++i) {
            o << "#include \"" << OutputBase(file->dependency(i)) << ".rec.h\"\n";
        }
        o << "\nnamespace vor {\n\n";
        for (const auto* e : enums) {
            const std::string n = CppName(e);
            o << "enum class " << n << " : int32_t {\n";
            for (int i = 0; i < e->value_count(); ++i) {
                o << "    " << Safe(e->value(i)->name()) << " = " << e->value(i)->number() << ",\n";
            }
            o << "};\n\n";
        }
        for (const auto* d : order) {
            o << "struct " << CppName(d) << ";\n";
        }
        o << "\n}  // namespace vor\n\nnamespace vor::wire {\n";
        for (const auto* e : enums) {
            const std::string n = "::vor::" + CppName(e);
            o << "constexpr bool IsValidEnum(" << n << " v) {\n    switch (static_cast<int32_t>(v)) {\n";
            std::set<int> seen;
            for (int i = 0; i < e->value_count(); ++i) {
                if (seen.insert(e->value(i)->number()).second) {
                    o << "    case " << e->value(i)->number() << ":\n";
                }
            }
            o << "        return true;\n    default:\n        return false;\n    }\n}\n";
        }
        o << "}  // namespace vor::wire\n\nnamespace vor {\n\n";
        for (const auto* d : order) {
            const std::string n = CppName(d);
            o << "struct " << n << " : ::vor::wire::RecordBase {\n";
            o << "    static constexpr const char* kRecordName = "
              << Quoted(d->full_name().substr(d->file()->package().empty() ? 0 : d->file()->package().size() + 1))
              << ";\n";
            for (int i = 0; i < d->nested_type_count(); ++i) {
                o << "    using " << Safe(d->nested_type(i)->name()) << " = " << CppName(d->nested_type(i)) << ";\n";
            }
            for (int i = 0; i < d->enum_type_count(); ++i) {
                o << "    using " << Safe(d->enum_type(i)->name()) << " = " << CppName(d->enum_type(i)) << ";\n";
            }
            for (const FD* f : Sorted(d)) {
                o << "    " << MemberType(f, boxed) << " " << FieldName(f);
                if (!f->is_repeated()) {
                    if (OptionalString(f)) {
                        o << " = ::vor::wire::OptString::Present(" << Quoted(f->default_value_string()) << ")";
                    } else if (f->cpp_type() != FD::CPPTYPE_STRING && f->cpp_type() != FD::CPPTYPE_MESSAGE) {
                        o << " = " << ScalarDefault(f);
                    }
                }
                o << ";\n";
            }
            // Provided, so that a new record (a list element above all) starts from its member
            // initializers alone: value-initializing an aggregate would clear all of it first.
            // Defined after the last record: its lists may hold records defined further down, and
            // clang instantiates a list's (constexpr) constructor where this one is defined.
            o << "\n    " << n << "();\n";
            o << "    friend bool operator==(const " << n << "&, const " << n << "&);\n";
            o << "    static void VorReset(" << n << "& m);\n";
            o << "    static bool VorWrite(::vor::wire::Writer& w, const " << n << "& m);\n";
            o << "    static bool VorRead(::vor::wire::Reader& r, " << n << "& m, bool merge);\n";
            o << "};\n\n";
        }
        for (const auto* d : order) {
            o << "inline " << CppName(d) << "::" << CppName(d) << "() {}\n";
        }
        o << "\n}  // namespace vor\n\n";
        // X(CppName, "protocol name") for every record of the file, for code that walks them all.
        o << "#define " << ListMacro(file) << "(X)";
        for (const auto* d : order) {
            o << " \\\n    X(" << CppName(d) << ", " << Quoted(d->full_name()) << ")";
        }
        o << "\n";
        return o.str();
    }

    static std::vector<const FD*> Sorted(const pb::Descriptor* d) {
        std::vector<const FD*> fields;
        for (int i = 0; i < d->field_count(); ++i) {
            fields.push_back(d->field(i));
        }
        std::sort(fields.begin(), fields.end(), [](const FD* a, const FD* b) { return a->number() < b->number(); });
        return fields;
    }

    // Statements that give the non-list members their initial values.
    static void ResetMembers(std::ostringstream& o, const pb::Descriptor* d, bool lists) {
        for (const FD* f : Sorted(d)) {
            const std::string m = "m." + FieldName(f);
            if (f->is_repeated()) {
                bool inPlace = f->cpp_type() == FD::CPPTYPE_MESSAGE || f->cpp_type() == FD::CPPTYPE_STRING;
                if (!inPlace) {
                    o << "        " << m << ".clear();\n";
                } else if (lists) {
                    o << "        " << m << ".Shrink(0);\n";
                }
            } else if (OptionalString(f)) {
                if (f->default_value_string().empty()) {
                    o << "        " << m << ".emplace();\n";
                } else {
                    o << "        " << m << " = " << Quoted(f->default_value_string()) << ";\n";
                }
            } else if (f->cpp_type() == FD::CPPTYPE_STRING || f->cpp_type() == FD::CPPTYPE_MESSAGE) {
                o << "        " << m << ".reset();\n";
            } else {
                o << "        " << m << " = " << ScalarDefault(f) << ";\n";
            }
        }
        o << "        m.ClearExtensions();\n";
    }

    // Statements writing the nested record `v` of member `f`: key, room for the length that
    // the member's lengths mostly took, body, length.
    // The encoder that member `f` calls for its records.
    static std::string Writer(const FD* f) {
        const pb::Descriptor* child = f->message_type();
        return InlineWriter(child) && child->file() == f->containing_type()->file() ? InlineWriterName(child)
                                                                                    : CppName(child) + "::VorWrite";
    }

    static std::string Nested(const FD* f, const std::string& v) {
        std::ostringstream o;
        o << "        static std::atomic<uint8_t> lengthBytes{1};\n"
          << "        const uint8_t h = lengthBytes.load(std::memory_order_relaxed);\n"
          << "        const std::size_t k = h & ::vor::wire::Writer::kHintWidth;\n"
          << "        p = w.Ensure(p, " << TagLen(f) << " + k);\n        " << EmitTag(f) << "\n        p += k;\n"
          << "        const std::size_t s = w.Offset(p);\n        w.SetCursor(p);\n"
          << "        if (!" << Writer(f) << "(w, " << v << ")) return false;\n"
          << "        p = w.EndNested(w.Cursor(), s, k, h, lengthBytes);\n";
        return o.str();
    }

    // Statement reading member `f` at the cursor p, leaving p past it (null on failure).
    static std::string ReadMember(const FD* f, const std::string& rec) {
        const std::string m = "m." + FieldName(f);
        const std::string cnt =
            f->is_repeated() ? ", n_" + std::to_string(f->number()) + ", " + std::to_string(TagOf(f)) : "";
        if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
            return "p = r.Sub(p, " + m + cnt + ");";
        }
        if (f->cpp_type() == FD::CPPTYPE_STRING) {
            return "p = r.Text(p, " + m + cnt + ");";
        }
        const std::string where = rec + "." + f->name();
        if (f->is_repeated()) {
            return "p = r.Add(p, " + m + ", [&r](const uint8_t* q, " + ScalarType(f) + "& v) { return " +
                   ReadScalar(f, "q", "v", where) + "; });";
        }
        return "p = " + ReadScalar(f, "p", m, where) + ";";
    }

    // A field that is no member: a declared number with another wire type fails, anything else
    // goes to the extension store.
    static void OtherField(std::ostringstream& o, const std::string& rec, const std::vector<const FD*>& fields,
                           const std::string& in) {
        if (!fields.empty()) {
            o << in << "switch (tag >> 3) {\n";
            for (const FD* f : fields) {
                o << in << "case " << f->number() << ":\n" << in << "    return r.WrongWireType(p, "
                  << Quoted(rec + "." + f->name()) << ") != nullptr;\n";
            }
            o << in << "default:\n" << in << "    break;\n" << in << "}\n";
        }
        o << in << "p = r.Unknown(p, tag, m);\n";
    }

    // Wide records dispatch a key through a table of labels; narrow ones through a switch.
    static bool Threaded(const std::vector<const FD*>& fields) {
        return fields.size() >= 6 && TagOf(fields.back()) < 2048;
    }

    // Condition that the key of `f` starts at p (p < end holds), or "" for keys of three bytes
    // or more, which are always dispatched.
    static std::string KeyAt(const FD* f) {
        const auto b = VarintBytes(TagOf(f));
        if (b.size() == 1) {
            return "*p == " + Hex(b[0]);
        }
        if (b.size() == 2) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(b[0] | (b[1] << 8)));
            return "end - p >= 2 && ::vor::wire::Reader::Two(p) == " + std::string(buf);
        }
        return "";
    }

    // Encoders write members in ascending order, a list's elements one after another: after a
    // member, the key that most likely follows is tested in place (one compare), before the
    // general dispatch.
    static void Expect(std::ostringstream& o, const FD* f) {
        const std::string at = KeyAt(f);
        if (!at.empty()) {
            o << "    if (" << at << ") {\n        p += " << TagLen(f) << ";\n        goto f" << f->number()
              << ";\n    }\n";
        }
    }

    static void Dispatch(std::ostringstream& o, const std::string& rec, const std::vector<const FD*>& fields) {
        const bool threaded = Threaded(fields);
        const uint32_t size = fields.empty() ? 0 : TagOf(fields.back()) + 1;
        if (threaded) {
            std::vector<std::string> targets(size, "&&other");
            for (const FD* f : fields) {
                targets[TagOf(f)] = "&&f" + std::to_string(f->number());
            }
            o << "    static const void* const kJump[" << size << "] = {";
            for (uint32_t t = 0; t < size; ++t) {
                o << (t % 8 ? " " : "\n        ") << targets[t] << ",";
            }
            o << "\n    };\n";
        }
        o << "    if (p == end) goto done;\n";
        if (!fields.empty()) {
            Expect(o, fields.front());
        }
        o << "key:\n    if (!(p = r.Key(p, tag))) return false;\n";
        if (threaded) {
            o << "    goto *(tag < " << size << " ? kJump[tag] : &&other);\n";
        } else {
            o << "    switch (tag) {\n";
            for (const FD* f : fields) {
                o << "    case " << TagOf(f) << ":\n        goto f" << f->number() << ";\n";
            }
            o << "    default:\n        goto other;\n    }\n";
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FD* f = fields[i];
            o << "f" << f->number() << ":\n    " << ReadMember(f, rec) << "\n    if (!p) [[unlikely]] return false;\n"
              << "    if (p == end) goto done;\n";
            if (f->is_repeated()) {
                Expect(o, f);
            }
            if (i + 1 < fields.size()) {
                Expect(o, fields[i + 1]);
            }
            o << "    goto key;\n";
        }
        o << "other:\n";
        OtherField(o, rec, fields, "    ");
        o << "    if (!p) [[unlikely]] return false;\n    if (p == end) goto done;\n    goto key;\ndone:\n";
    }

    static std::string Source(const pb::FileDescriptor* file, const std::vector<const pb::Descriptor*>& order) {
        std::ostringstream o;
        o << "// Generated by protoc-gen-vor from " << file->name() << ". Do not edit.\n";
        o << "#include \"" << OutputBase(file) << ".rec.h\"\n\n#include <cstring>\n\nnamespace vor {\n\n";
        o << "namespace {\n";
        for (const auto* d : order) {
            if (InlineWriter(d)) {
                o << "[[gnu::always_inline]] inline bool " << InlineWriterName(d) << "(::vor::wire::Writer& w, const "
                  << CppName(d) << "& m);\n";
            }
        }
        o << "} // namespace\n\n";
        for (const auto* d : order) {
            const std::string n = CppName(d);
            const std::string rec = d->name();
            auto fields = Sorted(d);

            o << "bool operator==(const " << n << "&, const " << n << "&) = default;\n\n";
            o << "void " << n << "::VorReset(" << n << "& m) {\n    {\n";
            ResetMembers(o, d, true);
            o << "    }\n}\n\n";

            // Encoder: a local cursor p; one Ensure per run of plain scalars; enumerations are
            // checked before anything is written.
            if (InlineWriter(d)) {
                o << "namespace {\n[[gnu::always_inline]] inline bool " << InlineWriterName(d)
                  << "(::vor::wire::Writer& w, const " << n << "& m) {\n";
            } else {
                o << "bool " << n << "::VorWrite(::vor::wire::Writer& w, const " << n << "& m) {\n";
            }
            if (fields.empty()) {
                o << "    (void)m;\n";
            }
            for (const FD* f : fields) {
                if (f->cpp_type() != FD::CPPTYPE_ENUM) {
                    continue;
                }
                const std::string m = "m." + FieldName(f);
                const std::string where = Quoted(rec + "." + f->name());
                if (f->is_repeated()) {
                    o << "    for (auto v : " << m << ") {\n        if (!::vor::wire::IsValidEnum(v)) return w.Fail("
                      << where << ", \"value is not a member of its enumeration\");\n    }\n";
                } else {
                    o << "    if (!::vor::wire::IsValidEnum(" << m << ")) return w.Fail(" << where
                      << ", \"value is not a member of its enumeration\");\n";
                }
            }
            o << "    uint8_t* p = w.Cursor();\n";
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const FD* f = fields[i];
                const std::string m = "m." + FieldName(f);
                const std::size_t tl = TagLen(f);
                if (IsPlainScalar(f)) {
                    if (i == 0 || !IsPlainScalar(fields[i - 1])) {
                        std::size_t run = 0;
                        for (std::size_t j = i; j < fields.size() && IsPlainScalar(fields[j]); ++j) {
                            run += TagLen(fields[j]) + MaxScalarSize(fields[j]);
                        }
                        o << "    p = w.Ensure(p, " << run << ");\n";
                    }
                    // The value goes to a local first: the byte stores through p could alias it
                    // and would make it be loaded again.
                    const bool isFloat = f->cpp_type() == FD::CPPTYPE_FLOAT;
                    const bool isDouble = f->cpp_type() == FD::CPPTYPE_DOUBLE;
                    const bool zeroDefault =
                        isFloat ? f->default_value_float() == 0.0f : isDouble && f->default_value_double() == 0.0;
                    if (!f->is_required() && (isFloat || isDouble) && zeroDefault) {
                        // Written unless +0 or -0 (NaN is written): one test of the bits
                        // without the sign, instead of a floating compare and its NaN branch.
                        const std::string bits = isFloat ? "uint32_t" : "uint64_t";
                        o << "    if (const " << bits << " v = std::bit_cast<" << bits << ">(" << m
                          << "); (v << 1) != 0) {\n        " << EmitTag(f)
                          << "\n        p = ::vor::wire::Writer::" << (isFloat ? "PutFixed32" : "PutFixed64")
                          << "(p, v);\n    }\n";
                    } else if (f->is_required()) {
                        o << "    {\n        const auto v = " << m << ";\n        " << EmitTag(f) << "\n        "
                          << WriteScalar(f, "v") << "\n    }\n";
                    } else {
                        o << "    if (const auto v = " << m << "; v != " << ScalarDefault(f) << ") {\n        "
                          << EmitTag(f) << "\n        " << WriteScalar(f, "v") << "\n    }\n";
                    }
                    continue;
                }
                if (f->is_repeated()) {
                    if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
                        o << "    for (const auto& v : " << m << ") {\n" << Nested(f, "v") << "    }\n";
                    } else if (f->cpp_type() == FD::CPPTYPE_STRING) {
                        o << "    for (const auto& v : " << m << ") {\n        p = w.Ensure(p, " << tl << ");\n        "
                          << EmitTag(f) << "\n        p = w.PutBytes(p, v.data(), v.size());\n    }\n";
                    } else {
                        o << "    if (!" << m << ".empty()) {\n        p = w.Ensure(p, " << m << ".size() * "
                          << (tl + MaxScalarSize(f)) << ");\n        for (auto v : " << m << ") {\n            "
                          << EmitTag(f) << "\n            " << WriteScalar(f, "v") << "\n        }\n    }\n";
                    }
                    continue;
                }
                if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
                    o << "    if (" << m << ".has()) {\n" << Nested(f, m + ".value()") << "    }\n";
                    continue;
                }
                std::string cond = m + ".has()";
                if (OptionalString(f)) {
                    cond += f->default_value_string().empty()
                                ? " && !" + m + ".value().empty()"
                                : " && " + m + ".value() != " + Quoted(f->default_value_string());
                }
                o << "    if (" << cond << ") {\n        p = w.Ensure(p, " << tl << ");\n        " << EmitTag(f)
                  << "\n        p = w.PutBytes(p, " << m << ".value().data(), " << m << ".value().size());\n    }\n";
            }
            o << "    if (const auto* ext = m.GetExtensionObject(); ext && !ext->bytes.empty()) {\n"
                 "        p = w.Ensure(p, ext->bytes.size());\n        std::memcpy(p, ext->bytes.data(), "
                 "ext->bytes.size());\n"
                 "        p += ext->bytes.size();\n    }\n";
            o << "    w.SetCursor(p);\n    return true;\n}\n\n";
            if (InlineWriter(d)) {
                o << "} // namespace\n\nbool " << n << "::VorWrite(::vor::wire::Writer& w, const " << n
                  << "& m) {\n    return " << InlineWriterName(d) << "(w, m);\n}\n\n";
            }

            // Decoder: the cursor stays in a local; each member's read gives it back past the
            // member, or null on failure. Lists of records and strings are overwritten in place
            // and cut at the end, keeping the dropped elements for the next decode.
            o << "bool " << n << "::VorRead(::vor::wire::Reader& r, " << n << "& m, bool merge) {\n";
            o << "    if (!merge) {\n";
            ResetMembers(o, d, false);
            o << "    }\n";
            std::vector<const FD*> inPlace;
            for (const FD* f : fields) {
                if (f->is_repeated() && (f->cpp_type() == FD::CPPTYPE_MESSAGE || f->cpp_type() == FD::CPPTYPE_STRING)) {
                    inPlace.push_back(f);
                    o << "    std::size_t n_" << f->number() << " = merge ? m." << FieldName(f) << ".size() : 0;\n";
                }
            }
            o << "    const uint8_t* p = r.pos();\n    const uint8_t* const end = r.end();\n    uint32_t tag = 0;\n";
            Dispatch(o, rec, fields);
            for (const FD* f : inPlace) {
                o << "    m." << FieldName(f) << ".Shrink(n_" << f->number() << ");\n";
            }
            o << "    return true;\n}\n\n";
        }
        o << "}  // namespace vor\n";
        return o.str();
    }

    // The records as Lua tables, for the scripts' module pb: member by member, absent values
    // as nil, lists as arrays, nested records as tables that fill on first touch; and the
    // registration of every record of the file by name.
    static std::string LuaSource(const pb::FileDescriptor* file, const std::vector<const pb::Descriptor*>& order) {
        std::ostringstream o;
        o << "// Generated by protoc-gen-vor from " << file->name() << ". Do not edit.\n";
        o << "#include \"" << OutputBase(file) << ".rec.h\"\n";
        o << "#include \"messages/lua/RecordTables.h\"\n\nnamespace vor {\n\n";
        std::set<const pb::Descriptor*> declared;
        auto declare = [&](const pb::Descriptor* d) {
            if (declared.insert(d).second) {
                const std::string n = "::vor::" + CppName(d);
                o << "void LuaFill(::vor::wire::lua::Out& o, const " << n << "& m);\n";
                o << "int LuaFieldCount(const " << n << "*);\n";
                o << "bool LuaReadRecord(lua_State* L, int t, " << n << "& m, ::vor::wire::lua::Path& path);\n";
            }
        };
        for (const auto* d : order) {
            declare(d);
            for (int i = 0; i < d->field_count(); ++i) {
                if (d->field(i)->cpp_type() == FD::CPPTYPE_MESSAGE) {
                    declare(d->field(i)->message_type());
                }
            }
        }
        o << "\n";
        for (const auto* d : order) {
            const std::string n = CppName(d);
            auto fields = Sorted(d);
            o << "void LuaFill(::vor::wire::lua::Out& o, const " << n << "& m) {\n    (void)o, (void)m;\n";
            for (const FD* f : fields) {
                o << "    ::vor::wire::lua::PushField(o, " << Quoted(f->name()) << ", " << f->number() << ", m."
                  << FieldName(f) << ");\n";
            }
            o << "}\n\n";
            o << "int LuaFieldCount(const " << n << "*) {\n    return " << fields.size() << ";\n}\n\n";
            o << "bool LuaReadRecord(lua_State* L, int t, " << n << "& m, ::vor::wire::lua::Path& path) {\n";
            o << "    (void)L, (void)t, (void)m, (void)path;\n    return true";
            for (const FD* f : fields) {
                o << "\n        && ::vor::wire::lua::ReadField(L, t, " << Quoted(f->name()) << ", m." << FieldName(f)
                  << ", path)";
            }
            o << ";\n}\n\n";
        }
        std::string ident = ListMacro(file).substr(std::string("VOR_RECORDS_").size());
        o << "void VorLuaTables_" << ident << "(::vor::wire::lua::Registry& r) {\n    (void)r;\n";
        for (const auto* d : order) {
            o << "    r.Add<" << CppName(d) << ">();\n";
        }
        o << "}\n\n}  // namespace vor\n";
        return o.str();
    }
};

} // namespace

int main(int argc, char* argv[]) {
    Generator generator;
    return pb::compiler::PluginMain(argc, argv, &generator);
}
