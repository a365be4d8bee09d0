/*
 * Turns JSON text into a Template in two stages that run at different times. Parse bounds the
 * nesting, then a Reader walks the JSON tree recursively, looks up component kinds and fields in
 * the ComponentRegistry and charges nodes, components and texts to one memory budget. Each
 * accepted component becomes a factory holding its own copies of the values; when an instance is
 * made, the factory adds the component, sets the values and then queues the references. Errors
 * have two grades: a local one logs a line and the walk goes on, while the failed flag ends the
 * walk and discards the whole template.
 */
#include "platform/engine/assets/TemplateFile.h"

#include "platform/engine/assets/TemplateSource.h"

#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/BoundedJson.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/log/Log.h"

namespace vor::engine {
namespace {

using Json = nlohmann::json;
constexpr std::string_view kOp = "TemplateFile.Parse";

// Nodes are objects inside "children" arrays, so a tree at the node limit is about twice as
// deep in JSON; fields and their values add a few levels more.
constexpr int kMaxJsonDepth = 2 * TemplateFile::kMaxDepth + 16;
// What a template may cost, charged as it is read: each node for its place in the tree and
// the object and transform an instance makes of it, each component for its factory and the
// component itself, and every text by its length (kept in the template, copied into each
// instance). Half the bound of a reader goes to the template and one instance of it, the
// other half to the parsed JSON, which is gone before anything is instantiated.
constexpr std::size_t kNodeCost = 1280;
constexpr std::size_t kComponentCost = 768;

// The state of one Parse call, gone once the template is returned. Nothing that runs at
// instantiation may point into it, which is why the factories copy origin and Refer is static.
struct Reader {
    std::string origin;
    std::size_t budget = 0;
    std::size_t charged = 0;
    std::size_t own = 0; // charged less the copies of clonable subtrees, which copies share
    // Set by a spent budget or by too deep nesting. Once true it stays true: Charge refuses from
    // then on, the loops in Node stop, and Parse returns no template. Other errors leave it false.
    bool failed = false;

    void Error(const std::string& what) const { log::ErrorAt(kOp, origin + ": " + what); }

    // False, with one line, once the template would cost more than its text allows.
    bool Charge(std::size_t bytes) {
        if (failed) {
            return false;
        }
        // charged never exceeds budget, so this subtraction cannot wrap below zero, whereas
        // testing charged + bytes could overflow on a huge size.
        if (bytes > budget - charged) {
            Error("the template needs more memory than its " + std::to_string(budget) +
                  " bytes of budget (nodes, components and texts for its size)");
            failed = true;
            return false;
        }
        charged += bytes;
        return true;
    }
    // For what belongs to the tree itself. A clonable copy goes through Charge alone, so own keeps
    // measuring the tree without its copies; own grows only after the budget has accepted the
    // bytes.
    bool ChargeOwn(std::size_t bytes) {
        if (!Charge(bytes)) {
            return false;
        }
        own += bytes;
        return true;
    }
    // A string counts twice, once for the template and once for an instance, and an array counts
    // 16 per element, two doubles: [0, 90, 0] costs 48. Scalars add nothing here, since the
    // caller's flat charge covers them.
    static std::size_t TextCost(const Json& j) {
        if (j.is_string()) {
            return 2 * j.get_ref<const std::string&>().size();
        }
        return j.is_array() ? 16 * j.size() : 0;
    }

    // Numbers all become double, so integers beyond 2^53 may be rounded. A list must be numbers
    // throughout: [1, 2] becomes a list, while [1, "a"], null and an object become monostate.
    // Whether a value fits its field is decided later, by the field's setter.
    static FieldValue ToValue(const Json& j) {
        if (j.is_boolean()) {
            return j.get<bool>();
        }
        if (j.is_number()) {
            return j.get<double>();
        }
        if (j.is_string()) {
            return j.get<std::string>();
        }
        if (j.is_array()) {
            std::vector<double> list;
            list.reserve(j.size());
            for (const Json& e : j) {
                if (!e.is_number()) {
                    return std::monostate{};
                }
                list.push_back(e.get<double>());
            }
            return list;
        }
        return std::monostate{};
    }

    // False both for a missing key and for a malformed value, but only the second logs a line.
    // Callers can therefore ignore the result when the default already in out is good enough for a
    // missing key.
    bool Vector(const Json& node, const char* key, Vector3& out) const {
        auto it = node.find(key);
        if (it == node.end()) {
            return false;
        }
        if (!detail::AssignField(out, ToValue(*it))) {
            Error(std::string("\"") + key + "\" is not three numbers");
            return false;
        }
        return true;
    }

