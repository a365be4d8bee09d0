#include "core/framework/AppServices.h"

#include "platform/hook/Hook.h"

#include <mutex>

namespace vor {
namespace {
struct Installed {
    std::mutex mutex;
    std::function<bool()> encry;
    std::function<void(std::string_view)> showInfo;
};
Installed& Data() {
    static Installed data;
    return data;
}
} // namespace

void AppServices::SetEncryQuery(std::function<bool()> query) {
    VOR_HOOK(&AppServices::SetEncryQuery, std::move(query));
    std::lock_guard lock(Data().mutex);
    Data().encry = std::move(query);
}

bool AppServices::Encry() {
    VOR_HOOK(&AppServices::Encry);
    std::function<bool()> query;
    {
        std::lock_guard lock(Data().mutex);
        query = Data().encry;
    }
    return query ? query() : true;
}

void AppServices::SetShowInfo(std::function<void(std::string_view)> show) {
    VOR_HOOK(&AppServices::SetShowInfo, std::move(show));
    std::lock_guard lock(Data().mutex);
    Data().showInfo = std::move(show);
}

void AppServices::ShowInfo(std::string_view text) {
    VOR_HOOK(&AppServices::ShowInfo, text);
    std::function<void(std::string_view)> show;
    {
        std::lock_guard lock(Data().mutex);
        show = Data().showInfo;
    }
    if (show) {
        show(text);
    }
}

} // namespace vor
