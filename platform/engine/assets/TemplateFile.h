#pragma once
// Scene-object templates as JSON, the one file format of packaged templates and of templates
// in bundles. A node:
//
//     { "name": "Ship_101", "tag": "Untagged", "layer": 0, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "SphereCollider", "fields": { "radius": 12 } } ],
//       "children": [ { "name": "Turret", ... } ] }
//
// Every member is optional; "clonable": true keeps the node so that the object can be copied
// at run time (InstantiateClone). "rotation" is in Euler degrees; "layer" is a number or a layer
// name. Component kinds and their fields are found by name in the ComponentRegistry: an
// unknown kind or field is one error line and the rest of the template loads; a value that
// does not fit its field is one error line when an instance is made.
//
// A field that holds an object reference names another object of the same template by its
// path from the template's root ("" is the root):
//
//     { "type": "HomeSpaceshipView", "fields": { "modelTrans": { "ref": "Hangar/Holder" } } }
//
// It is set once the whole instance is built, before anything wakes; a path that names
// nothing, or an object without what the field holds, leaves it null with one error line.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Template.h"

namespace vor::engine {

class TemplateFile {
public:
    // Nesting deeper than this is refused, so hostile data cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // The template, or none with an error line naming `origin` when the text is not a JSON
    // object, the tree is too deep, or the template (with one instance of it) would take more
    // memory than a reader may for a text of its size: templates come from downloads too.
    static std::optional<Template> Parse(std::string_view text, std::string_view origin);
};

} // namespace vor::engine
