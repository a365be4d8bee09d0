#include "core/util/ConvertExtensions.h"

#include <string>

#include "core/util/Utility.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::Common {

engine::Vector3 ConvertExtensions::ToVector3(std::string_view text) {
    VOR_HOOK(&ConvertExtensions::ToVector3, text);
    float parts[3] = {};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start > text.size()) {
            VOR_ERROR("\"" + std::string(text) + "\" has fewer than three parts");
            return engine::Vector3::zero();
        }
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const auto value = text::ParseFloat(text.substr(start, end - start));
        if (!value) {
            VOR_ERROR("\"" + std::string(text) + "\" part " + std::to_string(i) + " is not a number");
            return engine::Vector3::zero();
        }
        parts[i] = *value;
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

} // namespace vor::Common