    // An empty factory means the component is left out. The caller tells a skipped component from
    // a spent budget by looking at failed. Kind and field names are checked here, so a misspelt
    // name is reported once at parse time and not again for each instance.
    ComponentFactory ReadComponent(const Json& c, const std::string& nodeName) {
        auto type = c.find("type");
        if (!c.is_object() || type == c.end() || !type->is_string()) {
            Error("a component of '" + nodeName + "' has no type name");
            return {};
        }
        const std::string kindName = type->get<std::string>();
        const ComponentRegistry::Kind* kind = ComponentRegistry::Find(kindName);
        if (kind == nullptr) {
            Error("unknown component kind " + kindName + " on '" + nodeName + "'");
            return {};
        }
        if (!ChargeOwn(kComponentCost + 2 * (kindName.size() + origin.size()))) {
            return {};
        }
        std::vector<std::pair<std::string, FieldValue>> values;
        std::vector<std::pair<std::string, std::string>> references; // field, path
        if (auto fields = c.find("fields"); fields != c.end() && fields->is_object()) {
            for (const auto& [field, value] : fields->items()) {
                if (!ChargeOwn(64 + 2 * field.size() + TextCost(value))) {
                    return {};
                }
                // Builds the text only when called, so fields that are accepted do not pay for it.
                // It is made anew for each field because it captures the loop's names.
                const auto where = [&] { return kindName + "." + field + " on '" + nodeName + "'"; };
                if (kind->FindReference(field) != nullptr) {
                    // The value must be an object with exactly one member, "ref", holding a
                    // string. {"ref": "Hangar"} passes; a bare "Hangar" or an object with a second
                    // member is reported and the field skipped.
                    auto path = value.is_object() && value.size() == 1 ? value.find("ref") : value.end();
                    if (path == value.end() || !path->is_string()) {
                        Error(where() + " takes {\"ref\": path}");
                        continue;
                    }
                    references.emplace_back(field, path->get<std::string>());
                    continue;
                }
                if (kind->FindField(field) == nullptr) {
                    Error("unknown field " + where());
                    continue;
                }
                values.emplace_back(field, ToValue(value));
            }
        }
        // The factory may run many times and long after the Reader and the JSON are gone, so it
        // captures copies only. It keeps the kind's name rather than a pointer into the registry
        // and looks the kind up again on each run; if that finds nothing, no component is added.
        return [kindName, values = std::move(values), references = std::move(references),
                origin = origin](GameObject& go) {
            const ComponentRegistry::Kind* k = ComponentRegistry::Find(kindName);
            Component* added = k != nullptr ? k->add(go) : nullptr;
            if (added == nullptr) {
                return;
            }
            for (const auto& [field, value] : values) {
                const ComponentRegistry::Setter* set = k->FindField(field);
                // A value that does not fit costs one line and the loop goes on, so the other
                // fields of the component are still set.
                if (set == nullptr || !(*set)(*added, value)) {
                    log::ErrorAt("TemplateFile.Instantiate",
                                 origin + ": the value of " + kindName + "." + field + " does not fit");
                }
            }
            // Runs after the plain values. Nothing is resolved at this point, because the named
            // object may sit in a part of the tree that is not built yet.
            for (const auto& [field, path] : references) {
                Refer(*added, kindName, field, path, origin);
            }
        };
    }

    // The reference is set once the instance is built; it stays null, with one line, when the
    // path names nothing or an object without what the field holds.
    static void Refer(Component& owner, const std::string& kindName, const std::string& field,
                      const std::string& path, const std::string& origin) {
        // The callback holds a Ref and tests it before use, because the component may be gone by
        // the time the path is resolved. In that case it returns without a line.
        ReferLater(*owner.gameObject(), path,
                   [ref = Ref<Component>(&owner), kindName, field, path, origin](GameObject* named) {
                       const ComponentRegistry::Kind* k = ComponentRegistry::Find(kindName);
                       const ComponentRegistry::ReferenceSetter* set =
                           k != nullptr ? k->FindReference(field) : nullptr;
                       Component* c = ref.get();
                       if (c == nullptr || set == nullptr) {
                           return;
                       }
                       // The text only for a line: most references resolve.
                       const auto fail = [&](std::string_view why) {
                           log::ErrorAt("TemplateFile.Instantiate", origin + ": " + kindName + "." + field + " of '" +
                                                                        c->gameObject()->name() + "': '" + path +
                                                                        "' " + std::string(why));
                       };
                       if (named == nullptr) {
                           fail("names nothing in the template");
                       } else if (!(*set)(*c, *named)) {
                           fail("has nothing the field can hold");
                       }
                   });
    }

