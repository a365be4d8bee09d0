/*
 * Connects the interface to the toolkit at start-up. InstallUI registers component kinds, layouts
 * and language files as named resources, then hands the toolkit ToolkitTable as its loader. The
 * two language steps meet in the resource name: RegisterLanguages stores the raw text under it,
 * and ToolkitTable loads that text and picks out one column.
 */
#include "ui/install/InstallUI.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIEventListener.h"
#include "ui/install/InterfaceKinds.h"
#include "ui/install/UILayouts.h"
#include "ui/localize/LocalizationSimple.h"
#include "ui/localize/TableReader.h"
#include "ui/pools/UIPoolAllocator.h"

namespace vor {
namespace {

namespace fs = std::filesystem;

// A missing data path or folder is no error; it simply adds no tables.
void RegisterLanguages() {
    const std::string& data = engine::Application::dataPath();
    if (data.empty()) {
        return;
    }
    std::error_code ec;
    const fs::path folder = fs::path(data) / "Languages";
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file(ec) || (path.extension() != ".csv" && path.extension() != ".txt")) {
            continue;
        }
        // When the size cannot be read, file_size returns the largest value of its type, so that
        // file is also skipped here.
        if (entry.file_size(ec) > LocalizationSimple::maxTableBytes()) {
            log::ErrorAt("InstallUI", "the language table '" + path.filename().string() + "' is too large; skipped");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A file that failed to open has its fail bit set and is caught here. An empty file passes
        // and is added with empty text.
        if (!in.good() && !in.eof()) {
            log::ErrorAt("InstallUI", "cannot read '" + path.string() + "'");
            continue;
        }
        // "English.csv" becomes "Languages/English", so the file's stem must equal the language
        // name that ToolkitTable is given. A .csv and a .txt with one stem share a key.
        const std::string name = path.stem().string();
        engine::Resources::AddAsset("Languages/" + name, std::make_unique<engine::TextAsset>(name, bytes.str()));
    }
}

// The toolkit's table of a language is that language's column of the packaged language file
// "Languages/<language>" (the table layout); nothing when there is no such file or column.
std::optional<ui::Localization::Table> ToolkitTable(std::string_view language) {
    const auto* asset = engine::Resources::Load<engine::TextAsset>("Languages/" + std::string(language));
    if (asset == nullptr) {
        return std::nullopt;
    }
    bool tooLarge = asset->text().size() > LocalizationSimple::maxTableBytes();
    std::optional<localize::ColumnTexts> texts;
    // Text over the byte limit is never parsed; ReadColumn reports too many rows through the same
    // flag.
    if (!tooLarge) {
        texts = localize::ReadColumn(asset->text(), language, LocalizationSimple::maxTableRows(), tooLarge);
    }
    if (tooLarge) {
        log::ErrorAt("InstallUI",
                     "the language table of \"" + std::string(language) + "\" is beyond its bounds; not used");
    }
    return texts;
}

} // namespace

void InstallUI() {
    UIPoolAllocator::Install();
    RegisterInterfaceKinds();
    // Every click is announced to the scripts (nothing happens before the Lua game starts).
    ui::UIEventListener::clickAnnouncer = [](int instanceId) {
        // These strings are names the scripts know, so their spelling has to stay as it is.
        Network::NetworkHost::CallMethod("Event", "Brocast", {lua::Value("GobalClickEvent"), lua::Value(instanceId)});
    };
    engine::Resources::AddTemplate(layouts::kNoticeCentre, NoticeCentreTemplate());
    engine::Resources::AddTemplate(layouts::kSureContinuePanel, SureContinuePanelTemplate());
    RegisterLanguages();
    // Set after RegisterLanguages, so the tables are in the resources before the loader can be
    // asked for one.
    ui::Localization::SetLoader(&ToolkitTable);
}

} // namespace vor
