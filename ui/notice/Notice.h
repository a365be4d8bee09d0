#pragma once
// Notice: the version notice read from "notice.txt" (a JSON object): its version, the text of
// the first page and one picture per PicLink. Members are matched by exact name; a member of
// the wrong type keeps its default, with one error line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

struct PicLink {
    std::string path;
};

struct Notice {
    std::string Version;
    std::string Content;
    std::vector<PicLink> Link;

    // The notice in `json`; nullopt (with an error line) when it is no JSON object.
    static std::optional<Notice> FromJson(std::string_view json);
};

} // namespace vor