    TemplateNode Node(const Json& node, int depth) {
        TemplateNode out;
        if (!node.is_object()) {
            Error("a node is not an object");
            return out;
        }
        // The root has depth 0, so depth 64 still passes and 65 is refused. A node at depth 64
        // lies 129 levels deep in the JSON (one for the root, two per generation), well inside
        // kMaxJsonDepth, which is 144.
        if (depth > TemplateFile::kMaxDepth) {
            Error("nodes nested deeper than " + std::to_string(TemplateFile::kMaxDepth));
            failed = true;
            return out;
        }
        // Taken before the node charges itself, so that own - before at the end covers this node
        // together with its components and children.
        const std::size_t before = own;
        std::size_t texts = 0;
        for (const char* key : {"name", "tag"}) {
            if (auto it = node.find(key); it != node.end()) {
                texts += TextCost(*it);
            }
        }
        // Paid before name and tag are copied into the node. With "Ship" and "Untagged" the charge
        // is 1280 + 8 + 16 = 1304.
        if (!ChargeOwn(kNodeCost + texts)) {
            return out;
        }
        if (auto it = node.find("name"); it != node.end() && it->is_string()) {
            out.name = it->get<std::string>();
        }
        if (auto it = node.find("tag"); it != node.end() && it->is_string()) {
            out.tag = it->get<std::string>();
        }
        if (auto it = node.find("layer"); it != node.end()) {
            // Layers run from 0 to 31. The range is tested as int64_t before narrowing to int, so
            // a large number cannot wrap into the range. 3.0 is not an integer to the JSON library
            // and is reported as a bad layer; the node then keeps its default.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) {
                out.layer = it->get<int>();
            } else if (it->is_string() && LayerMask::NameToLayer(it->get<std::string>()) >= 0) {
                out.layer = LayerMask::NameToLayer(it->get<std::string>());
            } else {
                Error("bad layer on '" + out.name + "'");
            }
        }
        if (auto it = node.find("active"); it != node.end() && it->is_boolean()) {
            out.active = it->get<bool>();
        }
        Vector(node, "position", out.localPosition);
        if (Vector3 euler; Vector(node, "rotation", euler)) {
            out.localRotation = Quaternion::Euler(euler.x, euler.y, euler.z);
        }
        Vector(node, "scale", out.localScale);
        if (auto it = node.find("components"); it != node.end() && it->is_array()) {
            for (const Json& c : *it) {
                // An empty factory converts to false and is not stored.
                if (ComponentFactory f = ReadComponent(c, out.name)) {
                    out.components.push_back(std::move(f));
                }
                if (failed) {
                    return out;
                }
            }
        }
        if (auto it = node.find("children"); it != node.end() && it->is_array()) {
            for (const Json& child : *it) {
                out.children.push_back(Node(child, depth + 1));
                if (failed) {
                    break;
                }
            }
        }
        // A layout's template object that is copied at run time (InstantiateClone): the copy
        // costs what the subtree cost once more.
        if (auto it = node.find("clonable"); it != node.end() && it->is_boolean() && it->get<bool>() && !failed) {
            // Charges the copy without adding it to own. Take a bare clonable node holding a bare
            // clonable child: the tree costs 2560, the child's copy 1280 and the parent's copy
            // 2560, so charged ends at 6400 and own at 2560. The parent's copy shares the child's
            // stored node and does not pay for it again.
            if (!Charge(own - before)) {
                return out;
            }
            // Must come after components and children are read, because it copies the node as it
            // stands.
            MakeClonable(out);
        }
        return out;
    }
};

} // namespace

std::optional<Template> TemplateFile::Parse(std::string_view text, std::string_view origin) {
    Reader reader{std::string(origin)};
    // Each byte of text buys 32 bytes on top of a fixed 512 KiB, so a 1000-byte text gets 32000 +
    // 524288 = 556288. The fixed part alone pays for 409 nodes without name or tag, which keeps
    // small files clear of the limit.
    reader.budget = 32 * text.size() + (std::size_t{1} << 19);
    // Nesting is refused as the parser meets it, before it costs memory.
    BoundedJson parsed = ParseBoundedJson(text, kMaxJsonDepth);
    // Recognised by the wording of the parser's message, so the two must stay in step. Other parse
    // failures fall through to the general line below.
    if (!parsed.ok() && parsed.error.find("nested deeper") != std::string::npos) {
        reader.Error(parsed.error);
        return std::nullopt;
    }
    const Json root = std::move(parsed.value);
    if (root.is_discarded() || !root.is_object()) {
        reader.Error("not a JSON object");
        return std::nullopt;
    }
    TemplateNode node = reader.Node(root, 0);
    // The line was logged where failed was set. Trees with only local errors pass here.
    if (reader.failed) {
        return std::nullopt;
    }
    return Template(std::move(node));
}

} // namespace vor::engine
