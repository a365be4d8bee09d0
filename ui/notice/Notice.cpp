/*
 * Turns the JSON text of a notice into a Notice. Only text that does not parse to an object yields
 * nullopt; a bad member or link entry costs no more than its own value.
 */
#include "ui/notice/Notice.h"

#include <nlohmann/json.hpp>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {
namespace {

// A missing member leaves `out` untouched without a log line. `record` only forms the prefix of
// the error line.
void ReadString(const nlohmann::json& obj, const char* member, std::string& out, const char* record) {
    const auto it = obj.find(member);
    if (it == obj.end()) {
        return;
    }
    if (!it->is_string()) {
        log::ErrorAt(std::string(record) + ".FromJson", std::string("\"") + member + "\" is not a string; ignored");
        return;
    }
    out = it->get<std::string>();
}

} // namespace

std::optional<Notice> Notice::FromJson(std::string_view json) {
    VOR_HOOK(&Notice::FromJson, json);
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is tested below.
    nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::ErrorAt("Notice.FromJson", "the notice is not a JSON object");
        return std::nullopt;
    }
    Notice notice;
    ReadString(doc, "Version", notice.Version, "Notice");
    ReadString(doc, "Content", notice.Content, "Notice");
    if (const auto it = doc.find("Link"); it != doc.end()) {
        if (!it->is_array()) {
            log::ErrorAt("Notice.FromJson", "\"Link\" is not an array; ignored");
        } else {
            for (const auto& entry : *it) {
                PicLink link;
                if (entry.is_object()) {
                    ReadString(entry, "path", link.path, "PicLink");
                } else {
                    // The entry is still appended, so Link keeps one element per array entry, in
                    // the same order.
                    log::ErrorAt("PicLink.FromJson", "a \"Link\" entry is not an object; its path is empty");
                }
                notice.Link.push_back(std::move(link));
            }
        }
    }
    return notice;
}

} // namespace vor
