/*
 * Holds the callbacks installed from above and forwards calls to them. Setters and callers share
 * one Installed object behind a mutex; a caller copies the callback under the lock and runs it
 * afterwards, on its own thread.
 */
#include "core/framework/AppServices.h"

#include "platform/hook/Hook.h"

#include <mutex>

namespace vor {
namespace {
struct Installed {
    std::mutex mutex;
    std::function<bool()> encry;
    std::function<void(std::string_view)> showInfo;
    std::function<void(std::string_view)> showWarning;
};
// Built on first use, so a callback can be installed at any point of start-up.
Installed& Data() {
    static Installed data;
    return data;
}
// Calls the installed message outside the lock (it may install another).
void Show(std::function<void(std::string_view)> Installed::*which, std::string_view text) {
    std::function<void(std::string_view)> show;
    {
        std::lock_guard lock(Data().mutex);
        // The member pointer selects showInfo or showWarning, so both messages share this locking.
        show = Data().*which;
    }
    // An empty std::function would throw when called; the text is dropped instead.
    if (show) {
        show(text);
    }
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
    // Called after the lock is released, so the query may itself use AppServices.
    return query ? query() : true;
}

void AppServices::SetShowInfo(std::function<void(std::string_view)> show) {
    VOR_HOOK(&AppServices::SetShowInfo, std::move(show));
    std::lock_guard lock(Data().mutex);
    Data().showInfo = std::move(show);
}

void AppServices::ShowInfo(std::string_view text) {
    VOR_HOOK(&AppServices::ShowInfo, text);
    Show(&Installed::showInfo, text);
}

void AppServices::SetShowWarning(std::function<void(std::string_view)> show) {
    VOR_HOOK(&AppServices::SetShowWarning, std::move(show));
    std::lock_guard lock(Data().mutex);
    Data().showWarning = std::move(show);
}

void AppServices::ShowWarning(std::string_view text) {
    VOR_HOOK(&AppServices::ShowWarning, text);
    Show(&Installed::showWarning, text);
}

} // namespace vor
